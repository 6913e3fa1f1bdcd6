/*
 * Registers fifteen screen classes with the platform's ScreenFactory, each under a string equal to
 * its class name. The work sits behind a once-only guard, so repeated calls to registerAll add
 * nothing. A new screen needs its header included here and its own add call inside the guarded
 * block.
 */
#include "Oscava/CardScreens.h"

#include <mutex>

#include "Oscava/account/BasicInfoViewController.h"
#include "Oscava/account/EaccInfoViewController.h"
#include "Oscava/account/NfixCard_ContentViewController.h"
#include "Oscava/entry/OscMainViewController.h"
#include "Oscava/fees/NetFareViewController.h"
#include "Oscava/fees/PowerFareViewController.h"
#include "Oscava/fees/WaterViewController.h"
#include "Oscava/services/ModifyPwdViewController.h"
#include "Oscava/services/SetCardLostViewController.h"
#include "Oscava/services/SetCardUnLostViewController.h"
#include "Oscava/services/TransferRechargeViewController.h"
#include "Oscava/standalone/AllSubsidyTrjnViewController.h"
#include "Oscava/standalone/FaqViewController.h"
#include "Oscava/standalone/MoreView.h"
#include "Oscava/transactions/TrjnQueryViewController.h"
#include "platform/ui/ScreenFactory.h"

namespace oscava {

void CardScreens::registerAll() {
    // The flag is static so that all calls share it. When several threads call at once, one runs
    // the lambda and the others wait for it to finish; if it throws, the next call tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        // The name is a plain literal that the compiler doesn't check against the type, so
        // renaming a class means changing the string too, along with whatever looks the screen up
        // by it.
        platform::ScreenFactory::add<OscMainViewController>("OscMainViewController");
        platform::ScreenFactory::add<BasicInfoViewController>("BasicInfoViewController");
        platform::ScreenFactory::add<EaccInfoViewController>("EaccInfoViewController");
        platform::ScreenFactory::add<NfixCard_ContentViewController>(
            "NfixCard_ContentViewController");
        platform::ScreenFactory::add<TransferRechargeViewController>(
            "TransferRechargeViewController");
        platform::ScreenFactory::add<SetCardLostViewController>("SetCardLostViewController");
        platform::ScreenFactory::add<SetCardUnLostViewController>("SetCardUnLostViewController");
        platform::ScreenFactory::add<ModifyPwdViewController>("ModifyPwdViewController");
        platform::ScreenFactory::add<TrjnQueryViewController>("TrjnQueryViewController");
        platform::ScreenFactory::add<AllSubsidyTrjnViewController>("AllSubsidyTrjnViewController");
        platform::ScreenFactory::add<PowerFareViewController>("PowerFareViewController");
        platform::ScreenFactory::add<WaterViewController>("WaterViewController");
        platform::ScreenFactory::add<NetFareViewController>("NetFareViewController");
        platform::ScreenFactory::add<FaqViewController>("FaqViewController");
        platform::ScreenFactory::add<MoreView>("MoreView");
    });
}

} // namespace oscava
