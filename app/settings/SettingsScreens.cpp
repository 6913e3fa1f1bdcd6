/*
 * Registers the ten settings screens with the screen factory, each under a string equal to its
 * class name. The strings are the keys, and the compiler doesn't compare them with the types, so a
 * renamed class needs its string checked too.
 */
#include "app/settings/SettingsScreens.h"

#include "app/settings/AboutViewController.h"
#include "app/settings/CityViewController.h"
#include "app/settings/EditInfoViewController.h"
#include "app/settings/FacultyViewController.h"
#include "app/settings/FeedbackViewController.h"
#include "app/settings/MoreViewController.h"
#include "app/settings/PrivacyViewController.h"
#include "app/settings/ProfileViewController.h"
#include "app/settings/ShareViewController.h"
#include "app/settings/VersionsViewController.h"
#include "platform/ui/ScreenFactory.h"

#include <mutex>

void SettingsScreens::registerAll() {
    static std::once_flag once;
    // Repeated calls do nothing, and a concurrent caller waits until the first has finished. If a
    // registration throws, the flag stays unset and the next call runs the whole list again.
    std::call_once(once, [] {
        platform::ScreenFactory::add<AboutViewController>("AboutViewController");
        platform::ScreenFactory::add<MoreViewController>("MoreViewController");
        platform::ScreenFactory::add<PrivacyViewController>("PrivacyViewController");
        platform::ScreenFactory::add<FeedbackViewController>("FeedbackViewController");
        platform::ScreenFactory::add<ShareViewController>("ShareViewController");
        platform::ScreenFactory::add<VersionsViewController>("VersionsViewController");
        platform::ScreenFactory::add<ProfileViewController>("ProfileViewController");
        platform::ScreenFactory::add<EditInfoViewController>("EditInfoViewController");
        platform::ScreenFactory::add<CityViewController>("CityViewController");
        platform::ScreenFactory::add<FacultyViewController>("FacultyViewController");
    });
}
