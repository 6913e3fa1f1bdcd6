#include "platform/Redactor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace platform {
namespace {

// The last three are the card module's: its query password (old and new) and bank password.
constexpr std::array<std::string_view, 11> kSecretKeys = {
    "passwd",    "password", "oldpasswd", "newpasswd", "newPwd", "authCode", "iPlanetDirectoryPro",
    "cookiesID", "pwd",      "oldPwd",    "bankpass"};

// Quote spellings, longest first: JSON escaped inside JSON, escaped once, plain, URL-encoded.
constexpr std::array<std::string_view, 5> kQuotes = {"\\\\\\\"", "\\\"", "\"", "%5C%22", "%22"};

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A key starts a word: at the start, after a non-word character or after a "%XX" escape.
bool startsWord(std::string_view text, std::size_t pos) {
    if (pos == 0 || !isWordChar(text[pos - 1]))
        return true;
    return pos >= 3 && text[pos - 3] == '%' &&
           std::isxdigit(static_cast<unsigned char>(text[pos - 2])) &&
           std::isxdigit(static_cast<unsigned char>(text[pos - 1]));
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool startsWithAt(std::string_view text, std::size_t pos, std::string_view prefix) {
    return pos <= text.size() && equalsIgnoringCase(text.substr(pos, prefix.size()), prefix);
}

// Skips blanks, including the form's "+" and the URL-encoded "%20".
std::size_t skipBlanks(std::string_view text, std::size_t pos) {
    for (;;) {
        if (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '+'))
            ++pos;
        else if (startsWithAt(text, pos, "%20"))
            pos += 3;
        else
            return pos;
    }
}

// The end of a quoted value that starts at pos (just after the opening quote). A quote
// preceded by a backslash belongs to the value; when unsure the value runs on, so that more is
// masked rather than less.
std::size_t quotedValueEnd(std::string_view text, std::size_t pos, std::string_view quote) {
    if (quote == "\"") {
        for (std::size_t i = pos; i < text.size(); ++i) {
            if (text[i] == '\\')
                ++i;
            else if (text[i] == '"')
                return i;
        }
        return text.size();
    }
    for (std::size_t i = pos; i < text.size(); ++i) {
        if (!startsWithAt(text, i, quote))
            continue;
        const bool escaped = quote.front() == '%' ? (i >= 3 && startsWithAt(text, i - 3, "%5C"))
                                                  : (i > 0 && text[i - 1] == '\\');
        if (!escaped)
            return i;
    }
    return text.size();
}

// The end of a bare value (a JSON number, true, null, or a form value).
std::size_t bareValueEnd(std::string_view text, std::size_t pos, bool inJson) {
    static constexpr std::array<std::string_view, 4> encodedStops = {"%2C", "%7D", "%5D", "%26"};
    for (std::size_t i = pos; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&' || std::isspace(static_cast<unsigned char>(c)))
            return i;
        if (inJson && (c == ',' || c == '}' || c == ']' || c == '\\' || c == '"'))
            return i;
        if (inJson && std::any_of(encodedStops.begin(), encodedStops.end(),
                                  [&](auto stop) { return startsWithAt(text, i, stop); }))
            return i;
    }
    return text.size();
}

struct Span {
    std::size_t begin;
    std::size_t end;
};

// The value of the secret key found at [keyBegin, keyEnd), or nothing when no value follows.
std::optional<Span> valueAfterKey(std::string_view text, std::size_t keyBegin, std::size_t keyEnd) {
    for (const auto quote : kQuotes) {
        if (keyBegin < quote.size() || !startsWithAt(text, keyBegin - quote.size(), quote))
            continue;
        // JSON member: quote, key, quote, colon, value.
        if (!startsWithAt(text, keyEnd, quote))
            return std::nullopt;
        std::size_t pos = skipBlanks(text, keyEnd + quote.size());
        if (startsWithAt(text, pos, ":"))
            pos += 1;
        else if (startsWithAt(text, pos, "%3A"))
            pos += 3;
        else
            return std::nullopt;
        pos = skipBlanks(text, pos);
        if (startsWithAt(text, pos, quote)) {
            const std::size_t begin = pos + quote.size();
            return Span{begin, quotedValueEnd(text, begin, quote)};
        }
        return Span{pos, bareValueEnd(text, pos, true)};
    }
    // Form field: key, "=", value.
    std::size_t pos = keyEnd;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    if (startsWithAt(text, pos, "="))
        pos += 1;
    else if (startsWithAt(text, pos, "%3D"))
        pos += 3;
    else
        return std::nullopt;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    if (startsWithAt(text, pos, "\"")) {
        const std::size_t begin = pos + 1;
        return Span{begin, quotedValueEnd(text, begin, "\"")};
    }
    return Span{pos, bareValueEnd(text, pos, false)};
}

std::string maskSecretKeys(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::optional<Span> value;
        std::size_t keyEnd = pos;
        if (startsWord(text, pos)) {
            for (const auto key : kSecretKeys) {
                keyEnd = pos + key.size();
                if (!startsWithAt(text, pos, key) ||
                    (keyEnd < text.size() && isWordChar(text[keyEnd])))
                    continue;
                value = valueAfterKey(text, pos, keyEnd);
                if (value)
                    break;
            }
        }
        if (!value) {
            ++pos;
            continue;
        }
        out.append(text.substr(copied, value->begin - copied));
        out.append(Redactor::kMask);
        copied = value->end;
        pos = std::max(value->end, keyEnd);
    }
    out.append(text.substr(copied));
    return out;
}

std::string percentEncoded(std::string_view value, bool spaceAsPlus) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else if (c == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string jsonEscaped(std::string_view value) {
    std::string out;
    for (const char c : value) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

void replaceAll(std::string& text, std::string_view what) {
    if (what.empty())
        return;
    for (auto pos = text.find(what); pos != std::string::npos;
         pos = text.find(what, pos + Redactor::kMask.size()))
        text.replace(pos, what.size(), Redactor::kMask);
}

} // namespace

std::string Redactor::redact(std::string_view text) const {
    std::string out = maskSecretKeys(text);
    std::vector<std::string> spellings;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& secret : m_secrets) {
            spellings.push_back(secret);
            spellings.push_back(percentEncoded(secret, false));
            spellings.push_back(percentEncoded(secret, true));
            spellings.push_back(jsonEscaped(secret));
        }
    }
    // Longest first, so that a spelling containing another is masked whole.
    std::sort(spellings.begin(), spellings.end(),
              [](const auto& a, const auto& b) { return a.size() > b.size(); });
    for (const auto& spelling : spellings)
        replaceAll(out, spelling);
    return out;
}

void Redactor::markSecret(const std::string& value) {
    if (value.empty())
        return;
    std::lock_guard lock(m_mutex);
    m_secrets.insert(value);
}

void Redactor::forgetSecret(const std::string& value) {
    std::lock_guard lock(m_mutex);
    m_secrets.erase(value);
}

} // namespace platform
