#include "platform/SecretFinder.h"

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

// Texts inside texts (a JSON string holding a form holding JSON ...) are read this deep; a text
// deeper still is found whole when it names a secret key.
constexpr int kDeepest = 8;

using Spans = std::vector<TextSpan>;

// What reading one line may cost, in characters looked at. Texts inside texts are read again at
// each depth, and a bracket that starts no JSON is tried at each place, so a tangled line could
// cost a power of its length; one past the budget is found whole instead.
class Budget final {
public:
    struct Spent {};

    explicit Budget(std::size_t lineSize) : m_left(64 * lineSize + 4096) {}

    void spend(std::size_t characters) {
        if (characters >= m_left)
            throw Spent{};
        m_left -= characters;
    }

private:
    std::size_t m_left;
};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool startsWithAt(std::string_view text, std::size_t pos, std::string_view prefix) {
    return pos <= text.size() && equalsIgnoringCase(text.substr(pos, prefix.size()), prefix);
}

bool isSecretKey(std::string_view name) {
    return std::any_of(kSecretKeys.begin(), kSecretKeys.end(),
                       [&](std::string_view key) { return equalsIgnoringCase(name, key); });
}

bool namesSecretKey(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size(); ++pos)
        for (const auto key : kSecretKeys)
            if (startsWithAt(text, pos, key))
                return true;
    return false;
}

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
}

bool isHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool isJsonBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A name starts a word: at the start, after a character that is no part of a name, or after a
// "%XX" escape.
bool startsWord(std::string_view text, std::size_t pos) {
    if (pos == 0 || !isNameChar(text[pos - 1]))
        return true;
    return pos >= 3 && text[pos - 3] == '%' && isHex(text[pos - 2]) && isHex(text[pos - 1]);
}

std::size_t skipSpaces(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isJsonBlank(text[pos]))
        ++pos;
    return pos;
}

// The index of the closing quote of a JSON string whose text starts at pos, or the end.
std::size_t jsonStringEnd(std::string_view text, std::size_t pos) {
    for (std::size_t i = pos; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i;
    }
    return text.size();
}

// The end of a JSON number, true, false or null at pos; pos when there is none.
std::size_t scalarEnd(std::string_view text, std::size_t pos) {
    for (const std::string_view word : {"true", "false", "null"})
        if (text.substr(pos, word.size()) == word)
            return pos + word.size();
    std::size_t end = pos;
    if (end < text.size() &&
        (text[end] == '-' || std::isdigit(static_cast<unsigned char>(text[end])))) {
        while (end < text.size() &&
               (std::isdigit(static_cast<unsigned char>(text[end])) ||
                std::string_view("+-.eE").find(text[end]) != std::string_view::npos))
            ++end;
    }
    return end;
}

// The end of a bare value: a form value, or in a JSON text a number or a word.
std::size_t bareValueEnd(std::string_view text, std::size_t pos, bool inJson) {
    for (std::size_t i = pos; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&' || std::isspace(static_cast<unsigned char>(c)))
            return i;
        if (inJson && (c == ',' || c == '}' || c == ']'))
            return i;
    }
    return text.size();
}

void scanText(const TracedText& layer, int depth, Budget& budget, Spans& secrets);

struct JsonEnd {
    std::size_t pos;
    bool closed; // false: the text ended inside the value
};

// Reads the JSON value that starts at start ('{' or '['), adding the spans of secret values to
// secrets: the values of secret keys, and what the other strings hold. Its end, or nothing when
// the text is no JSON there; a value cut short runs to the end of the text. secretValue: the
// whole value is secret.
std::optional<JsonEnd> scanJson(const TracedText& layer, std::size_t start, int depth,
                                bool secretValue, Budget& budget, Spans& secrets) {
    enum class Expect { Value, ValueOrClose, Key, KeyOrClose, Colon, CommaOrClose };
    struct Open {
        char close;
        std::optional<std::size_t> secretFrom; // the container is a secret key's value
    };
    const std::string_view text = layer.text();
    std::vector<Open> open;
    int secretOpen = 0;
    Spans found;
    Expect expect = Expect::Value;
    bool secret = secretValue; // the value expected is a secret key's
    std::size_t pos = start;
    for (std::size_t read = pos; (pos = skipSpaces(text, pos)) < text.size(); read = pos) {
        budget.spend(pos - read + 1);
        const char c = text[pos];
        bool valueRead = false;
        const auto close = [&] {
            const Open container = open.back();
            open.pop_back();
            ++pos;
            if (container.secretFrom) {
                found.push_back(layer.origin(*container.secretFrom, pos));
                --secretOpen;
            }
            valueRead = true;
        };
        switch (expect) {
        case Expect::ValueOrClose:
        case Expect::Value:
            if (expect == Expect::ValueOrClose && c == ']') {
                close();
            } else if (c == '"') {
                const std::size_t end = jsonStringEnd(text, pos + 1);
                if (secret)
                    found.push_back(layer.origin(pos + 1, end));
                else if (secretOpen == 0)
                    scanText(layer.jsonString(pos + 1, end), depth + 1, budget, found);
                pos = std::min(end + 1, text.size());
                valueRead = true;
            } else if (c == '{' || c == '[') {
                open.push_back({c == '{' ? '}' : ']', secret ? std::optional(pos) : std::nullopt});
                secretOpen += secret ? 1 : 0;
                secret = false;
                expect = c == '{' ? Expect::KeyOrClose : Expect::ValueOrClose;
                ++pos;
            } else if (const std::size_t end = scalarEnd(text, pos); end > pos) {
                if (secret)
                    found.push_back(layer.origin(pos, end));
                pos = end;
                valueRead = true;
            } else {
                return std::nullopt;
            }
            break;
        case Expect::KeyOrClose:
        case Expect::Key:
            if (expect == Expect::KeyOrClose && c == '}') {
                close();
            } else if (c == '"') {
                const std::size_t end = jsonStringEnd(text, pos + 1);
                secret = isSecretKey(layer.jsonString(pos + 1, end).text());
                pos = std::min(end + 1, text.size());
                expect = Expect::Colon;
            } else {
                return std::nullopt;
            }
            break;
        case Expect::Colon:
            if (c != ':')
                return std::nullopt;
            ++pos;
            expect = Expect::Value;
            break;
        case Expect::CommaOrClose:
            if (c == ',') {
                ++pos;
                expect = open.back().close == '}' ? Expect::Key : Expect::Value;
            } else if (c == open.back().close) {
                close();
            } else {
                return std::nullopt;
            }
            break;
        }
        if (!valueRead)
            continue;
        secret = false;
        if (open.empty()) {
            secrets.insert(secrets.end(), found.begin(), found.end());
            return JsonEnd{pos, true};
        }
        expect = Expect::CommaOrClose;
    }
    // Cut short: a secret container still open runs to the end.
    for (const Open& container : open) {
        if (container.secretFrom) {
            found.push_back(layer.origin(*container.secretFrom, text.size()));
            break;
        }
    }
    secrets.insert(secrets.end(), found.begin(), found.end());
    return JsonEnd{text.size(), false};
}

// The end of a form field's name at pos, "%XX" escapes included.
std::size_t formNameEnd(std::string_view text, std::size_t pos) {
    while (pos < text.size()) {
        if (isNameChar(text[pos]))
            ++pos;
        else if (text[pos] == '%' && pos + 2 < text.size() && isHex(text[pos + 1]) &&
                 isHex(text[pos + 2]))
            pos += 3;
        else
            break;
    }
    return pos;
}

// Where the name of a secret key at pos ends: the key as it stands, or a form field's name that
// decodes to it.
std::optional<std::size_t> secretKeyEnd(const TracedText& layer, std::size_t pos) {
    const std::string_view text = layer.text();
    for (const auto key : kSecretKeys) {
        const std::size_t keyEnd = pos + key.size();
        if (startsWithAt(text, pos, key) && (keyEnd == text.size() || !isNameChar(text[keyEnd])))
            return keyEnd;
    }
    const std::size_t nameEnd = formNameEnd(text, pos);
    const std::string_view name = text.substr(pos, nameEnd - pos);
    if (name.find('%') != std::string_view::npos &&
        isSecretKey(layer.formValue(pos, nameEnd).text()))
        return nameEnd;
    return std::nullopt;
}

// The value of a secret key at pos: a form field "key=value", or a JSON member "key": value in
// a text that did not read as JSON.
std::optional<TextSpan> secretValueAt(const TracedText& layer, std::size_t pos, int depth,
                                      Budget& budget) {
    const std::string_view text = layer.text();
    const auto keyEnd = secretKeyEnd(layer, pos);
    if (!keyEnd)
        return std::nullopt;
    const bool member =
        pos > 0 && text[pos - 1] == '"' && *keyEnd < text.size() && text[*keyEnd] == '"';
    // The separator after the key: ':' of a member, '=' (or "%3D") of a form field.
    std::size_t at = skipSpaces(text, member ? *keyEnd + 1 : *keyEnd);
    std::size_t separator = 0;
    if (member)
        separator = startsWithAt(text, at, ":") ? 1 : 0;
    else
        separator = startsWithAt(text, at, "=") ? 1 : startsWithAt(text, at, "%3D") ? 3 : 0;
    if (separator == 0)
        return std::nullopt;
    at = skipSpaces(text, at + separator);
    if (at < text.size() && text[at] == '"')
        return TextSpan{at + 1, jsonStringEnd(text, at + 1)};
    if (at < text.size() && (text[at] == '{' || text[at] == '[')) {
        Spans inside;
        if (const auto end = scanJson(layer, at, depth, true, budget, inside))
            return TextSpan{at, end->pos};
    }
    return TextSpan{at, bareValueEnd(text, at, member)};
}

// Reads a text for JSON values and form fields, adding the spans of secret values to secrets.
void scanText(const TracedText& layer, int depth, Budget& budget, Spans& secrets) {
    const std::string_view text = layer.text();
    if (depth > kDeepest) {
        if (namesSecretKey(text))
            secrets.push_back(layer.origin(0, text.size()));
        return;
    }
    std::size_t pos = 0;
    // Once a JSON value ran to the end of the text, a bracket inside it starts no value the
    // first reading did not read.
    bool jsonToTheEnd = false;
    for (std::size_t read = 0; pos < text.size(); read = pos) {
        budget.spend(pos > read ? pos - read : 1);
        const char c = text[pos];
        // A JSON value read whole is passed; one cut short may be a stray bracket before a
        // form, so the text after the bracket is read as text too.
        if ((c == '{' || c == '[') && !jsonToTheEnd) {
            const auto end = scanJson(layer, pos, depth, false, budget, secrets);
            if (end && end->closed) {
                pos = end->pos;
                continue;
            }
            jsonToTheEnd = end.has_value();
        }
        // A secret value is masked as far as it may run; what it covers is still read, as its
        // end is a guess (a quoted value may hold the start of the next JSON text).
        if (startsWord(text, pos)) {
            if (const auto value = secretValueAt(layer, pos, depth, budget)) {
                secrets.push_back(layer.origin(value->begin, value->end));
                pos = value->begin;
                continue;
            }
        }
        // Another form field's value: read decoded when it is encoded (it may hold JSON or a
        // form); a value that is JSON as it stands is read as such from its first character.
        if (c == '=') {
            const std::size_t begin = pos + 1;
            const std::size_t end = bareValueEnd(text, begin, false);
            const std::string_view value = text.substr(begin, end - begin);
            if (!value.empty() && value.front() != '{' && value.front() != '[' &&
                value.find_first_of("%+") != std::string_view::npos) {
                scanText(layer.formValue(begin, end), depth + 1, budget, secrets);
                pos = end;
                continue;
            }
        }
        ++pos;
    }
}

} // namespace

std::vector<TextSpan> SecretFinder::find(std::string_view line) {
    Spans secrets;
    Budget budget(line.size());
    try {
        scanText(TracedText(line), 0, budget, secrets);
    } catch (const Budget::Spent&) {
        return {TextSpan{0, line.size()}};
    }
    return secrets;
}

} // namespace platform
