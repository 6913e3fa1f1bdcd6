#pragma once

#include <functional>
#include <string>

class NetworkHeader;
class NetworkProtocol;

// The campus-card sign-in beside the sign-in session: checks the card token kept from the last
// card sign-in, or signs in to the card service with the password the last sign-in in the user
// centre kept, then hands the token to the screen. One attempt at a time. Its requests go to the
// screen's delegate, which hands their replies back through cardReply().
class CardSession final {
public:
    // What the screen shows at each step.
    struct Steps {
        // A request went out, with this label for the progress indicator.
        std::function<void(const char* label)> wait;
        // No password kept for the card service: the user signs in again, this account filled in.
        std::function<void(const std::string& account)> signInAgain;
        // The card service accepted the token: the module opens with it.
        std::function<void(const std::string& token)> open;
    };

    CardSession(NetworkProtocol& delegate, Steps steps);

    // Starts an attempt: the token check when a token is kept, else the card sign-in. Ignored
    // while an attempt runs.
    void cardEntry();
    bool isPending() const { return m_pending; }
    // A reply to ReqType::CardLogin or ReqType::CardCheckToken.
    void cardReply(const NetworkHeader& header, bool succeeded);

    static constexpr const char* kCardSignInFailed = "一卡通登录失败，请稍后再试";

private:
    void oneCardCheckToken();
    void oneCardLogin();
    void entryOneCard();

    NetworkProtocol& m_delegate;
    Steps m_steps;
    bool m_pending = false;
};
