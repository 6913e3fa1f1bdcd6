#include "tests/alumni/DonationFixture.h"

#include "app/alumni/AlumniScreens.h"
#include "app/alumni/DonateViewController.h"
#include "app/alumni/MyDonateViewController.h"
#include "app/ui/ViewAnimation.h"
#include "platform/Application.h"
#include "platform/Configuration.h"
#include "platform/Paths.h"
#include "platform/PaymentService.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/ToastOverlay.h"
#include "tools/standin/DonationService.h"
#include "tools/standin/PaymentKeys.h"

namespace test {
namespace {

const standin::PaymentKeys& keys() {
    static const standin::PaymentKeys generated = standin::PaymentKeys::generate();
    return generated;
}

template <class Screen> Screen& pushed(AppDelegate& shell, const char* className) {
    auto screen = platform::ScreenFactory::make(className);
    EXPECT_TRUE(screen) << className;
    auto* typed = dynamic_cast<Screen*>(screen.get());
    shell.mainCtrl()->pushViewController(std::move(screen), false);
    platform::UIDriver::settle();
    return *typed;
}

} // namespace

void DonationFixture::SetUp() {
    ShellFixture::SetUp();
    standin::DonationService::install(m_main);
    const auto home = platform::Paths::home();
    ASSERT_TRUE(platform::writeFileAtomically(home / "signing.key", keys().privateKeyBase64));
    ASSERT_TRUE(platform::writeFileAtomically(home / "verify.pem", keys().publicKeyPem));
    auto settings = platform::Configuration::shared();
    settings.paymentPartner = "2088101122136241";
    settings.paymentSeller = "jjh@lcmu.edu.cn";
    settings.paymentShowUrl = "m.pay.example";
    settings.paymentSigningKeyFile = home / "signing.key";
    settings.paymentVerifyKeyFile = home / "verify.pem";
    settings.paymentResultStatus = "9000";
    platform::Configuration::setShared(settings);
    platform::PaymentService::defaultService().reset();
    AlumniScreens::registerAll();
    showHome();
    platform::Application::shared().setDelegate(m_shell.get());
    platform::UIDriver::settle();
}

void DonationFixture::TearDown() {
    while (!ViewAnimation::stack().empty())
        ViewAnimation::hideView();
    platform::Application::shared().setDelegate(nullptr);
    ShellFixture::TearDown();
    platform::PaymentService::defaultService().reset();
}

void DonationFixture::answerPayments(const std::string& status) {
    auto settings = platform::Configuration::shared();
    settings.paymentResultStatus = status;
    platform::Configuration::setShared(settings);
}

DonateViewController& DonationFixture::openDonate() {
    return pushed<DonateViewController>(*m_shell, "DonateViewController");
}

MyDonateViewController& DonationFixture::openRecords() {
    return pushed<MyDonateViewController>(*m_shell, "MyDonateViewController");
}

platform::ViewController* DonationFixture::top() const {
    return m_shell->mainCtrl()->topViewController();
}

std::string DonationFixture::toast() {
    const auto overlay = platform::ToastOverlay::current();
    return overlay ? overlay->status() : std::string();
}

std::string DonationFixture::alert() {
    const auto alerts = platform::AlertOverlay::visibleOverlays();
    const auto* shown =
        alerts.empty() ? nullptr : dynamic_cast<platform::AlertView*>(alerts.back().get());
    return shown ? shown->title() + "|" + shown->message() : std::string();
}

std::vector<std::string> DonationFixture::thankYou() {
    std::vector<std::string> texts;
    for (const auto& info : ViewAnimation::stack())
        if (info->displayView() && info->displayView()->name() == "successToast")
            for (const auto& view : info->displayView()->subviews())
                if (const auto* label = dynamic_cast<const platform::Label*>(view.get()))
                    texts.push_back(label->text());
    return texts;
}

bool DonationFixture::touchOutsidePopup() {
    auto mask = std::dynamic_pointer_cast<platform::Control>(driver->find("@popupMask"));
    if (!mask)
        return false;
    mask->sendActions(platform::ControlEvent::TouchUpInside);
    return waitFor([] { return thankYou().empty(); });
}

} // namespace test
