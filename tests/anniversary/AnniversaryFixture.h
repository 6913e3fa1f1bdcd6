#pragma once

#include "tests/support/ScreenTest.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace platform {
class ViewController;
}

namespace test {

// A navigation stack over one anniversary screen, against the stand-in main service with its
// anniversary sample data.
class AnniversaryFixture : public ScreenTest {
protected:
    explicit AnniversaryFixture(double timeScale = kTimeScale) : ScreenTest(timeScale) {}
    void SetUp() override;
    void TearDown() override;
    // Where the stand-in's videos play from.
    virtual std::string streamBase() const { return {}; }

    void open(std::shared_ptr<platform::ViewController> screen);
    template <typename Screen> Screen& screen() const {
        return *dynamic_cast<Screen*>(m_root.get());
    }

private:
    std::shared_ptr<platform::ViewController> m_root;
};

} // namespace test
