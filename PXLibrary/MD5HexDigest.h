#pragma once

#include <string>
#include <string_view>

// MD5 of the text's UTF-8 bytes up to its first NUL byte, as 32 upper-case hexadecimal digits.
std::string encryptedMd5String(std::string_view text);
