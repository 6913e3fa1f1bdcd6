#pragma once

#include "platform/HttpClient.h"

#include <string>
#include <vector>

namespace platform {

// The body of a form POST: URL-encoded in UTF-8, or multipart form data when any field is a file.
class HttpForm final {
public:
    explicit HttpForm(const std::vector<FormField>& fields);

    const std::string& contentType() const { return m_contentType; }
    const std::string& body() const { return m_body; }
    bool isMultipart() const { return m_multipart; }

    // Percent-escapes everything but unreserved characters (A-Z a-z 0-9 - _ . ~).
    static std::string encodeComponent(const std::string& text);

private:
    void encodeUrlEncoded(const std::vector<FormField>& fields);
    void encodeMultipart(const std::vector<FormField>& fields);

    bool m_multipart = false;
    std::string m_contentType;
    std::string m_body;
};

} // namespace platform
