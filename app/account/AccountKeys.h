#pragma once

// Where the account screens keep the remembered sign-in data.
struct AccountKeys {
    // Preferences: the remember switch, the automatic switch, the remembered account.
    static constexpr const char* kRemember = "remenber_acunt";
    static constexpr const char* kAutoLogin = "auto_login";
    static constexpr const char* kUserName = "userName";
    // Keychain: the remembered password.
    static constexpr const char* kUserPwd = "userPwd";
};
