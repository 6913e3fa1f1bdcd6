/*
 * Registers the campus screens with the screen factory, each under its class name as text. The
 * registration block runs once per process, however often registerAll is called.
 */
#include "app/campus/CampusScreens.h"

#include "app/campus/AddressBookViewController.h"
#include "app/campus/BulletinViewController.h"
#include "app/campus/ChildrenMenuViewController.h"
#include "app/campus/HistoryViewController.h"
#include "app/campus/MeetingMapViewController.h"
#include "app/campus/NewsViewController.h"
#include "app/campus/YellowBookViewController.h"
#include "app/campus/YellowPageViewController.h"
#include "platform/ui/ScreenFactory.h"

#include <mutex>

void CampusScreens::registerAll() {
    static std::once_flag once;
    // Threads that call at the same time wait until the first has finished, so each returns with
    // the screens registered. If the block throws, the flag stays unset and the next call tries
    // again.
    std::call_once(once, [] {
        using platform::ScreenFactory;
        // The text is the lookup key and does not follow the class: after renaming a class, change
        // it together with the code that asks for it.
        ScreenFactory::add<NewsViewController>("NewsViewController");
        ScreenFactory::add<HistoryViewController>("HistoryViewController");
        ScreenFactory::add<BulletinViewController>("BulletinViewController");
        ScreenFactory::add<YellowBookViewController>("YellowBookViewController");
        ScreenFactory::add<YellowPageViewController>("YellowPageViewController");
        ScreenFactory::add<AddressBookViewController>("AddressBookViewController");
        ScreenFactory::add<ChildrenMenuViewController>("ChildrenMenuViewController");
        ScreenFactory::add<MeetingMapViewController>("MeetingMapViewController");
    });
}
