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

    // The message of a reply code, or nothing for a code outside the table.
    static std::optional<std::string> messageForCode(const std::string& code);
};
