#pragma once

#include "tests/account/SessionFixture.h"

#include "platform/ui/UIDriver.h"
#include "platform/ui/Window.h"

#include <memory>
#include <string>

namespace test {

// The session fixture with a key window and the UI driver; delays shortened by the time scale.
class ScreenFixture : public SessionFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a driver script; a failing line fails the test with the view tree.
    bool run(const std::string& script);
    // The text of the label or text field with this name, "(none)" without one.
    std::string text(const std::string& name) const;
    // The message of the alert on top, or "".
    static std::string shownAlert();
    // The status of the text toast shown, or "".
    static std::string shownToast();
    static bool waitForToast(const std::string& text);
    // Types account and password into the user centre's fields and taps the sign-in button.
    bool typeSignIn(const std::string& account, const std::string& password);

    std::shared_ptr<platform::Window> window;
    std::unique_ptr<platform::UIDriver> driver;
};

} // namespace test
