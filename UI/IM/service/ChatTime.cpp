/*
 * Writes and reads chat times through one shared formatter, made on first use, so both directions
 * keep the same pattern. The pattern ends at whole seconds: a fraction does not survive the way to
 * text and back.
 */
#include "UI/IM/service/ChatTime.h"

#include "platform/DateFormatter.h"

namespace {
const platform::DateFormatter& formatter() {
    static const platform::DateFormatter chatTime("yyyy-MM-dd HH:mm:ss");
    return chatTime;
}
} // namespace

std::string ChatTime::text(double secondsSince1970) {
    return formatter().stringFromDate(secondsSince1970);
}

std::optional<double> ChatTime::fromText(const std::string& text) {
    return formatter().dateFromString(text);
}
