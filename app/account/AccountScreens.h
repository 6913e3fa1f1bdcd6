#pragma once

// Makes the account screens known to the screen factory by class name; the user centre becomes
// the root of tab 1 of a shell built afterwards.
class AccountScreens final {
public:
    AccountScreens() = delete;

    // Safe to call more than once.
    static void registerAll();
};
