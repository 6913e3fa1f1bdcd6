/*
 * Checks encryptedMd5String against fixed digests: upper-case hex of the UTF-8 bytes, where a NUL
 * ends the text, so the five-byte last case must give the digest of "ab" alone.
 */
#include "PXLibrary/MD5HexDigest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DigestCase {
    std::string text;
    std::string digest;
};

TEST(MD5HexDigestTest, UpperCaseHexOfTheUtf8BytesUpToTheFirstNul) {
    const std::vector<DigestCase> cases{
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"123456", "E10ADC3949BA59ABBE56E057F20F883E"},
        {"岚医 password", "5E23B5BC55BEA5AFF299159172678F89"},
        {std::string("ab\0cd", 5), "187EF4436122D1CC2F40DC2B92F0EBA0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encryptedMd5String(c.text), c.digest) << c.text;
}

} // namespace
