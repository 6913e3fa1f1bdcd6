/*
 * Holds an association's data as text and is the base of AlumnusDetial, which adds no fields.
 * Values come from the JSON constructor or the setters, and are kept as given.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// An alumni association of the association list.
class Alumnus {
public:
    // Needed by the default constructor of the derived class as well.
    Alumnus() = default;
    // Also run by AlumnusDetial to read its JSON, so a change here affects both the list and the
    // detail.
    explicit Alumnus(const nlohmann::json& dict);

    const std::string& alumniId() const { return m_alumniId; }
    void setAlumniId(std::string value) { m_alumniId = std::move(value); }
    // Separate from alumniId; setting one leaves the other as it is.
    const std::string& groupId() const { return m_groupId; }
    void setGroupId(std::string value) { m_groupId = std::move(value); }
    const std::string& alumniName() const { return m_alumniName; }
    void setAlumniName(std::string value) { m_alumniName = std::move(value); }
    const std::string& introduction() const { return m_introduction; }
    void setIntroduction(std::string value) { m_introduction = std::move(value); }
    const std::string& createrId() const { return m_createrId; }
    void setCreaterId(std::string value) { m_createrId = std::move(value); }
    const std::string& createrName() const { return m_createrName; }
    void setCreaterName(std::string value) { m_createrName = std::move(value); }
    const std::string& createTime() const { return m_createTime; }
    void setCreateTime(std::string value) { m_createTime = std::move(value); }
    const std::string& attachmentId() const { return m_attachmentId; }
    void setAttachmentId(std::string value) { m_attachmentId = std::move(value); }
    const std::string& head() const { return m_head; }
    void setHead(std::string value) { m_head = std::move(value); }
    // A number kept as text: convert it before comparing, since as strings "9" sorts after "10".
    const std::string& personNum() const { return m_personNum; }
    void setPersonNum(std::string value) { m_personNum = std::move(value); }

private:
    // Static and not virtual, so the base constructor uses this table for derived objects too; a
    // derived class with more fields has to fill them itself.
    static std::span<const PXRecordField<Alumnus>> fields();

    std::string m_alumniId;
    std::string m_groupId;
    std::string m_alumniName;
    std::string m_introduction;
    std::string m_createrId;
    std::string m_createrName;
    std::string m_createTime;
    std::string m_attachmentId;
    std::string m_head;
    std::string m_personNum;
};
