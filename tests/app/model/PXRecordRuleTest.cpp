/*
 * Feeds JSON dictionaries to PXRecordRule and compares the texts, nested values and numbers it
 * returns. The text cases go through probe, which fills one Probe from a single key by three field
 * rules, so that each reply shows side by side where the rules part. The round trip uses a field
 * table of its own, and the last cases call list, object and integer directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "PXLibrary/PXRecordRule.h"

namespace {

// A record reading one key by each rule.
struct Probe {
    std::string text;
    std::string anyValue;
    std::string withFallback;
};

// For {"v": [1, "a"]} the three entries part: text falls back to "", anyValue takes the compact
// JSON [1,"a"], and withFallback gives "0". For a plain value such as 2010 they agree.
constexpr PXRecordField<Probe> kProbeFields[] = {
    {"v", &Probe::text},
    {"v", &Probe::anyValue, "", PXFieldRule::AnyValue},
    {"v", &Probe::withFallback, "0"},
};

Probe probe(const nlohmann::json& dict) {
    Probe record;
    PXRecordRule::fill(record, dict, std::span<const PXRecordField<Probe>>(kProbeFields));
    return record;
}

struct RuleCase {
    const char* reply; // the reply dictionary as JSON text
    const char* text;
    const char* anyValue;
    const char* withFallback;
};

TEST(RecordRule, ReadsEachKindOfValue) {
    // An empty text that is present stays empty even where the fallback is "0"; the fallback
    // stands in for a missing key, null, a list or an object. Whole floats lose their fraction and
    // zero its sign (2010.0 gives "2010", -0.0 gives "0"), while integers keep all their digits up
    // to the 64-bit limits.
    const RuleCase cases[] = {
        {R"({"v": "abc"})", "abc", "abc", "abc"},
        {R"({"v": ""})", "", "", ""},
        {R"({"v": "岚川医科大学"})", "岚川医科大学", "岚川医科大学", "岚川医科大学"},
        {R"({"v": " 0012 "})", " 0012 ", " 0012 ", " 0012 "},
        {R"({"v": 2010})", "2010", "2010", "2010"},
        {R"({"v": -7})", "-7", "-7", "-7"},
        {R"({"v": 2010.0})", "2010", "2010", "2010"},
        {R"({"v": -0.0})", "0", "0", "0"},
        {R"({"v": 12.5})", "12.5", "12.5", "12.5"},
        {R"({"v": 0.1})", "0.1", "0.1", "0.1"},
        {R"({"v": 1e20})", "1e+20", "1e+20", "1e+20"},
        {R"({"v": 18446744073709551615})", "18446744073709551615", "18446744073709551615",
         "18446744073709551615"},
        {R"({"v": -9223372036854775808})", "-9223372036854775808", "-9223372036854775808",
         "-9223372036854775808"},
        {R"({"v": true})", "1", "1", "1"},
        {R"({"v": false})", "0", "0", "0"},
        {R"({"v": null})", "", "", "0"},
        {R"({"v": [1, "a"]})", "", R"([1,"a"])", "0"},
        {R"({"v": {"a": 1}})", "", R"({"a":1})", "0"},
        {R"({"w": "other key"})", "", "", "0"},
        {R"({})", "", "", "0"}};
    for (const auto& c : cases) {
        const auto record = probe(nlohmann::json::parse(c.reply));
        EXPECT_EQ(record.text, c.text) << c.reply;
        EXPECT_EQ(record.anyValue, c.anyValue) << c.reply;
        EXPECT_EQ(record.withFallback, c.withFallback) << c.reply;
    }
}

TEST(RecordRule, DictionaryOfAnotherKindGivesFallbacks) {
    // Here the reply as a whole is of the wrong kind. A list holding {"v": "x"} is not searched
    // for the key, so it gives the fallbacks too.
    for (const char* reply : {"null", "[]", R"([{"v": "x"}])", R"("v")", "12", "true"}) {
        const auto record = probe(nlohmann::json::parse(reply));
        EXPECT_EQ(record.text, "") << reply;
        EXPECT_EQ(record.anyValue, "") << reply;
        EXPECT_EQ(record.withFallback, "0") << reply;
    }
}

TEST(RecordRule, DeeplyNestedValueHasNoTextForm) {
    // Writing JSON as text recurses once per level in nlohmann::json, so 100000 nested lists could
    // exhaust the stack. Even the AnyValue rule must answer such a value with its fallback.
    std::string deep(100000, '[');
    deep.append(100000, ']');
    const auto dict = nlohmann::json{{"v", nlohmann::json::parse(deep)}};
    EXPECT_EQ(probe(dict).anyValue, "");
}

TEST(RecordRule, ToDictIsTheInverseOfFill) {
    Probe record{"a", "b", "c"};
    // The table alone decides what is written: anyValue has no entry, so "b" does not reach the
    // dictionary, and the keys x and y need not match the member names.
    constexpr PXRecordField<Probe> fields[] = {{"x", &Probe::text}, {"y", &Probe::withFallback}};
    const auto dict = PXRecordRule::toDict(record, std::span<const PXRecordField<Probe>>(fields));
    EXPECT_EQ(dict, (nlohmann::json{{"x", "a"}, {"y", "c"}}));
    Probe back;
    PXRecordRule::fill(back, dict, std::span<const PXRecordField<Probe>>(fields));
    EXPECT_EQ(back.text, "a");
    EXPECT_EQ(back.withFallback, "c");
}

TEST(RecordRule, NestedKeysOfAnotherKindCountAsAbsent) {
    const auto dict = nlohmann::json::parse(
        R"({"list": [1], "obj": {"a": 1}, "text": "[1]", "nil": null, "num": 3})");
    EXPECT_NE(PXRecordRule::list(dict, "list"), nullptr);
    EXPECT_NE(PXRecordRule::object(dict, "obj"), nullptr);
    // The text "[1]" looks like a list but is not parsed as one, so it gives a null pointer just
    // like a missing key.
    for (const char* key : {"obj", "text", "nil", "num", "missing"})
        EXPECT_EQ(PXRecordRule::list(dict, key), nullptr) << key;
    for (const char* key : {"list", "text", "nil", "num", "missing"})
        EXPECT_EQ(PXRecordRule::object(dict, key), nullptr) << key;
    EXPECT_EQ(PXRecordRule::list(nlohmann::json::array({dict}), "list"), nullptr);
}

TEST(RecordRule, IntegerTakesOnlyNumbers) {
    const auto dict = nlohmann::json::parse(
        R"({"i": 42, "f": 7.9, "neg": -3.5, "s": "12", "b": true, "huge": 1e300,
            "big": 18446744073709551615})");
    // Fractions are cut towards zero, 7.9 to 7 and -3.5 to -3. Numbers that do not fit a long long
    // give 0 rather than a clamped value. The text "12" and true give 0 as well, although the text
    // rules turn true into "1".
    const std::pair<const char*, long long> cases[] = {{"i", 42},  {"f", 7},      {"neg", -3},
                                                       {"s", 0},   {"b", 0},      {"huge", 0},
                                                       {"big", 0}, {"missing", 0}};
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(PXRecordRule::integer(dict, key), expected) << key;
}

} // namespace
