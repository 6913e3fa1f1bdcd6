#include "platform/RSASignature.h"

#include "platform/OpenSSLLibrary.h"
#include "platform/SecretBytes.h"

#include <climits>
#include <memory>

namespace platform {
namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using BioPtr = std::unique_ptr<BIO, decltype(&BIO_free)>;
using ContextPtr = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;
using DigestPtr = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// The DER structure a key's Base64 text holds.
enum class KeyForm { PKCS8, PKCS1 };

// Refuses a pass phrase, so an encrypted key never asks for one on the terminal.
int noPassPhrase(char*, int, int, void*) {
    return 0;
}

BioPtr memoryBio(const OpenSSLLibrary& ssl, std::string_view text) {
    return {ssl.BIO_new_mem_buf(text.data(), static_cast<int>(text.size())), ssl.BIO_free};
}

bool isRSA(const OpenSSLLibrary& ssl, const EVP_PKEY* key) {
    return key && ssl.EVP_PKEY_is_a(key, "RSA");
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The Base64 text of the key without its blanks, and its form: the body of a PEM "PRIVATE KEY"
// (PKCS #8) or "RSA PRIVATE KEY" (PKCS #1), else the whole text as PKCS #8. Nothing for another
// label or a PEM with headers (an encrypted key).
std::optional<SecretBytes> base64Body(std::string_view key, KeyForm& form) {
    static constexpr std::string_view kBegin = "-----BEGIN ";
    static constexpr std::string_view kDashes = "-----";
    form = KeyForm::PKCS8;
    const auto begin = key.find(kBegin);
    if (begin != std::string_view::npos) {
        const auto labelAt = begin + kBegin.size();
        const auto labelEnd = key.find(kDashes, labelAt);
        if (labelEnd == std::string_view::npos)
            return std::nullopt;
        const std::string_view label = key.substr(labelAt, labelEnd - labelAt);
        if (label == "RSA PRIVATE KEY")
            form = KeyForm::PKCS1;
        else if (label != "PRIVATE KEY")
            return std::nullopt;
        const std::string end = "-----END " + std::string(label) + "-----";
        const auto bodyAt = labelEnd + kDashes.size();
        const auto bodyEnd = key.find(end, bodyAt);
        if (bodyEnd == std::string_view::npos)
            return std::nullopt;
        key = key.substr(bodyAt, bodyEnd - bodyAt);
    }
    SecretBytes body;
    body.resize(key.size());
    std::size_t used = 0;
    for (const char c : key) {
        if (c == ':')
            return std::nullopt; // "Proc-Type: 4,ENCRYPTED" and the like
        if (!isBlank(c))
            body.data()[used++] = c;
    }
    body.resize(used);
    return body;
}

// The bytes of standard Base64 text with its padding, decoded into wiped memory.
std::optional<SecretBytes> decodedBase64(const OpenSSLLibrary& ssl, const SecretBytes& text) {
    if (text.empty() || text.size() % 4 != 0 || text.size() > INT_MAX)
        return std::nullopt;
    SecretBytes der(text.size() / 4 * 3);
    const int decoded =
        ssl.EVP_DecodeBlock(der.bytes(), text.bytes(), static_cast<int>(text.size()));
    if (decoded < 0)
        return std::nullopt;
    const std::size_t padding = text.view().ends_with("==")  ? 2
                                : text.view().ends_with("=") ? 1
                                                             : 0;
    der.resize(static_cast<std::size_t>(decoded) - padding);
    return der;
}

// The RSA key read from its DER form in place: OpenSSL's structure readers keep no copy of the
// DER of their own (its decoders do), and the key they make clears its numbers when freed.
KeyPtr rsaKeyFromDer(const OpenSSLLibrary& ssl, const SecretBytes& der, KeyForm form) {
    KeyPtr none(nullptr, ssl.EVP_PKEY_free);
    if (der.size() > LONG_MAX)
        return none;
    const unsigned char* at = der.bytes();
    RSA* rsa = nullptr;
    if (form == KeyForm::PKCS1) {
        rsa = ssl.d2i_RSAPrivateKey(nullptr, &at, static_cast<long>(der.size()));
    } else {
        // The PKCS #8 wrapper wipes its copy of the inner key when it is freed.
        PKCS8_PRIV_KEY_INFO* info =
            ssl.d2i_PKCS8_PRIV_KEY_INFO(nullptr, &at, static_cast<long>(der.size()));
        const ASN1_OBJECT* algorithm = nullptr;
        const unsigned char* inner = nullptr;
        int innerLength = 0;
        if (info && ssl.PKCS8_pkey_get0(&algorithm, &inner, &innerLength, nullptr, info) == 1 &&
            ssl.OBJ_obj2nid(algorithm) == NID_rsaEncryption)
            rsa = ssl.d2i_RSAPrivateKey(nullptr, &inner, innerLength);
        ssl.PKCS8_PRIV_KEY_INFO_free(info);
    }
    if (!rsa)
        return none;
    KeyPtr key(ssl.EVP_PKEY_new(), ssl.EVP_PKEY_free);
    if (!key || ssl.EVP_PKEY_assign(key.get(), EVP_PKEY_RSA, rsa) != 1) {
        ssl.RSA_free(rsa);
        return none;
    }
    return key;
}

KeyPtr readPrivateKey(const OpenSSLLibrary& ssl, std::string_view key) {
    KeyForm form = KeyForm::PKCS8;
    const auto body = base64Body(key, form);
    const auto der = body ? decodedBase64(ssl, *body) : std::nullopt;
    if (!der)
        return {nullptr, ssl.EVP_PKEY_free};
    return rsaKeyFromDer(ssl, *der, form);
}

bool passesKeyCheck(const OpenSSLLibrary& ssl, EVP_PKEY* key) {
    const ContextPtr context(ssl.EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr),
                             ssl.EVP_PKEY_CTX_free);
    return context && ssl.EVP_PKEY_check(context.get()) == 1;
}

} // namespace

std::optional<std::string> RSASignature::sign(std::string_view text, std::string_view privateKey) {
    const OpenSSLLibrary* crypto = OpenSSLLibrary::shared();
    if (!crypto)
        return std::nullopt;
    const OpenSSLLibrary& ssl = *crypto;
    const KeyPtr key = readPrivateKey(ssl, privateKey);
    if (!isRSA(ssl, key.get()) || !passesKeyCheck(ssl, key.get()))
        return std::nullopt;
    const DigestPtr context(ssl.EVP_MD_CTX_new(), ssl.EVP_MD_CTX_free);
    EVP_PKEY_CTX* keyContext = nullptr;
    if (!context ||
        ssl.EVP_DigestSignInit(context.get(), &keyContext, ssl.EVP_sha1(), nullptr, key.get()) !=
            1 ||
        ssl.EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) != 1)
        return std::nullopt;
    std::size_t length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    if (ssl.EVP_DigestSign(context.get(), nullptr, &length, data, text.size()) != 1)
        return std::nullopt;
    std::string signature(length, '\0');
    if (ssl.EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()),
                           &length, data, text.size()) != 1)
        return std::nullopt;
    signature.resize(length);
    return signature;
}

bool RSASignature::verify(std::string_view text, std::string_view signature,
                          std::string_view publicKeyPem) {
    const OpenSSLLibrary* crypto = OpenSSLLibrary::shared();
    if (!crypto)
        return false;
    const OpenSSLLibrary& ssl = *crypto;
    const std::string pem(publicKeyPem);
    const BioPtr bio = memoryBio(ssl, pem);
    const KeyPtr key(bio ? ssl.PEM_read_bio_PUBKEY(bio.get(), nullptr, noPassPhrase, nullptr)
                         : nullptr,
                     ssl.EVP_PKEY_free);
    const DigestPtr context(ssl.EVP_MD_CTX_new(), ssl.EVP_MD_CTX_free);
    EVP_PKEY_CTX* keyContext = nullptr;
    if (!isRSA(ssl, key.get()) || !context ||
        ssl.EVP_DigestVerifyInit(context.get(), &keyContext, ssl.EVP_sha1(), nullptr, key.get()) !=
            1 ||
        ssl.EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) != 1)
        return false;
    return ssl.EVP_DigestVerify(
               context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
               signature.size(), reinterpret_cast<const unsigned char*>(text.data()),
               text.size()) == 1;
}

} // namespace platform
