#pragma once

#include "tests/support/ShellFixture.h"

#include <nlohmann/json.hpp>

namespace test {

// The home screen's tests: the shell, and the adverts the main service answers.
class HomeFixture : public ShellFixture {
protected:
    // The adverts reply's items.
    void replyAdverts(const nlohmann::json& items);
};

} // namespace test
