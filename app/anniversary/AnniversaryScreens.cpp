/*
 * Registers three screens with the screen factory under text names, once per process; the names
 * must match the texts by which the screens are requested.
 */
#include "app/anniversary/AnniversaryScreens.h"

#include "app/anniversary/PatyImageViewController.h"
#include "app/anniversary/SchoolDayViewController.h"
#include "app/anniversary/VideoViewController.h"
#include "platform/ui/ScreenFactory.h"

#include <mutex>

void AnniversaryScreens::registerAll() {
    static std::once_flag once;
    // Callers on other threads wait here until the first registration is complete.
    std::call_once(once, [] {
        platform::ScreenFactory::add<SchoolDayViewController>("SchoolDayViewController");
        platform::ScreenFactory::add<PatyImageViewController>("PatyImageViewController");
        platform::ScreenFactory::add<VideoViewController>("VideoViewController");
    });
}
