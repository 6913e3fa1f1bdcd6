/*
 * Shows one button that pushes the card module's "OscMain" screen onto the navigation stack of
 * this screen.
 */
#include "app/home/OneCardNewViewController.h"

#include "app/api/CVNetworkManager.h"
#include "app/api/ReplyParser.h"

#include "Oscava/entry/OscavaViewController.h"

#include "platform/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

OneCardNewViewController::OneCardNewViewController() {
    setTitle("一卡通");
}

void OneCardNewViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    auto button = platform::Button::systemButton({60, 160, 200, 44});
    button->setName("doAction");
    button->setTitle("进入一卡通");
    // The action holds a plain this, so the button must not fire after the controller is gone.
    button->addAction(platform::ControlEvent::TouchUpInside, [this] { doAction(); });
    view()->addSubview(button);
}

void OneCardNewViewController::doAction() {
    auto* navigation = navigationController();
    // Without a navigation controller there is nothing to push onto, and the tap does nothing.
    if (!navigation)
        return;
    // The token and the service base are read at each tap, so a token stored after this screen
    // appeared is used.
    navigation->pushViewController(
        std::make_shared<oscava::OscavaViewController>(
            "OscMain",
            platform::Preferences::standard().stringForKey(ReplyParser::kCardToken).value_or(""),
            gNetworkManager().serviceBases().card),
        true);
}
