#pragma once

#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Masks secrets in log text: the values of the secret keys in form fields ("k=v&..."), in JSON
// texts (also JSON escaped inside JSON, or URL-encoded inside a form field), and every value a
// caller marked secret, in its plain, URL-encoded and JSON-escaped spellings.
class Redactor final {
public:
    static constexpr std::string_view kMask = "***";

    std::string redact(std::string_view text) const;
    void markSecret(const std::string& value);
    void forgetSecret(const std::string& value);

private:
    mutable std::mutex m_mutex;
    std::set<std::string> m_secrets;
};

} // namespace platform
