/*
 * Declares one node of a department tree that also serves as a table row. A node is built from
 * JSON or filled through its setters, and it shares ownership of its sub-departments and contact
 * details with whoever else holds them. The row height comes from the base class and is set by
 * countHeight().
 */
#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"
#include "PXLibrary/PXTableBean.h"
#include "app/model/DepPageDetail.h"

// A department of the yellow book with its sub-departments: a list row 44 points high.
class DepPage final : public PXTableBean {
public:
    DepPage() = default;
    // Leave depth at 0 for a root department. It counts towards the nesting limit, so a start at
    // 30 would leave room for only two levels of children.
    explicit DepPage(const nlohmann::json& dict, int depth = 0);

    // Neither constructor here calls this, so call it before relying on the row height.
    void countHeight() override;

    // Sub-departments; those nested deeper than a fixed limit are left out.
    const std::vector<std::shared_ptr<DepPage>>& children() const { return m_children; }
    // Replaces the whole list. The depth limit applies while reading JSON, not here.
    void setChildren(std::vector<std::shared_ptr<DepPage>> children) {
        m_children = std::move(children);
    }
    // Contact details, or nothing.
    const std::shared_ptr<DepPageDetail>& details() const { return m_details; }
    // A null pointer clears the details, so readers must check details() before using it.
    void setDetails(std::shared_ptr<DepPageDetail> details) { m_details = std::move(details); }

    const std::string& departmentId() const { return m_departmentId; }
    void setDepartmentId(std::string value) { m_departmentId = std::move(value); }
    const std::string& depDesc() const { return m_depDesc; }
    void setDepDesc(std::string value) { m_depDesc = std::move(value); }
    const std::string& depDetailsId() const { return m_depDetailsId; }
    void setDepDetailsId(std::string value) { m_depDetailsId = std::move(value); }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::string& parentId() const { return m_parentId; }
    void setParentId(std::string value) { m_parentId = std::move(value); }
    const std::string& schoolId() const { return m_schoolId; }
    void setSchoolId(std::string value) { m_schoolId = std::move(value); }
    const std::string& search() const { return m_search; }
    void setSearch(std::string value) { m_search = std::move(value); }
    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }

private:
    // Pairs JSON keys with text members. A new text member needs a row in this table, or the
    // constructor will not fill it.
    static std::span<const PXRecordField<DepPage>> fields();

    std::string m_departmentId;
    std::string m_depDesc;
    std::string m_depDetailsId;
    std::string m_name;
    std::string m_parentId;
    std::string m_schoolId;
    std::string m_search;
    std::string m_userId;
    // Holds shared pointers, so a child can outlive its parent while someone else still keeps it.
    std::vector<std::shared_ptr<DepPage>> m_children;
    std::shared_ptr<DepPageDetail> m_details;
};
