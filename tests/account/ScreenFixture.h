#pragma once

#include "tests/account/SessionFixture.h"
#include "tests/support/ScreenHarness.h"

#include <string>

namespace test {

// The session fixture with a key window and the UI driver; delays shortened by the time scale.
class ScreenFixture : public SessionFixture, protected ScreenHarness {
protected:
    void SetUp() override;
    void TearDown() override;

    // The main service's bodies by path, through the harness.
    using ScreenHarness::bodiesTo;

    // Types account and password into the user centre's fields and taps the sign-in button.
    bool typeSignIn(const std::string& account, const std::string& password);
};

} // namespace test
