/*
 * Registers six screen classes with the screen factory, under strings equal to their class names.
 * A once-flag shared by all callers lets the block complete a single time, even when several
 * threads call registerAll together.
 */
#include "app/teaching/TeachingScreens.h"

#include "app/teaching/BusTimeViewController.h"
#include "app/teaching/CalendarViewController.h"
#include "app/teaching/ClassTableViewController.h"
#include "app/teaching/EmptyViewController.h"
#include "app/teaching/MeetingViewController.h"
#include "app/teaching/ScoreViewController.h"
#include "platform/ui/ScreenFactory.h"

#include <mutex>

void TeachingScreens::registerAll() {
    static std::once_flag once;
    // Later callers wait until a running registration has finished. Should it throw, the flag
    // stays unset and the next call runs the whole block again.
    std::call_once(once, [] {
        platform::ScreenFactory::add<ClassTableViewController>("ClassTableViewController");
        platform::ScreenFactory::add<ScoreViewController>("ScoreViewController");
        platform::ScreenFactory::add<EmptyViewController>("EmptyViewController");
        platform::ScreenFactory::add<BusTimeViewController>("BusTimeViewController");
        platform::ScreenFactory::add<CalendarViewController>("CalendarViewController");
        platform::ScreenFactory::add<MeetingViewController>("MeetingViewController");
    });
}
