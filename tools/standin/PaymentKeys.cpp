/*
 * Makes RSA key pairs in memory and returns them as text: the private key as Base64 of its PKCS #8
 * form, the public key as PEM. Both entry points start from newKey; the failing variant also
 * rebuilds the key through withWrongExponent before encoding. Each OpenSSL step goes through
 * require, so a failure throws and no half-made pair is returned.
 */
#include "tools/standin/PaymentKeys.h"

#include "PXLibrary/PXUtil.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace standin {
namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using BioPtr = std::unique_ptr<BIO, decltype(&BIO_free)>;
using NumberPtr = std::unique_ptr<BIGNUM, decltype(&BN_free)>;

// For OpenSSL results that must hold; the unique_ptr owners release what was already made when
// this throws.
void require(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("payment keys: ") + what);
}

std::string bioText(BIO* bio) {
    char* data = nullptr;
    // data points into memory the BIO owns, so the bytes are copied out before the caller frees
    // it. The length is needed because DER may contain zero bytes.
    const long length = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(length));
}

std::string pkcs8Base64(EVP_PKEY* key) {
    const BioPtr der(BIO_new(BIO_s_mem()), BIO_free);
    // The null cipher and passphrase arguments leave the key unencrypted.
    require(der && i2d_PKCS8PrivateKey_bio(der.get(), key, nullptr, nullptr, 0, nullptr, nullptr),
            "PKCS #8 encoding");
    return PXUtil::encodeBase64(bioText(der.get()));
}

std::string publicPem(EVP_PKEY* key) {
    const BioPtr pem(BIO_new(BIO_s_mem()), BIO_free);
    require(pem && PEM_write_bio_PUBKEY(pem.get(), key), "public key");
    return bioText(pem.get());
}

KeyPtr newKey(int bits) {
    KeyPtr key(EVP_RSA_gen(static_cast<unsigned>(bits)), EVP_PKEY_free);
    require(key != nullptr, "generation");
    return key;
}

NumberPtr number(EVP_PKEY* key, const char* name) {
    BIGNUM* value = nullptr;
    // With value null on entry, OpenSSL allocates the number, and the returned pointer must free
    // it.
    require(EVP_PKEY_get_bn_param(key, name, &value) == 1, name);
    return {value, BN_free};
}

// The same key with d + 2 in place of d.
KeyPtr withWrongExponent(EVP_PKEY* key) {
    const char* names[] = {OSSL_PKEY_PARAM_RSA_N,         OSSL_PKEY_PARAM_RSA_E,
                           OSSL_PKEY_PARAM_RSA_D,         OSSL_PKEY_PARAM_RSA_FACTOR1,
                           OSSL_PKEY_PARAM_RSA_FACTOR2,   OSSL_PKEY_PARAM_RSA_EXPONENT1,
                           OSSL_PKEY_PARAM_RSA_EXPONENT2, OSSL_PKEY_PARAM_RSA_COEFFICIENT1};
    std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> builder(OSSL_PARAM_BLD_new(),
                                                                            OSSL_PARAM_BLD_free);
    require(builder != nullptr, "parameters");
    // The builder keeps pointers to these numbers, not copies, so they must live until
    // OSSL_PARAM_BLD_to_param has run.
    std::vector<NumberPtr> values;
    for (const char* name : names) {
        values.push_back(number(key, name));
        // Breaks the link between d and e. In a toy key with n = 33, e = 3 and d = 7, 3 * 7 = 21
        // leaves 1 modulo 10; with d = 9, 27 leaves 7. The other seven values stay as they were.
        if (std::string(name) == OSSL_PKEY_PARAM_RSA_D)
            require(BN_add_word(values.back().get(), 2) == 1, "exponent");
        require(OSSL_PARAM_BLD_push_BN(builder.get(), name, values.back().get()) == 1, name);
    }
    std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)> params(
        OSSL_PARAM_BLD_to_param(builder.get()), OSSL_PARAM_free);
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY* made = nullptr;
    require(params && context && EVP_PKEY_fromdata_init(context.get()) == 1 &&
                EVP_PKEY_fromdata(context.get(), &made, EVP_PKEY_KEYPAIR, params.get()) == 1,
            "key from parameters");
    return {made, EVP_PKEY_free};
}

} // namespace

PaymentKeys PaymentKeys::generate(int bits) {
    const KeyPtr key = newKey(bits);
    return {pkcs8Base64(key.get()), publicPem(key.get())};
}

PaymentKeys PaymentKeys::generateFailingCheck(int bits) {
    const KeyPtr key = newKey(bits);
    // Only the private half comes from the altered key. The public half is written from the sound
    // one, and n and e are the same in both.
    const KeyPtr broken = withWrongExponent(key.get());
    return {pkcs8Base64(broken.get()), publicPem(key.get())};
}

} // namespace standin
