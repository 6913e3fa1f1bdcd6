#pragma once

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

// The calls, once each: declared as members below, looked up by name when the library opens.
#define ILANYI_OPENSSL_CALLS(X)                                                                    \
    X(BIO_free)                                                                                    \
    X(BIO_new_mem_buf)                                                                             \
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
    X(EVP_PKEY_check)                                                                              \
    X(EVP_PKEY_free)                                                                               \
    X(EVP_PKEY_is_a)                                                                               \
    X(EVP_md5)                                                                                     \
    X(EVP_sha1)                                                                                    \
    X(EVP_sha256)                                                                                  \
    X(HMAC)                                                                                        \
    X(PEM_read_bio_PUBKEY)                                                                         \
    X(PEM_read_bio_PrivateKey)                                                                     \
    X(RAND_bytes)

namespace platform {

// The OpenSSL calls of the app (digests, Base64, RSA signatures, random bytes), opened on the
// first use: libcrypto stays out of the app's start.
struct OpenSSLLibrary {
#define ILANYI_OPENSSL_MEMBER(name) decltype(&::name) name = nullptr;
    ILANYI_OPENSSL_CALLS(ILANYI_OPENSSL_MEMBER)
#undef ILANYI_OPENSSL_MEMBER

    // Opened on the first call, from any thread; null (and a log line) when the library or a
    // call is missing.
    static const OpenSSLLibrary* shared();
};

} // namespace platform
