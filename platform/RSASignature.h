#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// RSA signatures over the SHA-1 digest of a text (PKCS #1 v1.5), as raw bytes.
class RSASignature final {
public:
    RSASignature() = delete;

    // Signs text with an unencrypted PKCS #8 RSA private key given as the Base64 text of its DER
    // form (line breaks and blanks anywhere are ignored). Nothing when the key cannot be read, is
    // not an RSA key or fails the key check.
    static std::optional<std::string> sign(std::string_view text,
                                           std::string_view privateKeyBase64);

    // Whether signature is text's signature under the RSA public key (PEM "PUBLIC KEY").
    static bool verify(std::string_view text, std::string_view signature,
                       std::string_view publicKeyPem);
};

} // namespace platform
