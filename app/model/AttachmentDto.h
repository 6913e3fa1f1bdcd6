/*
 * Holds one forum attachment as text. The JSON constructor hands the object to ForumRecord and
 * then fills the strings declared here through the table from fields(). From then on the object is
 * a plain store: getters read a member, setters replace it without checking the text or touching
 * another member.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"
#include "app/model/ForumRecord.h"

// A picture attached to a topic.
class AttachmentDto final : public ForumRecord {
public:
    // Leaves the strings declared here empty until a setter is called.
    AttachmentDto() = default;
    // explicit keeps a json value from turning silently into an attachment where one is expected.
    explicit AttachmentDto(const nlohmann::json& dict);

    // The getters return a reference into this object, so take a copy if the text must outlive it
    // or a later setter call.
    const std::string& fid() const { return m_fid; }
    void setFid(std::string value) { m_fid = std::move(value); }
    const std::string& status() const { return m_status; }
    void setStatus(std::string value) { m_status = std::move(value); }
    const std::string& dateline() const { return m_dateline; }
    void setDateline(std::string value) { m_dateline = std::move(value); }
    const std::string& tid() const { return m_tid; }
    void setTid(std::string value) { m_tid = std::move(value); }
    const std::string& pid() const { return m_pid; }
    void setPid(std::string value) { m_pid = std::move(value); }
    const std::string& attachment() const { return m_attachment; }
    void setAttachment(std::string value) { m_attachment = std::move(value); }
    const std::string& aid() const { return m_aid; }
    void setAid(std::string value) { m_aid = std::move(value); }
    const std::string& userid() const { return m_userid; }
    void setUserid(std::string value) { m_userid = std::move(value); }
    const std::string& filename() const { return m_filename; }
    void setFilename(std::string value) { m_filename = std::move(value); }
    // The size stays text. Convert it before comparing: as strings, "900" sorts after "1000".
    const std::string& filesize() const { return m_filesize; }
    void setFilesize(std::string value) { m_filesize = std::move(value); }
    const std::string& attachmentShort() const { return m_attachmentShort; }
    void setAttachmentShort(std::string value) { m_attachmentShort = std::move(value); }
    const std::string& remote() const { return m_remote; }
    void setRemote(std::string value) { m_remote = std::move(value); }
    const std::string& isimage() const { return m_isimage; }
    void setIsimage(std::string value) { m_isimage = std::move(value); }
    const std::string& ddescription() const { return m_ddescription; }
    void setDdescription(std::string value) { m_ddescription = std::move(value); }

private:
    // Private because the constructor alone uses it. A new JSON field needs a row in this table as
    // well as a member.
    static std::span<const PXRecordField<AttachmentDto>> fields();

    std::string m_fid;
    std::string m_status;
    std::string m_dateline;
    std::string m_tid;
    std::string m_pid;
    std::string m_attachment;
    std::string m_aid;
    std::string m_userid;
    std::string m_filename;
    std::string m_filesize;
    std::string m_attachmentShort;
    std::string m_remote;
    std::string m_isimage;
    std::string m_ddescription;
};
