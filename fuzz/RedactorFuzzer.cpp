// The log redactor against log lines made from the fuzzer's bytes as the app writes them: a text,
// then a JSON text or a form, whose values may hold another JSON text or form, each encoded as its
// place needs (escaped in a JSON string, percent-encoded in a form value). The values of the
// secret keys, and only they, hold the letter 'Q': no 'Q' may survive redact(). The raw bytes are
// redacted too, for the sanitizers.
#include "platform/Redactor.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr char kMarker = 'Q';
constexpr int kDeepest = 3;

constexpr std::array<std::string_view, 11> kSecretKeys = {
    "passwd",    "password", "oldpasswd", "newpasswd", "newPwd", "authCode", "iPlanetDirectoryPro",
    "cookiesID", "pwd",      "oldPwd",    "bankpass"};

// What texts are made of: characters that mean something to a form or to JSON, blanks, Chinese,
// and pieces that look like keys and separators.
constexpr std::array<std::string_view, 40> kPieces = {
    "a",  "b",   "z",      "A",      "7",    "0",     " ",   "\t",   "\n",    "\"",
    "\\", "&",   "=",      "%",      "+",    ",",     ":",   "{",    "}",     "[",
    "]",  "^",   "~",      "/",      "?",    "#",     ";",   "'",    "-",     "_",
    "中", "pwd", "passwd", "newPwd", "pwd=", "\":\"", "%22", "\\\"", "&pwd=", "l^Pwd= "};

class LineMaker final {
public:
    explicit LineMaker(FuzzedDataProvider& in) : m_in(in) {}

    std::string line() {
        std::string out = text(false);
        out += ' ';
        out += m_in.ConsumeBool() ? json(0) : form(0);
        return out;
    }

private:
    // A text without the marker; a secret one starts and ends with it and holds it inside too.
    std::string text(bool secret) {
        std::string out = secret ? std::string(1, kMarker) : std::string();
        const int pieces = m_in.ConsumeIntegralInRange(0, 12);
        for (int i = 0; i < pieces; ++i) {
            out += kPieces[m_in.ConsumeIntegralInRange<std::size_t>(0, kPieces.size() - 1)];
            if (secret && m_in.ConsumeBool())
                out += kMarker;
        }
        if (secret)
            out += kMarker;
        return out;
    }

    // A JSON key, or a form field's name: a secret key in any case, or another name.
    std::pair<std::string, bool> name() {
        if (m_in.ConsumeBool()) {
            std::string key(kSecretKeys[m_in.ConsumeIntegralInRange<std::size_t>(0, 10)]);
            for (char& c : key)
                if (m_in.ConsumeBool())
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return {key, true};
        }
        static constexpr std::array<std::string_view, 6> kNames = {
            "account", "requestBody", "uploadParam", "items", "msg", "userId"};
        return {std::string(kNames[m_in.ConsumeIntegralInRange<std::size_t>(0, 5)]), false};
    }

    // Another JSON text or form, as text.
    std::string nested(int depth) { return m_in.ConsumeBool() ? json(depth + 1) : form(depth + 1); }

    std::string jsonString(const std::string& value, bool escapeLetters) {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string out = "\"";
        for (const char ch : value) {
            const auto c = static_cast<unsigned char>(ch);
            if (ch == '"' || ch == '\\') {
                out += '\\';
                out += ch;
            } else if (c < 0x20 ||
                       (escapeLetters && std::isalpha(c) && ch != kMarker && m_in.ConsumeBool())) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
            } else {
                out += ch;
            }
        }
        return out + "\"";
    }

    std::string jsonValue(int depth, bool secret) {
        switch (m_in.ConsumeIntegralInRange(0, depth < kDeepest ? 5 : 2)) {
        case 0:
            return jsonString(text(secret), false);
        case 1:
            return secret ? jsonString(text(true), false)
                          : std::to_string(m_in.ConsumeIntegral<int>());
        case 2:
            return secret ? jsonString(text(true), false)
                          : std::string(m_in.ConsumeBool() ? "true" : "null");
        case 3:
            // A secret JSON text or form in a string holds the marker throughout.
            return secret ? jsonString(text(true), false) : jsonString(nested(depth), false);
        case 4:
            return secret ? secretContainer(depth) : json(depth + 1);
        default:
            return secret ? secretContainer(depth) : json(depth + 1);
        }
    }

    // An object or array every string of which is secret.
    std::string secretContainer(int depth) {
        const bool object = m_in.ConsumeBool();
        std::string out = object ? "{" : "[";
        const int count = m_in.ConsumeIntegralInRange(0, 3);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                out += ',';
            if (object)
                out += jsonString(name().first, true) + ":";
            out += jsonValue(depth + 1, true);
        }
        return out + (object ? "}" : "]");
    }

    std::string json(int depth) {
        const bool object = depth >= kDeepest || m_in.ConsumeBool();
        std::string out = object ? "{" : "[";
        const int count = m_in.ConsumeIntegralInRange(0, 4);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                out += m_in.ConsumeBool() ? ", " : ",";
            bool secret = false;
            if (object) {
                const auto [key, isSecret] = name();
                secret = isSecret;
                out += jsonString(key, true) + (m_in.ConsumeBool() ? " : " : ":");
            }
            out += jsonValue(depth, secret);
        }
        return out + (object ? "}" : "]");
    }

    std::string percentEncoded(const std::string& value) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string out;
        for (const char ch : value) {
            const auto c = static_cast<unsigned char>(ch);
            if (std::isalnum(c) || ch == '-' || ch == '.' || ch == '_' || ch == '~' || ch == '*') {
                out += ch;
            } else if (ch == ' ' && m_in.ConsumeBool()) {
                out += '+';
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += m_in.ConsumeBool() ? kHex[c & 15]
                                          : static_cast<char>(std::tolower(kHex[c & 15]));
            }
        }
        return out;
    }

    std::string form(int depth) {
        std::string out;
        const int count = m_in.ConsumeIntegralInRange(1, 4);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                out += '&';
            const auto [key, secret] = name();
            // A secret key's name may come percent-encoded whole.
            if (secret && m_in.ConsumeBool()) {
                for (const char c : key) {
                    char escape[4];
                    std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
                    out += escape;
                }
            } else {
                out += key;
            }
            out += '=';
            const int kind = m_in.ConsumeIntegralInRange(0, depth < kDeepest ? 2 : 0);
            if (kind == 0)
                out += percentEncoded(text(secret));
            else if (kind == 1)
                out += percentEncoded(secret ? text(true) : nested(depth));
            else
                out += secret ? secretContainer(depth) : json(depth + 1); // JSON as it stands
        }
        return out;
    }

    FuzzedDataProvider& m_in;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::Redactor redactor;
    redactor.redact(std::string_view(reinterpret_cast<const char*>(data), size));

    FuzzedDataProvider in(data, size);
    const std::string line = LineMaker(in).line();
    const std::string redacted = redactor.redact(line);
    if (redacted.find(kMarker) != std::string::npos) {
        std::fprintf(stderr, "a secret survived:\n  line:     %s\n  redacted: %s\n", line.c_str(),
                     redacted.c_str());
        std::abort();
    }
    return 0;
}
