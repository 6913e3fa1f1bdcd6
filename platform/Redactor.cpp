#include "platform/Redactor.h"

#include "platform/SecretFinder.h"
#include "platform/UrlEscape.h"

#include <algorithm>

namespace platform {
namespace {

// The line with each span replaced by the mask; overlapping or touching spans take one mask.
std::string masked(std::string_view line, std::vector<TextSpan> spans) {
    std::sort(spans.begin(), spans.end(),
              [](const TextSpan& a, const TextSpan& b) { return a.begin < b.begin; });
    std::string out;
    out.reserve(line.size());
    std::size_t copied = 0;
    bool any = false;
    for (const TextSpan& span : spans) {
        if (any && span.begin <= copied) {
            copied = std::max(copied, span.end);
            continue;
        }
        out.append(line.substr(copied, span.begin - copied));
        out.append(Redactor::kMask);
        copied = span.end;
        any = true;
    }
    out.append(line.substr(copied));
    return out;
}

std::string percentEncoded(std::string_view value, bool spaceAsPlus) {
    if (!spaceAsPlus)
        return percentEscaped(value, "-._~");
    // Blanks are kept, then each becomes '+': no other blank is left in the text.
    std::string out = percentEscaped(value, "-._~ ");
    std::replace(out.begin(), out.end(), ' ', '+');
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
    std::string out = masked(text, SecretFinder::find(text));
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
