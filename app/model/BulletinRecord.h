/*
 * Gives bulletin rows and bulletin details one common set of fields, so that both are filled from
 * JSON in the same way. A derived class passes its JSON object to the protected constructor, which
 * fills the strings by the table of fields() and then builds the attachment. Getters and setters
 * are public and so become part of each derived class.
 */
#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"
#include "app/model/Attachment.h"

// The fields of a news item or notice, shared by its list row and its detail.
class BulletinRecord {
protected:
    // Protected constructors let derived classes build this part but keep it from being created
    // alone.
    BulletinRecord() = default;
    explicit BulletinRecord(const nlohmann::json& dict);
    // Not virtual, and protected so that outside code cannot delete a derived object through a
    // BulletinRecord pointer. Declaring it also means no move operations are generated: moving
    // this part copies its strings.
    ~BulletinRecord() = default;

public:
    // The attached picture or file, or nothing.
    const std::shared_ptr<Attachment>& attachment() const { return m_attachment; }
    // Accepts null, which clears the attachment. attachmentId keeps its old text, so set both when
    // they must agree.
    void setAttachment(std::shared_ptr<Attachment> attachment) {
        m_attachment = std::move(attachment);
    }

    const std::string& attachmentId() const { return m_attachmentId; }
    void setAttachmentId(std::string value) { m_attachmentId = std::move(value); }
    const std::string& bulletinId() const { return m_bulletinId; }
    void setBulletinId(std::string value) { m_bulletinId = std::move(value); }
    const std::string& bulletinTypeId() const { return m_bulletinTypeId; }
    void setBulletinTypeId(std::string value) { m_bulletinTypeId = std::move(value); }
    const std::string& content() const { return m_content; }
    void setContent(std::string value) { m_content = std::move(value); }
    // Kept as text; convert before counting with it.
    const std::string& count() const { return m_count; }
    void setCount(std::string value) { m_count = std::move(value); }
    const std::string& isTop() const { return m_isTop; }
    void setIsTop(std::string value) { m_isTop = std::move(value); }
    const std::string& newsUrl() const { return m_newsUrl; }
    void setNewsUrl(std::string value) { m_newsUrl = std::move(value); }
    const std::string& place() const { return m_place; }
    void setPlace(std::string value) { m_place = std::move(value); }
    const std::string& promulgator() const { return m_promulgator; }
    void setPromulgator(std::string value) { m_promulgator = std::move(value); }
    const std::string& targetTime() const { return m_targetTime; }
    void setTargetTime(std::string value) { m_targetTime = std::move(value); }
    const std::string& title() const { return m_title; }
    void setTitle(std::string value) { m_title = std::move(value); }
    const std::string& type() const { return m_type; }
    void setType(std::string value) { m_type = std::move(value); }
    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }

private:
    static std::span<const PXRecordField<BulletinRecord>> fields();

    std::string m_attachmentId;
    std::string m_bulletinId;
    std::string m_bulletinTypeId;
    std::string m_content;
    std::string m_count;
    std::string m_isTop;
    std::string m_newsUrl;
    std::string m_place;
    std::string m_promulgator;
    std::string m_targetTime;
    std::string m_title;
    std::string m_type;
    std::string m_userId;
    // Shared ownership: copies of a record point to the same Attachment, so a change made through
    // one is seen through the other.
    std::shared_ptr<Attachment> m_attachment;
};
