#pragma once

#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// How one record field reads its key.
enum class PXFieldRule {
    // A string unchanged, a number as its decimal text, a boolean "1" or "0", else the fallback.
    Text,
    // The text form of any value that is present and not null, else the fallback.
    AnyValue,
};

// One row of a record's key table: the reply key, the member it fills, the text for a missing
// key or a value of another kind, and the rule.
template <class Record> struct PXRecordField {
    const char* key;
    std::string Record::*member;
    const char* fallback = "";
    PXFieldRule rule = PXFieldRule::Text;
};

// The rule by which every reply record reads its fields. Never throws on any JSON input.
class PXRecordRule final {
public:
    // A string unchanged; an integer, or a number without a fraction, in decimal digits; another
    // number in its shortest exact form; true "1", false "0"; anything else "".
    static std::string text(const nlohmann::json& value);
    // The text of the value under key; "" when dict is no object or lacks the key.
    static std::string text(const nlohmann::json& dict, std::string_view key);
    // The value under key, or nothing when dict is no object or lacks the key.
    static const nlohmann::json* value(const nlohmann::json& dict, std::string_view key);
    // The value under key when it is a list (a nested list of another kind counts as absent).
    static const nlohmann::json* list(const nlohmann::json& dict, std::string_view key);
    // The value under key when it is an object.
    static const nlohmann::json* object(const nlohmann::json& dict, std::string_view key);
    // The value under key as a whole number (a fraction is cut off); 0 when it is no number.
    static long long integer(const nlohmann::json& dict, std::string_view key);
    // One field read by its rule.
    static std::string read(const nlohmann::json& dict, std::string_view key, const char* fallback,
                            PXFieldRule rule);

    // Fills every member of the table from dict.
    template <class Record>
    static void fill(Record& record, const nlohmann::json& dict,
                     std::span<const PXRecordField<Record>> fields) {
        for (const auto& field : fields)
            record.*field.member = read(dict, field.key, field.fallback, field.rule);
    }

    // The inverse of fill: every member of the table under its key.
    template <class Record>
    static nlohmann::json toDict(const Record& record,
                                 std::span<const PXRecordField<Record>> fields) {
        auto dict = nlohmann::json::object();
        for (const auto& field : fields)
            dict[field.key] = record.*field.member;
        return dict;
    }
};
