/*
 * Parses JSON replies and checks which values under a key become AlumniFriend records, by way of
 * arrayForKey for lists and objectForKey for single objects.
 */
#include <gtest/gtest.h>

#include "PXLibrary/PXApiBaseBean.h"
#include "app/model/AlumniFriend.h"

namespace {

TEST(PXApiBaseBean, ArrayForKeyTakesObjectElementsInOrder) {
    const auto dict =
        nlohmann::json::parse(R"({"l": [{"id": 1}, "text", null, 5, [], {"id": "b"}, {}]})");
    // Seven elements give three records: {"id": 1}, {"id": "b"} and {}. The text, the null, the
    // number and the nested list are skipped, not turned into blank records, while {} still counts
    // and has an empty id.
    const auto records = PXApiBaseBean::arrayForKey<AlumniFriend>("l", dict);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->id(), "1");
    EXPECT_EQ(records[1]->id(), "b");
    EXPECT_EQ(records[2]->id(), "");
}

TEST(PXApiBaseBean, ArrayForKeyOfNoListIsEmpty) {
    // The last reply is itself a list, so looking up the key must also cope with a dictionary that
    // is no JSON object.
    for (const char* reply : {R"({"l": {"id": 1}})", R"({"l": "x"})", R"({"l": []})",
                              R"({"l": null})", R"({})", R"([{"id": 1}])"}) {
        EXPECT_TRUE(
            PXApiBaseBean::arrayForKey<AlumniFriend>("l", nlohmann::json::parse(reply)).empty())
            << reply;
    }
}

TEST(PXApiBaseBean, ObjectForKeyTakesOnlyAnObject) {
    const auto dict =
        nlohmann::json::parse(R"({"o": {"id": 9}, "l": [{"id": 1}], "s": "x", "n": null})");
    const auto record = PXApiBaseBean::objectForKey<AlumniFriend>("o", dict);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->id(), "9");
    for (const char* key : {"l", "s", "n", "missing"})
        EXPECT_EQ(PXApiBaseBean::objectForKey<AlumniFriend>(key, dict), nullptr) << key;
}

} // namespace
