#include "platform/RSASignature.h"

#include "platform/OpenSSLLibrary.h"

#include <cstring>
#include <memory>

namespace platform {
namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using BioPtr = std::unique_ptr<BIO, decltype(&BIO_free)>;
using ContextPtr = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;
using DigestPtr = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// A text holding key material, wiped when it goes.
class SecretText final {
public:
    SecretText() = default;
    ~SecretText() { explicit_bzero(m_text.data(), m_text.size()); }
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;

    std::string& text() { return m_text; }

private:
    std::string m_text;
};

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

// The Base64 text in PEM lines of 64 characters under the "PRIVATE KEY" label.
void wrapAsPem(std::string_view base64, std::string& pem) {
    std::string body;
    body.reserve(base64.size());
    for (const char c : base64) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            body += c;
    }
    pem = "-----BEGIN PRIVATE KEY-----\n";
    for (std::size_t at = 0; at < body.size(); at += 64)
        pem.append(body, at, 64).append("\n");
    pem += "-----END PRIVATE KEY-----\n";
    explicit_bzero(body.data(), body.size());
}

KeyPtr readPemPrivateKey(const OpenSSLLibrary& ssl, std::string_view pem) {
    const BioPtr bio = memoryBio(ssl, pem);
    if (!bio)
        return {nullptr, ssl.EVP_PKEY_free};
    return {ssl.PEM_read_bio_PrivateKey(bio.get(), nullptr, noPassPhrase, nullptr),
            ssl.EVP_PKEY_free};
}

// PEM text as it is (the reader takes PKCS #8 and PKCS #1 labels alike); bare Base64 as PKCS #8.
KeyPtr readPrivateKey(const OpenSSLLibrary& ssl, std::string_view key) {
    if (key.find("-----BEGIN ") != std::string_view::npos)
        return readPemPrivateKey(ssl, key);
    SecretText pem;
    pem.text().reserve(key.size() + key.size() / 64 + 64);
    wrapAsPem(key, pem.text());
    return readPemPrivateKey(ssl, pem.text());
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
