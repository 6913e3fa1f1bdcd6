#include "Oscava/CardScreens.h"

#include <mutex>

#include "Oscava/BasicInfoViewController.h"
#include "Oscava/EaccInfoViewController.h"
#include "Oscava/NfixCard_ContentViewController.h"
#include "Oscava/OscMainViewController.h"
#include "platform/ui/ScreenFactory.h"

namespace oscava {

void CardScreens::registerAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        platform::ScreenFactory::add<OscMainViewController>("OscMainViewController");
        platform::ScreenFactory::add<BasicInfoViewController>("BasicInfoViewController");
        platform::ScreenFactory::add<EaccInfoViewController>("EaccInfoViewController");
        platform::ScreenFactory::add<NfixCard_ContentViewController>(
            "NfixCard_ContentViewController");
    });
}

} // namespace oscava
