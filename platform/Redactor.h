#pragma once

#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Masks secrets in log text: the values of the secret keys wherever they stand. JSON texts are
// read as JSON and form fields ("k=v&...") as forms, also one inside the other (the text of a
// JSON string, a form value decoded), so that a value ends where its own text ends. Every value a
// caller marked secret is masked too, in its plain, URL-encoded and JSON-escaped spellings.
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
