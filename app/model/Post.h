/*
 * Represents a topic as strings on top of what ForumRecord holds. It is filled from JSON at
 * construction or through the setters, and read through getters that lend references. Comments
 * form a separate branch, PostCommentRecord, under the same base: names such as fid, tid and
 * author occur in both, but they are separate members, so a change to a topic does not reach its
 * comments.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"
#include "app/model/ForumRecord.h"

// A topic of a club's topic list.
class Post final : public ForumRecord {
public:
    // Default-constructs the ForumRecord part too, and leaves the strings declared here empty.
    Post() = default;
    // Explicit, so JSON is not converted to a topic unasked. The strings keep their own text, and
    // dict can go away afterwards.
    explicit Post(const nlohmann::json& dict);

    const std::string& fid() const { return m_fid; }
    void setFid(std::string value) { m_fid = std::move(value); }
    const std::string& status() const { return m_status; }
    void setStatus(std::string value) { m_status = std::move(value); }
    const std::string& sort() const { return m_sort; }
    void setSort(std::string value) { m_sort = std::move(value); }
    const std::string& forumName() const { return m_forumName; }
    void setForumName(std::string value) { m_forumName = std::move(value); }
    const std::string& tid() const { return m_tid; }
    void setTid(std::string value) { m_tid = std::move(value); }
    // Stored apart from authorid: replacing the name does not change the id, so code that switches
    // the author has to set both.
    const std::string& author() const { return m_author; }
    void setAuthor(std::string value) { m_author = std::move(value); }
    const std::string& authorid() const { return m_authorid; }
    void setAuthorid(std::string value) { m_authorid = std::move(value); }
    // Held side by side with originalSubject. Calling setSubject does not save the old text there;
    // the original changes through its own setter.
    const std::string& subject() const { return m_subject; }
    void setSubject(std::string value) { m_subject = std::move(value); }
    const std::string& originalSubject() const { return m_originalSubject; }
    void setOriginalSubject(std::string value) { m_originalSubject = std::move(value); }
    const std::string& createTime() const { return m_createTime; }
    void setCreateTime(std::string value) { m_createTime = std::move(value); }
    // One of three separate strings about attachments, with attachmentDtos and attachmentIds. None
    // is derived from another, so an update to one has to be carried over by the caller.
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
    const std::string& sensitive() const { return m_sensitive; }
    void setSensitive(std::string value) { m_sensitive = std::move(value); }
    // Held as a single string, so code that wants the separate attachments must parse it first.
    const std::string& attachmentDtos() const { return m_attachmentDtos; }
    void setAttachmentDtos(std::string value) { m_attachmentDtos = std::move(value); }
    // As with the subject, originalContent is a second, independent string that setContent leaves
    // alone.
    const std::string& content() const { return m_content; }
    void setContent(std::string value) { m_content = std::move(value); }
    const std::string& originalContent() const { return m_originalContent; }
    void setOriginalContent(std::string value) { m_originalContent = std::move(value); }
    // A count in text form. To raise "99" by one, convert it to 99, add, and store "100"; the
    // class has no arithmetic of its own. The same goes for replies.
    const std::string& views() const { return m_views; }
    void setViews(std::string value) { m_views = std::move(value); }
    const std::string& replies() const { return m_replies; }
    void setReplies(std::string value) { m_replies = std::move(value); }
    const std::string& lastposter() const { return m_lastposter; }
    void setLastposter(std::string value) { m_lastposter = std::move(value); }
    const std::string& lastpostdate() const { return m_lastpostdate; }
    void setLastpostdate(std::string value) { m_lastpostdate = std::move(value); }
    const std::string& attachmentIds() const { return m_attachmentIds; }
    void setAttachmentIds(std::string value) { m_attachmentIds = std::move(value); }
    const std::string& lid() const { return m_lid; }
    void setLid(std::string value) { m_lid = std::move(value); }
    const std::string& attr() const { return m_attr; }
    void setAttr(std::string value) { m_attr = std::move(value); }
    // Text rather than a bool, so a caller has to compare it with the expected value instead of
    // using it as a condition.
    const std::string& isTop() const { return m_isTop; }
    void setIsTop(std::string value) { m_isTop = std::move(value); }
    const std::string& fromType() const { return m_fromType; }
    void setFromType(std::string value) { m_fromType = std::move(value); }

private:
    // The other record classes have a function of the same name. It is static and not virtual, so
    // the call in Post's constructor is bound at compile time to this table.
    static std::span<const PXRecordField<Post>> fields();

    // These members are constructed after the ForumRecord part, which is why they are filled in
    // Post's constructor body and not by the base.
    std::string m_fid;
    std::string m_status;
    std::string m_sort;
    std::string m_forumName;
    std::string m_tid;
    std::string m_author;
    std::string m_authorid;
    std::string m_subject;
    std::string m_originalSubject;
    std::string m_createTime;
    std::string m_attachment;
    std::string m_closed;
    std::string m_authoraddress;
    std::string m_authormobile;
    std::string m_atmsg;
    std::string m_sensitive;
    std::string m_attachmentDtos;
    std::string m_content;
    std::string m_originalContent;
    std::string m_views;
    std::string m_replies;
    std::string m_lastposter;
    std::string m_lastpostdate;
    std::string m_attachmentIds;
    std::string m_lid;
    std::string m_attr;
    std::string m_isTop;
    std::string m_fromType;
};
