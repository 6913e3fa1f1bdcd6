#pragma once

#include <memory>
#include <string>

class User;

namespace test {

// Two of them: a student and a teacher.
constexpr const char* kStudent = "2010110101";
constexpr const char* kTeacher = "T0328";

// The stand-in main service's sample users (tools/standin/data/main/users.json).
class SampleUsers final {
public:
    SampleUsers() = delete;
    // The sample user of this account; nothing when there is none.
    static std::shared_ptr<User> user(const std::string& account);
    // Makes the sample user of this account the login user; false when there is none.
    static bool signIn(const std::string& account);
};

} // namespace test
