#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// RSA signatures over the SHA-1 digest of a text (PKCS #1 v1.5), as raw bytes.
class RSASignature final {
public:
    RSASignature() = delete;

    // Signs text with an unencrypted RSA private key in one of the forms key files come in: PEM
    // as the openssl command writes it (PKCS #8 "PRIVATE KEY" or PKCS #1 "RSA PRIVATE KEY"), or
    // the bare Base64 text of the PKCS #8 DER form (line breaks and blanks anywhere are ignored).
    // Nothing when the key cannot be read, is encrypted, is not an RSA key or fails the key check.
    // The key is decoded in wiped memory (SecretBytes) and freed with its numbers cleared: no
    // copy of it stays behind in freed memory.
    static std::optional<std::string> sign(std::string_view text, std::string_view privateKey);

    // Whether signature is text's signature under the RSA public key (PEM "PUBLIC KEY").
    static bool verify(std::string_view text, std::string_view signature,
                       std::string_view publicKeyPem);
};

} // namespace platform
