#include "Oscava/CardScreens.h"

#include <mutex>

#include "Oscava/OscMainViewController.h"
#include "platform/ui/ScreenFactory.h"

namespace oscava {

void CardScreens::registerAll() {
    static std::once_flag once;
    std::call_once(
        once, [] { platform::ScreenFactory::add<OscMainViewController>("OscMainViewController"); });
}

} // namespace oscava
