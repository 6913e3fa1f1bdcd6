#pragma once

#include <memory>

class User;

// The account screens' one way to the login user: a user counts only with a non-empty userId,
// and without one (never signed in, or signed out while a screen was open) the screen sends
// nothing and shows the sign-in prompt instead.
class SignInPrompt final {
public:
    SignInPrompt() = delete;

    // The login user when one is signed in, else none.
    static std::shared_ptr<User> signedInUser();
    // The toast "需要登录后才能查看哦~" and, one second later, the user centre's tab.
    static void show();
    // The user centre's tab, through the main tab strip.
    static void loginAction();
};
