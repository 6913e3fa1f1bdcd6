/*
 * Hashes a text with OpenSSL's digest functions and writes the result as hexadecimal.
 */
#include "PXLibrary/MD5HexDigest.h"

#include "platform/OpenSSLLibrary.h"

#include <memory>

std::string encryptedMd5String(std::string_view text) {
    // A text "ab", NUL, "cd" gives the same digest as "ab".
    const auto end = text.find('\0');
    if (end != std::string_view::npos)
        text = text.substr(0, end);

    const platform::OpenSSLLibrary* crypto = platform::OpenSSLLibrary::shared();
    // An empty result means failure here and below; an empty text still gives 32 digits.
    if (!crypto)
        return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(crypto->EVP_MD_CTX_new(),
                                                                          crypto->EVP_MD_CTX_free);
    if (!context || crypto->EVP_DigestInit_ex(context.get(), crypto->EVP_md5(), nullptr) != 1 ||
        crypto->EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1 ||
        crypto->EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return {};

    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte comes first, so 0x3A becomes "3A"; the mask and the shift keep
        // the index within 0 to 15.
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 0x0F]);
    }
    return hex;
}
