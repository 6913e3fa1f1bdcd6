/*
 * Encodes form fields once, in the constructor, into a body and the Content-Type that describes
 * it. One file field switches the whole form to multipart; otherwise it is URL-encoded. For
 * multipart the boundary is settled before the body is built, since the header and each part must
 * carry the same one.
 */
#include "platform/HttpForm.h"

#include "platform/UrlEscape.h"

#include <algorithm>
#include <random>

namespace platform {
namespace {
constexpr char kHex[] = "0123456789ABCDEF";

std::string randomBoundary() {
    // One generator per thread, seeded on first use, needs no lock.
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    std::string boundary = "----ilanyiFormBoundary";
    for (int i = 0; i < 24; ++i)
        boundary += kHex[rng() % 16];
    return boundary;
}

// A header parameter value between quotes: quotes and line breaks escaped as in browsers.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out + "\"";
}

// Content types come from callers; a line break would start a header of its own.
std::string singleLine(const std::string& text) {
    std::string out = text;
    out.erase(std::remove_if(out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }),
              out.end());
    return out;
}
} // namespace

HttpForm::HttpForm(const std::vector<FormField>& fields) {
    m_multipart =
        std::any_of(fields.begin(), fields.end(), [](const FormField& f) { return f.isFile; });
    if (m_multipart)
        encodeMultipart(fields);
    else
        encodeUrlEncoded(fields);
}

std::string HttpForm::encodeComponent(const std::string& text) {
    return percentEscaped(text, "-_.~");
}

// Fields a = "x y" and b = "1&2" give a=x%20y&b=1%262; a space becomes %20, not a plus sign.
void HttpForm::encodeUrlEncoded(const std::vector<FormField>& fields) {
    m_contentType = "application/x-www-form-urlencoded; charset=utf-8";
    for (const auto& field : fields) {
        // Each field adds at least its equals sign, so an empty body means this is the first.
        if (!m_body.empty())
            m_body += '&';
        m_body += encodeComponent(field.name) + '=' + encodeComponent(field.value);
    }
}

void HttpForm::encodeMultipart(const std::vector<FormField>& fields) {
    std::string boundary = randomBoundary();
    // the boundary must occur in no value
    while (std::any_of(fields.begin(), fields.end(), [&](const FormField& f) {
        return f.value.find(boundary) != std::string::npos;
    }))
        boundary = randomBoundary();
    m_contentType = "multipart/form-data; boundary=" + boundary;
    for (const auto& field : fields) {
        m_body += "--" + boundary + "\r\n";
        m_body += "Content-Disposition: form-data; name=" + quoted(field.name);
        if (field.isFile) {
            m_body += "; filename=" + quoted(field.fileName) + "\r\n";
            const std::string type =
                field.contentType.empty() ? "application/octet-stream" : field.contentType;
            m_body += "Content-Type: " + singleLine(type) + "\r\n";
        } else {
            m_body += "\r\n";
        }
        // The empty line ends the part's headers; the line break after the value belongs to the
        // next boundary line, not to the value.
        m_body += "\r\n" + field.value + "\r\n";
    }
    // The two dashes after the boundary mark it as the last.
    m_body += "--" + boundary + "--\r\n";
}

} // namespace platform
