#pragma once

#include <string>

// Hands a number from the service to the telephone ("tel://") or the message app ("sms://").
// The number goes into the address percent-encoded, so whatever the service sends stays one
// number; an empty number hands nothing off.
class PhoneHandoff final {
public:
    PhoneHandoff() = delete;

    // The address handed off, or "" for an empty number.
    static std::string address(const std::string& scheme, const std::string& number);
    static bool dial(const std::string& number);
    static bool message(const std::string& number);
};
