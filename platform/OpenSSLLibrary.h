#pragma once

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

// The calls, once each: declared as members below, looked up by name when the library opens.
#define ILANYI_OPENSSL_CALLS(X)                                                                    \
    X(BIO_free)                                                                                    \
    X(BIO_new_mem_buf)                                                                             \
    X(EVP_DecodeBlock)                                                                             \
    X(EVP_DigestFinal_ex)                                                                          \
    X(EVP_DigestInit_ex)                                                                           \
    X(EVP_DigestSign)                                                                              \
    X(EVP_DigestSignInit)                                                                          \
    X(EVP_DigestUpdate)                                                                            \
    X(EVP_DigestVerify)                                                                            \
    X(EVP_DigestVerifyInit)                                                                        \
    X(EVP_EncodeBlock)                                                                             \
    X(EVP_MD_CTX_free)                                                                             \
    X(EVP_MD_CTX_new)                                                                              \
    X(EVP_PKEY_CTX_free)                                                                           \
    X(EVP_PKEY_CTX_new_from_pkey)                                                                  \
    X(EVP_PKEY_CTX_set_rsa_padding)                                                                \
    X(EVP_PKEY_assign)                                                                             \
    X(EVP_PKEY_check)                                                                              \
    X(EVP_PKEY_free)                                                                               \
    X(EVP_PKEY_is_a)                                                                               \
    X(EVP_PKEY_new)                                                                                \
    X(EVP_md5)                                                                                     \
    X(EVP_sha1)                                                                                    \
    X(EVP_sha256)                                                                                  \
    X(HMAC)                                                                                        \
    X(OBJ_obj2nid)                                                                                 \
    X(OPENSSL_cleanse)                                                                             \
    X(PEM_read_bio_PUBKEY)                                                                         \
    X(PKCS8_PRIV_KEY_INFO_free)                                                                    \
    X(PKCS8_pkey_get0)                                                                             \
    X(RAND_bytes)                                                                                  \
    X(RSA_free)                                                                                    \
    X(d2i_PKCS8_PRIV_KEY_INFO)                                                                     \
    X(d2i_RSAPrivateKey)

namespace platform {

// The OpenSSL calls of the app (digests, Base64, RSA signatures, random bytes), opened on the
// first use: libcrypto stays out of the app's start.
struct OpenSSLLibrary {
// d2i_RSAPrivateKey and RSA_free are deprecated in OpenSSL 3; the DER reader is kept because it
// reads the key from the caller's buffer without a copy of its own (RSASignature).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#define ILANYI_OPENSSL_MEMBER(name) decltype(&::name) name = nullptr;
    ILANYI_OPENSSL_CALLS(ILANYI_OPENSSL_MEMBER)
#undef ILANYI_OPENSSL_MEMBER
#pragma GCC diagnostic pop

    // Opened on the first call, from any thread; null (and a log line) when the library or a
    // call is missing.
    static const OpenSSLLibrary* shared();
};

} // namespace platform
