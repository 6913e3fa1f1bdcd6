#pragma once

#include "app/api/CVNetworkManager.h"
#include "tests/support/HttpStandin.h"
#include "tools/standin/AccountService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test {

// The stand-in main service with the sample users, and the API client pointed at it. Every test
// starts signed out with an empty preferences store.
class AccountFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The "requestBody" JSON of every request sent to path, in order.
    std::vector<nlohmann::json> bodiesTo(const std::string& path) const;
    // Turns the run loop until a request reached path.
    bool waitForPath(const std::string& path, double timeoutSeconds = 10) const;

    HttpStandin m_main;
};

} // namespace test
