/*
 * Gives a comment and a nested reply one common set of string fields, so code can read either
 * through the same getters. It serves purely as a base: PostComment and PostChildComment construct
 * it, from JSON or empty, and add their own form of "children". The values are independent
 * strings, and setting one does not refresh another.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"
#include "app/model/ForumRecord.h"

// The fields of a comment, shared by a comment and a reply nested in one.
class PostCommentRecord : public ForumRecord {
protected:
    // Protected, so a bare PostCommentRecord cannot be created by outside code; it exists as part
    // of a derived object.
    PostCommentRecord() = default;
    explicit PostCommentRecord(const nlohmann::json& dict);
    // Protected and not virtual, so outside code cannot delete a comment through a
    // PostCommentRecord pointer, which would skip the derived members. If it were public, such a
    // delete would compile. A shared_ptr converted from a derived one still works, as it keeps the
    // deleter of the original type.
    ~PostCommentRecord() = default;

public:
    const std::string& fid() const { return m_fid; }
    void setFid(std::string value) { m_fid = std::move(value); }
    const std::string& status() const { return m_status; }
    void setStatus(std::string value) { m_status = std::move(value); }
    const std::string& dateline() const { return m_dateline; }
    void setDateline(std::string value) { m_dateline = std::move(value); }
    const std::string& nickName() const { return m_nickName; }
    void setNickName(std::string value) { m_nickName = std::move(value); }
    const std::string& tid() const { return m_tid; }
    void setTid(std::string value) { m_tid = std::move(value); }
    // pid and ppid are loaded from separate keys, and neither is worked out from the other.
    const std::string& pid() const { return m_pid; }
    void setPid(std::string value) { m_pid = std::move(value); }
    const std::string& ppid() const { return m_ppid; }
    void setPpid(std::string value) { m_ppid = std::move(value); }
    const std::string& author() const { return m_author; }
    void setAuthor(std::string value) { m_author = std::move(value); }
    const std::string& authorid() const { return m_authorid; }
    void setAuthorid(std::string value) { m_authorid = std::move(value); }
    // setSubject leaves originalSubject untouched, so the two can differ after an edit.
    const std::string& subject() const { return m_subject; }
    void setSubject(std::string value) { m_subject = std::move(value); }
    const std::string& originalSubject() const { return m_originalSubject; }
    void setOriginalSubject(std::string value) { m_originalSubject = std::move(value); }
    const std::string& attachment() const { return m_attachment; }
    void setAttachment(std::string value) { m_attachment = std::move(value); }
    const std::string& authoraddress() const { return m_authoraddress; }
    void setAuthoraddress(std::string value) { m_authoraddress = std::move(value); }
    const std::string& authormobile() const { return m_authormobile; }
    void setAuthormobile(std::string value) { m_authormobile = std::move(value); }
    const std::string& atmsg() const { return m_atmsg; }
    void setAtmsg(std::string value) { m_atmsg = std::move(value); }
    const std::string& sensitive() const { return m_sensitive; }
    void setSensitive(std::string value) { m_sensitive = std::move(value); }
    const std::string& attachmentDtos() const { return m_attachmentDtos; }
    void setAttachmentDtos(std::string value) { m_attachmentDtos = std::move(value); }
    const std::string& fromType() const { return m_fromType; }
    void setFromType(std::string value) { m_fromType = std::move(value); }
    const std::string& pic() const { return m_pic; }
    void setPic(std::string value) { m_pic = std::move(value); }
    // Paired with originalMessage in the same way: rewriting this text keeps the other one
    // readable, provided it was loaded or set before.
    const std::string& message() const { return m_message; }
    void setMessage(std::string value) { m_message = std::move(value); }
    const std::string& originalMessage() const { return m_originalMessage; }
    void setOriginalMessage(std::string value) { m_originalMessage = std::move(value); }
    // A count given as text and not kept in step with the stored replies. If it holds "2" and a
    // record is appended to the children() of a PostComment, it still reads "2" until
    // setChildrenNum is called.
    const std::string& childrenNum() const { return m_childrenNum; }
    void setChildrenNum(std::string value) { m_childrenNum = std::move(value); }
    // Stored next to authorid, so the two ids can be compared as strings without having the
    // topic's Post at hand.
    const std::string& topicAuthorid() const { return m_topicAuthorid; }
    void setTopicAuthorid(std::string value) { m_topicAuthorid = std::move(value); }
    // Sorting by this string puts "10" before "2"; convert to numbers first if numeric order
    // matters.
    const std::string& floor() const { return m_floor; }
    void setFloor(std::string value) { m_floor = std::move(value); }
    // A separate value from status, with its own key; setting one does not affect the other.
    const std::string& topicStatus() const { return m_topicStatus; }
    void setTopicStatus(std::string value) { m_topicStatus = std::move(value); }
    const std::string& pubAuthor() const { return m_pubAuthor; }
    void setPubAuthor(std::string value) { m_pubAuthor = std::move(value); }
    const std::string& pubContent() const { return m_pubContent; }
    void setPubContent(std::string value) { m_pubContent = std::move(value); }

private:
    // Private, so derived classes cannot reach or extend this table. PostChildComment declares a
    // fields() of its own for its extra key, and this one is applied by the base constructor.
    static std::span<const PXRecordField<PostCommentRecord>> fields();

    // Private to this class: the derived classes, too, go through the getters and setters, so a
    // change of storage here stays local.
    std::string m_fid;
    std::string m_status;
    std::string m_dateline;
    std::string m_nickName;
    std::string m_tid;
    std::string m_pid;
    std::string m_ppid;
    std::string m_author;
    std::string m_authorid;
    std::string m_subject;
    std::string m_originalSubject;
    std::string m_attachment;
    std::string m_authoraddress;
    std::string m_authormobile;
    std::string m_atmsg;
    std::string m_sensitive;
    std::string m_attachmentDtos;
    std::string m_fromType;
    std::string m_pic;
    std::string m_message;
    std::string m_originalMessage;
    std::string m_childrenNum;
    std::string m_topicAuthorid;
    std::string m_floor;
    std::string m_topicStatus;
    std::string m_pubAuthor;
    std::string m_pubContent;
};
