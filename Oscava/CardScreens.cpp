#include "Oscava/CardScreens.h"

#include <mutex>

#include "Oscava/AllSubsidyTrjnViewController.h"
#include "Oscava/BasicInfoViewController.h"
#include "Oscava/EaccInfoViewController.h"
#include "Oscava/FaqViewController.h"
#include "Oscava/ModifyPwdViewController.h"
#include "Oscava/MoreView.h"
#include "Oscava/NetFareViewController.h"
#include "Oscava/NfixCard_ContentViewController.h"
#include "Oscava/OscMainViewController.h"
#include "Oscava/PowerFareViewController.h"
#include "Oscava/SetCardLostViewController.h"
#include "Oscava/SetCardUnLostViewController.h"
#include "Oscava/TransferRechargeViewController.h"
#include "Oscava/TrjnQueryViewController.h"
#include "Oscava/WaterViewController.h"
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
