#pragma once

#include "PXLibrary/NetworkHeader.h"

#include <optional>
#include <string>

// The reply parser of the API client: the envelope {"success", "code", "msg", "items"} becomes
// the record's code and msg, and "items" the records of its request type. Never throws.
class ReplyParser final {
public:
    // Reads the reply text in the record's data; true when the reply counts as success.
    static bool filter(NetworkHeader& header);

    // Whether a failed record came from a reply that succeeded but whose "items" had the wrong
    // shape for its request type (its data is still the reply text): no message of the service.
    static bool isMisshapen(const NetworkHeader& header);

    // The message of a reply code, or nothing for a code outside the table.
    static std::optional<std::string> messageForCode(const std::string& code);

    // Preferences keys the parser writes: the server's messages of a few request types and the
    // card session token.
    static constexpr char kAuthCodeMsg[] = "authCode_MSG";
    static constexpr char kFindPwdMsg[] = "FINDPWD_MSG";
    static constexpr char kResetPwdMsg[] = "RESETPWD_MSG";
    static constexpr char kFeedbackMsg[] = "FEEDBACK_MSG";
    static constexpr char kUpdateTelMsg[] = "UPDATE_TEL_MSG";
    static constexpr char kCardToken[] = "oneCardToken";
};
