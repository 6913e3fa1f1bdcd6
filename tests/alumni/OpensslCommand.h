#pragma once

#include <filesystem>
#include <string>

namespace test {

// The openssl command line: an independent check of the app's signatures, and the maker of key
// files as users hold them.

// Exit status of "openssl ARGUMENTS"; its output goes to the test's log.
int openssl(const std::string& arguments);

// Whether the order string handed to the payment service ("ORDER&sign=\"SIG\"&sign_type=\"RSA\"",
// SIG percent-encoded Base64) carries ORDER's SHA-1 RSA signature under the PEM public key, as
// "openssl dgst -sha1 -verify" judges it. Its files go into folder.
bool opensslVerifiesOrder(const std::string& signedOrder, const std::filesystem::path& publicKey,
                          const std::filesystem::path& folder);

} // namespace test
