/*
 * Gives each test a visible key window and a driver bound to it, and gathers the driver's output
 * in one string. Scripts passed to run() go to that driver.
 */
#pragma once

#include "platform/RunLoop.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <memory>

// A fresh key window per test, with animations shortened by the run loop's time scale.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::RunLoop::setTimeScale(0.01);
        window = std::make_shared<platform::Window>();
        window->makeKeyAndVisible();
        driver = std::make_unique<platform::UIDriver>(*window);
        driver->setOutput([this](const std::string& text) { output += text; });
    }
    void TearDown() override {
        // The driver was built on a reference to the window, so it goes first. The time scale is
        // static and outlives the fixture, so it is put back last.
        driver.reset();
        window.reset();
        platform::UIDriver::setTabSelector({});
        platform::UIDriver::settle();
        platform::RunLoop::setTimeScale(1);
    }
    platform::UIDriver::Result run(const std::string& script) { return driver->runScript(script); }

    std::shared_ptr<platform::Window> window;
    std::unique_ptr<platform::UIDriver> driver;
    std::string output;
};
