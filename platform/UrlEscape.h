#pragma once

#include <string>
#include <string_view>

namespace platform {

// Percent-escapes as %XX (upper-case hex) every byte of text but ASCII letters, digits and the
// bytes of kept.
std::string percentEscaped(std::string_view text, std::string_view kept);

// Percent-escapes every byte that may not stand in a URL: blanks, '%', quotes, brackets,
// non-ASCII bytes. Letters, digits, the URL's delimiters and its unreserved marks stay:
// - _ . ! ~ * ' ( ) ; / ? : @ & = + $ , #. An escape already in the text is escaped again ('%'
// becomes %25).
std::string escapedUrl(std::string_view url);

} // namespace platform
