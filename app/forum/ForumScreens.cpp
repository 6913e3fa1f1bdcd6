/*
 * Registers the forum screens with the screen factory under their class names, so that they can be
 * made by name.
 */
#include "app/forum/ForumScreens.h"

#include "app/forum/CampusViewController.h"
#include "app/forum/ClubListViewController.h"
#include "app/forum/ClubViewController.h"
#include "platform/ui/ScreenFactory.h"

#include <mutex>

void ForumScreens::registerAll() {
    static std::once_flag once;
    // Repeated or concurrent calls register the screens just once.
    std::call_once(once, [] {
        platform::ScreenFactory::add<ClubViewController>("ClubViewController");
        platform::ScreenFactory::add<ClubListViewController>("ClubListViewController");
        platform::ScreenFactory::add<CampusViewController>("CampusViewController");
    });
}
