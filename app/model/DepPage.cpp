/*
 * Builds a department and its nested sub-departments from a JSON reply. Plain text fields are
 * filled through the table from fields(); the children and the contact details have types of their
 * own, so the constructor reads them separately.
 */
#include "app/model/DepPage.h"

#include "PXLibrary/PXApiBaseBean.h"

namespace {

// Levels of sub-departments kept; a deeper reply must not exhaust the stack.
constexpr int kMaxDepth = 32;

} // namespace

DepPage::DepPage(const nlohmann::json& dict, int depth) {
    PXRecordRule::fill(*this, dict, fields());
    // With the root at 0, a department at depth 31 still reads its children; one at depth 32 is
    // kept with an empty list, which ends the recursion.
    if (depth < kMaxDepth)
        m_children = PXApiBaseBean::arrayForKey<DepPage>("children", dict, depth + 1);
    m_details = PXApiBaseBean::objectForKey<DepPageDetail>("details", dict);
}

void DepPage::countHeight() {
    setHeight(44);
}

std::span<const PXRecordField<DepPage>> DepPage::fields() {
    // Static storage keeps the table alive after the return, since a span owns nothing.
    static constexpr PXRecordField<DepPage> table[] = {
        {"departmentId", &DepPage::m_departmentId},
        {"depDesc", &DepPage::m_depDesc},
        {"depDetailsId", &DepPage::m_depDetailsId},
        {"name", &DepPage::m_name},
        {"parentId", &DepPage::m_parentId},
        {"schoolId", &DepPage::m_schoolId},
        {"search", &DepPage::m_search},
        {"userId", &DepPage::m_userId},
    };
    return table;
}
