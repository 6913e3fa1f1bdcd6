/*
 * Holds one forum topic as text fields plus two attachment members that are filled in different
 * ways. The JSON constructor hands the private key table to PXRecordRule for the strings, then
 * copies the raw "attachmentList" elements. The picture is not touched by that constructor and
 * arrives only through its setter. Attachment records can join the raw elements later through the
 * mutable list accessor, so readers of the list have to check which alternative an entry holds.
 */
#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"
#include "app/model/AttachmentDto.h"
#include "app/model/ForumRecord.h"

// The detail of one topic.
class PostDetial final : public ForumRecord {
public:
    // Leaves the strings and the list empty and the picture pointer null.
    PostDetial() = default;
    // Explicit, so a JSON value never turns into a topic record by accident in a call or an
    // assignment.
    explicit PostDetial(const nlohmann::json& dict);

    // An entry of the attachment list: a reply element as it stands, or an attachment record.
    using AttachmentEntry = std::variant<nlohmann::json, std::shared_ptr<AttachmentDto>>;

    // The elements of the reply's "attachmentList"; the parser appends records. Never absent.
    std::vector<AttachmentEntry>& attachmentList() { return m_attachmentList; }
    // Read-only view for const records; the overload above hands out the member itself, so changes
    // made through it alter this record directly.
    const std::vector<AttachmentEntry>& attachmentList() const { return m_attachmentList; }
    // The topic's picture, or nothing.
    const std::shared_ptr<AttachmentDto>& postAttachmentDto() const { return m_postAttachmentDto; }
    // Passing null clears the picture. The pointer is shared, so other holders of the same
    // AttachmentDto see changes made to it.
    void setPostAttachmentDto(std::shared_ptr<AttachmentDto> attachment) {
        m_postAttachmentDto = std::move(attachment);
    }

    // The string getters return references into the record: they are valid only while it lives,
    // and they show the new value after a setter call. The setters take their argument by value
    // and move it in, so a temporary is not copied. They store the text unchecked.
    const std::string& fid() const { return m_fid; }
    void setFid(std::string value) { m_fid = std::move(value); }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::string& status() const { return m_status; }
    void setStatus(std::string value) { m_status = std::move(value); }
    const std::string& nickName() const { return m_nickName; }
    void setNickName(std::string value) { m_nickName = std::move(value); }
    const std::string& forumName() const { return m_forumName; }
    void setForumName(std::string value) { m_forumName = std::move(value); }
    const std::string& tid() const { return m_tid; }
    void setTid(std::string value) { m_tid = std::move(value); }
    const std::string& author() const { return m_author; }
    void setAuthor(std::string value) { m_author = std::move(value); }
    const std::string& authorid() const { return m_authorid; }
    void setAuthorid(std::string value) { m_authorid = std::move(value); }
    const std::string& subject() const { return m_subject; }
    void setSubject(std::string value) { m_subject = std::move(value); }
    const std::string& createTime() const { return m_createTime; }
    void setCreateTime(std::string value) { m_createTime = std::move(value); }
    const std::string& attachment() const { return m_attachment; }
    void setAttachment(std::string value) { m_attachment = std::move(value); }
    const std::string& closed() const { return m_closed; }
    void setClosed(std::string value) { m_closed = std::move(value); }
    const std::string& authoraddress() const { return m_authoraddress; }
    void setAuthoraddress(std::string value) { m_authoraddress = std::move(value); }
    const std::string& authormobile() const { return m_authormobile; }
    void setAuthormobile(std::string value) { m_authormobile = std::move(value); }
    const std::string& atmsg() const { return m_atmsg; }
    void setAtmsg(std::string value) { m_atmsg = std::move(value); }
    const std::string& content() const { return m_content; }
    void setContent(std::string value) { m_content = std::move(value); }
    // Counts are kept as text, so they need converting before arithmetic or sorting: compared as
    // strings, "10" comes before "9".
    const std::string& views() const { return m_views; }
    void setViews(std::string value) { m_views = std::move(value); }
    const std::string& replies() const { return m_replies; }
    void setReplies(std::string value) { m_replies = std::move(value); }
    const std::string& lastposter() const { return m_lastposter; }
    void setLastposter(std::string value) { m_lastposter = std::move(value); }
    const std::string& lastpostdate() const { return m_lastpostdate; }
    void setLastpostdate(std::string value) { m_lastpostdate = std::move(value); }
    // Independent of attachmentList(): setting the ids neither adds nor removes list entries.
    const std::string& attachmentIds() const { return m_attachmentIds; }
    void setAttachmentIds(std::string value) { m_attachmentIds = std::move(value); }
    const std::string& gender() const { return m_gender; }
    void setGender(std::string value) { m_gender = std::move(value); }
    const std::string& birthday() const { return m_birthday; }
    void setBirthday(std::string value) { m_birthday = std::move(value); }
    const std::string& userType() const { return m_userType; }
    void setUserType(std::string value) { m_userType = std::move(value); }
    const std::string& credits() const { return m_credits; }
    void setCredits(std::string value) { m_credits = std::move(value); }
    const std::string& pic() const { return m_pic; }
    void setPic(std::string value) { m_pic = std::move(value); }

private:
    // Pairs JSON keys with members of this class. It is a static member, so it may name the
    // private strings and needs no instance. A new string field needs a member here and a row in
    // the table; without the row the JSON constructor does not pass it on for filling.
    static std::span<const PXRecordField<PostDetial>> fields();

    std::string m_fid;
    std::string m_name;
    std::string m_status;
    std::string m_nickName;
    std::string m_forumName;
    std::string m_tid;
    std::string m_author;
    std::string m_authorid;
    std::string m_subject;
    std::string m_createTime;
    std::string m_attachment;
    std::string m_closed;
    std::string m_authoraddress;
    std::string m_authormobile;
    std::string m_atmsg;
    std::string m_content;
    std::string m_views;
    std::string m_replies;
    std::string m_lastposter;
    std::string m_lastpostdate;
    std::string m_attachmentIds;
    std::string m_gender;
    std::string m_birthday;
    std::string m_userType;
    std::string m_credits;
    std::string m_pic;
    // Entries made by the JSON constructor hold the nlohmann::json alternative; the shared_ptr
    // alternative appears only when a caller adds it.
    std::vector<AttachmentEntry> m_attachmentList;
    // Null until setPostAttachmentDto() is called with a record, even after construction from
    // JSON.
    std::shared_ptr<AttachmentDto> m_postAttachmentDto;
};
