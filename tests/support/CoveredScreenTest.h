/*
 * Lays one full-screen button below whatever a test puts over it, so that underTaps shows whether
 * a touch got through the cover.
 */
#pragma once

#include "tests/support/ScreenTest.h"

#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"

#include <memory>

// A root screen covered by a full-screen button "under" that counts the taps reaching it.
class CoveredScreenTest : public ScreenTest {
protected:
    explicit CoveredScreenTest(double timeScale = kTimeScale) : ScreenTest(timeScale) {}
    void SetUp() override {
        // The base set-up comes first because window is used right after it.
        ScreenTest::SetUp();
        screen = std::make_shared<platform::ViewController>();
        window->setRootViewController(screen);
        under = std::make_shared<platform::Button>(platform::Rect{0, 0, 320, 568});
        under->setName("under");
        // The action holds a plain this, so the button must not fire once the fixture is gone.
        under->addAction(platform::ControlEvent::TouchUpInside, [this] { ++underTaps; });
        screen->view()->addSubview(under);
    }
    std::shared_ptr<platform::ViewController> screen;
    std::shared_ptr<platform::Button> under;
    int underTaps = 0;
};
