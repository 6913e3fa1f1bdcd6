/*
 * Turns a number into an address and opens it; dial and message differ only in the scheme, and
 * return false for an empty number, otherwise the result of openURL.
 */
#include "app/ui/PhoneHandoff.h"

#include "platform/HttpForm.h"
#include "platform/Log.h"
#include "platform/ui/URLHandoff.h"

std::string PhoneHandoff::address(const std::string& scheme, const std::string& number) {
    if (number.empty())
        return {};
    return scheme + "://" + platform::HttpForm::encodeComponent(number);
}

namespace {

bool handOff(const std::string& url) {
    // address gives an empty text only for an empty number.
    if (url.empty()) {
        platform::Log::debug("hand-off: no number, nothing sent");
        return false;
    }
    return platform::URLHandoff::openURL(url);
}

} // namespace

bool PhoneHandoff::dial(const std::string& number) {
    return handOff(address("tel", number));
}

bool PhoneHandoff::message(const std::string& number) {
    return handOff(address("sms", number));
}
