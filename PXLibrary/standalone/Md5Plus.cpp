/*
 * Hashes a text through encryptedMd5String and lower-cases the result; an empty text is still
 * hashed, only an absent one is not.
 */
#include "PXLibrary/standalone/Md5Plus.h"

#include "PXLibrary/MD5HexDigest.h"

#include <algorithm>
#include <cctype>

std::optional<std::string> Md5Plus::md5Str(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    std::string digest = encryptedMd5String(*text);
    // std::tolower is undefined for negative values, hence the unsigned char.
    std::transform(digest.begin(), digest.end(), digest.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return digest;
}
