#pragma once

#include <memory>

class User;

namespace platform {
class ViewController;
} // namespace platform

// The signed-in user a forum request goes out for.
class ForumUser final {
public:
    ForumUser() = delete;

    // The signed-in user with an account and an id; else none, and screen's navigation stack
    // gets the sign-in screen with the prompt.
    static std::shared_ptr<User> signedIn(platform::ViewController& screen);
};
