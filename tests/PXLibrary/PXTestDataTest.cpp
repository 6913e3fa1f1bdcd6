/*
 * Collects random draws from PXTestData in sets, so that each set's size gives the number of
 * distinct entries seen, then looks up a size for the collected picture URLs.
 */
#include "PXLibrary/standalone/PXTestData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(PXTestData, DrawsFromFixedListsWithSizesForEveryLargePicture) {
    std::set<std::string> thumbs, large, names, addresses;
    // A given entry out of 32 is missed by all draws with probability (31/32)^3000, below 1e-40,
    // so chance does not make this fail.
    for (int i = 0; i < 3000; ++i) {
        thumbs.insert(PXTestData::thumbImageUrl());
        large.insert(PXTestData::lagetImageUrl());
        names.insert(PXTestData::name());
        addresses.insert(PXTestData::address());
    }
    // Uniform choices over 32, 28 and 15 entries all come up in 3,000 draws.
    EXPECT_EQ(thumbs.size(), 32u);
    EXPECT_EQ(large.size(), 28u);
    EXPECT_EQ(names.size(), 15u);
    EXPECT_EQ(addresses.size(), 15u);
    EXPECT_TRUE(thumbs.count("") && large.count(""));

    for (const auto& url : large) {
        const auto size = PXTestData::sizeForUrl(url);
        if (url.empty()) {
            EXPECT_EQ(size, (platform::Size{0, 0}));
        } else {
            EXPECT_GT(size.width, 0) << url;
            EXPECT_GT(size.height, 0) << url;
        }
    }
    // The greatest string in the thumbnail set stands for a URL without a recorded size, which
    // yields zero.
    EXPECT_EQ(PXTestData::sizeForUrl(*thumbs.rbegin()), (platform::Size{0, 0}));
}

} // namespace
