/*
 * Turns loosely typed JSON values into the strings and integers that reply records hold. The keyed
 * readers go through value, which gives null for a missing key or a dict that is no object, so
 * each tests one pointer and then the kind. read adds the fallback and, under AnyValue, prints
 * lists and objects as JSON after a depth check. Returned pointers lead into the caller's dict and
 * must not outlive it.
 */
#include "PXLibrary/PXRecordRule.h"

#include <climits>
#include <cmath>
#include <vector>

namespace {

// Lists and objects deeper than this have no text form (printing them recurses).
constexpr std::size_t kMaxPrintDepth = 32;

// Walks the tree with its own stack instead of recursing, so the check cannot itself run out of
// call stack. The root counts as depth 1 and scalars are not counted: with limit 1, [1] passes and
// [[]] fails.
bool shallowerThan(const nlohmann::json& root, std::size_t limit) {
    std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&root, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured())
            continue;
        if (depth > limit)
            return false;
        for (const auto& child : *node)
            pending.emplace_back(&child, depth + 1);
    }
    return true;
}

// 3.0 gives "3" and 2.5 gives "2.5". The bound lies just below 2^63, which keeps the cast to long
// long defined.
std::string numberText(double number) {
    // Whole numbers within the range of a 64-bit integer print without a fraction.
    if (std::trunc(number) == number && std::fabs(number) < 9.2e18)
        return std::to_string(static_cast<long long>(number));
    return nlohmann::json(number).dump();
}

} // namespace

std::string PXRecordRule::text(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::string:
        return value.get_ref<const std::string&>();
    case nlohmann::json::value_t::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case nlohmann::json::value_t::number_float:
        return numberText(value.get<double>());
    case nlohmann::json::value_t::boolean:
        return value.get<bool>() ? "1" : "0";
    default:
        return {};
    }
}

std::string PXRecordRule::text(const nlohmann::json& dict, std::string_view key) {
    const auto* found = value(dict, key);
    return found ? text(*found) : std::string();
}

const nlohmann::json* PXRecordRule::value(const nlohmann::json& dict, std::string_view key) {
    if (!dict.is_object())
        return nullptr;
    const auto it = dict.find(key);
    return it == dict.end() ? nullptr : &*it;
}

const nlohmann::json* PXRecordRule::list(const nlohmann::json& dict, std::string_view key) {
    const auto* found = value(dict, key);
    return found && found->is_array() ? found : nullptr;
}

const nlohmann::json* PXRecordRule::object(const nlohmann::json& dict, std::string_view key) {
    const auto* found = value(dict, key);
    return found && found->is_object() ? found : nullptr;
}

long long PXRecordRule::integer(const nlohmann::json& dict, std::string_view key) {
    const auto* found = value(dict, key);
    if (!found || !found->is_number())
        return 0;
    if (found->is_number_float()) {
        // Cuts toward zero, so -2.7 gives -2. NaN and values too large for the cast fail the
        // comparison below and give 0.
        const double number = std::trunc(found->get<double>());
        return std::fabs(number) < 9.2e18 ? static_cast<long long>(number) : 0;
    }
    if (found->is_number_unsigned()) {
        const auto number = found->get<std::uint64_t>();
        // A larger value would turn negative in the cast, so it reads as 0.
        return number <= static_cast<std::uint64_t>(LLONG_MAX) ? static_cast<long long>(number) : 0;
    }
    return found->get<std::int64_t>();
}

std::string PXRecordRule::read(const nlohmann::json& dict, std::string_view key,
                               const char* fallback, PXFieldRule rule) {
    const auto* found = value(dict, key);
    if (!found)
        return fallback;
    // A structure nested too deeply gives empty text, not the fallback. The replace handler
    // substitutes invalid UTF-8, where the default one would throw.
    if (rule == PXFieldRule::AnyValue && found->is_structured())
        return shallowerThan(*found, kMaxPrintDepth)
                   ? found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                   : std::string();
    if (found->is_string() || found->is_number() || found->is_boolean())
        return text(*found);
    // Null ends here under both rules, and so does a list or object under Text.
    return fallback;
}
