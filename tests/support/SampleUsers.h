#pragma once

#include <string>

namespace test {

// The stand-in main service's sample users (tools/standin/data/main/users.json).
class SampleUsers final {
public:
    SampleUsers() = delete;
    // Makes the sample user of this account the login user; false when there is none.
    static bool signIn(const std::string& account);
};

} // namespace test
