/*
 * Hands out random sample texts and picture addresses. pick chooses an index, and pictureUrl turns
 * it into an address for the two picture methods. sizeForUrl builds the same addresses again to
 * recognise one, so both directions depend on pictureUrl and the large-picture table.
 */
#include "PXLibrary/standalone/PXTestData.h"

#include <array>
#include <cstdio>
#include <random>

namespace {

constexpr std::size_t kThumbs = 31;
// Also the length of kLargeHeights; raising it without adding heights would give the new pictures
// a height of 0.
constexpr std::size_t kLarge = 27;
constexpr const char* kHost = "http://pictures.example";

// The large pictures' heights; most are 440 points wide, every fourth 320.
constexpr std::array<int, kLarge> kLargeHeights{330, 586, 440, 293, 660, 248, 512, 400, 367,
                                                620, 275, 440, 548, 310, 702, 386, 459, 264,
                                                600, 352, 495, 280, 640, 418, 330, 574, 300};

// The count must match the entries: a missing one would be a null pointer, from which no
// std::string can be built.
constexpr std::array<const char*, 15> kNames{"小岚", "青柠", "白术", "半夏", "远志",
                                             "当归", "连翘", "木香", "茯苓", "陈皮",
                                             "薄荷", "南星", "甘松", "丁香", "杜仲"};
constexpr std::array<const char*, 15> kAddresses{
    "图书馆",   "第一教学楼", "第二教学楼", "实验楼", "体育馆",
    "南苑食堂", "北苑食堂",   "校医院",     "行政楼", "学生活动中心",
    "东门",     "西门",       "一号宿舍楼", "操场",   "药用植物园"};

// A uniform index in [0, count).
std::size_t pick(std::size_t count) {
    // Each thread has its own engine, seeded once, so calls from several threads need no lock.
    thread_local std::mt19937 engine{std::random_device{}()};
    // Both bounds are inclusive, hence count - 1; count must be at least 1, since 0 would wrap
    // round to the largest value.
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(engine);
}

std::string pictureUrl(const char* kind, std::size_t index) {
    char text[64];
    // File numbers start at 1 and have at least two digits: index 0 gives 01, index 26 gives 27.
    std::snprintf(text, sizeof text, "%s/%s/%02zu.jpg", kHost, kind, index + 1);
    return text;
}

} // namespace

std::string PXTestData::thumbImageUrl() {
    // The one extra choice stands for no picture: of 32 equally likely values, 0 to 30 give an
    // address and 31 the empty text.
    const std::size_t choice = pick(kThumbs + 1);
    return choice < kThumbs ? pictureUrl("thumb", choice) : std::string();
}

std::string PXTestData::lagetImageUrl() {
    const std::size_t choice = pick(kLarge + 1);
    return choice < kLarge ? pictureUrl("large", choice) : std::string();
}

platform::Size PXTestData::sizeForUrl(std::string_view url) {
    for (std::size_t i = 0; i < kLarge; ++i) {
        // Index 3, the file numbered 04, yields 320 by 293, while index 0 yields 440 by 330.
        if (url == pictureUrl("large", i))
            return {i % 4 == 3 ? 320.0 : 440.0, static_cast<double>(kLargeHeights[i])};
    }
    return {};
}

std::string PXTestData::name() {
    return kNames[pick(kNames.size())];
}

std::string PXTestData::address() {
    return kAddresses[pick(kAddresses.size())];
}
