#pragma once

#include <string>

// The student or staff number the campus services are asked with: the login user's account,
// read at each request ("" when nobody is signed in).
class LoginAccount final {
public:
    LoginAccount() = delete;
    static std::string current();
};
