#include "tests/account/ScreenFixture.h"

#include "platform/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ToastOverlay.h"

#include <algorithm>

namespace test {

void ScreenFixture::SetUp() {
    SessionFixture::SetUp();
    platform::RunLoop::setTimeScale(0.05);
    platform::ToastOverlay::clearShownStatuses();
    window = std::make_shared<platform::Window>();
    window->makeKeyAndVisible();
    driver = std::make_unique<platform::UIDriver>(*window);
    driver->setOutput([](const std::string&) {});
}

void ScreenFixture::TearDown() {
    for (const auto& alert : platform::AlertOverlay::visibleOverlays())
        alert->dismissWithClickedButtonIndex(0, false);
    driver.reset();
    window.reset();
    platform::UIDriver::settle();
    SessionFixture::TearDown();
}

bool ScreenFixture::run(const std::string& script) {
    const auto result = driver->runScript(script);
    if (!result.ok)
        ADD_FAILURE() << result.lineText << ": " << result.message << "\n" << driver->dump();
    return result.ok;
}

std::string ScreenFixture::text(const std::string& name) const {
    const auto view = driver->find("@" + name);
    if (const auto* label = dynamic_cast<const platform::Label*>(view.get()))
        return label->text();
    if (const auto* field = dynamic_cast<const platform::TextField*>(view.get()))
        return field->text();
    return "(none)";
}

std::string ScreenFixture::shownAlert() {
    const auto alerts = platform::AlertOverlay::visibleOverlays();
    const auto* alert =
        alerts.empty() ? nullptr : dynamic_cast<platform::AlertView*>(alerts.back().get());
    return alert ? alert->message() : std::string();
}

std::string ScreenFixture::shownToast() {
    const auto toast = platform::ToastOverlay::current();
    return toast ? toast->status() : std::string();
}

bool ScreenFixture::waitForToast(const std::string& text) {
    // Reads the toasts shown so far, so one that came and went under load still counts once.
    const auto& shown = platform::ToastOverlay::shownStatuses();
    const bool seen = platform::RunLoop::runUntil(
        [&] { return std::find(shown.begin(), shown.end(), text) != shown.end(); }, 10);
    if (seen)
        platform::ToastOverlay::clearShownStatuses();
    return seen;
}

bool ScreenFixture::typeSignIn(const std::string& account, const std::string& password) {
    return run("type @loginId \"" + account + "\"\ntype @loginPwd \"" + password +
               "\"\ntap @loginBtn");
}

} // namespace test
