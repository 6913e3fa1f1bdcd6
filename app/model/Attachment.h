/*
 * Describes an attachment as text: its id, its URL and its type. It holds no file data and loads
 * nothing.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// A picture or file attached to a news item.
class Attachment final {
public:
    // Leaves the strings empty, the URL included.
    Attachment() = default;
    explicit Attachment(const nlohmann::json& dict);

    const std::string& attachmentId() const { return m_attachmentId; }
    void setAttachmentId(std::string value) { m_attachmentId = std::move(value); }
    const std::string& url() const { return m_url; }
    void setUrl(std::string value) { m_url = std::move(value); }
    // The type and its name are separate fields; setting one does not update the other.
    const std::string& attachment_type() const { return m_attachment_type; }
    void setAttachment_type(std::string value) { m_attachment_type = std::move(value); }
    const std::string& attachment_type_name() const { return m_attachment_type_name; }
    void setAttachment_type_name(std::string value) { m_attachment_type_name = std::move(value); }

private:
    // Pairs JSON keys with the members below, so renaming a member leaves the key alone.
    static std::span<const PXRecordField<Attachment>> fields();

    std::string m_attachmentId;
    std::string m_url;
    std::string m_attachment_type;
    std::string m_attachment_type_name;
};
