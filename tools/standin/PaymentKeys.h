#pragma once

#include <string>

namespace standin {

// A merchant's signing key made at run time, in the forms the deployment settings use.
struct PaymentKeys {
    std::string privateKeyBase64; // unencrypted PKCS #8, DER, as one line of Base64
    std::string publicKeyPem;     // "PUBLIC KEY" PEM, what the payment service checks with

    static PaymentKeys generate(int bits = 2048);
    // A pair whose private key reads fine but fails the RSA key check (its private exponent is
    // off by two).
    static PaymentKeys generateFailingCheck(int bits = 2048);
};

} // namespace standin
