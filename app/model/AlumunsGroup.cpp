/*
 * Fills a class group from JSON using a table of keys and members.
 */
#include "app/model/AlumunsGroup.h"

AlumunsGroup::AlumunsGroup(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

// Keys are case-sensitive and follow the JSON, as in "fName" beside "chead". The span refers to a
// static table and stays valid.
std::span<const PXRecordField<AlumunsGroup>> AlumunsGroup::fields() {
    static constexpr PXRecordField<AlumunsGroup> table[] = {
        {"userId", &AlumunsGroup::m_userId},
        {"classId", &AlumunsGroup::m_classId},
        {"facultyId", &AlumunsGroup::m_facultyId},
        {"fName", &AlumunsGroup::m_fName},
        {"className", &AlumunsGroup::m_className},
        {"chead", &AlumunsGroup::m_chead},
        {"cyear", &AlumunsGroup::m_cyear},
        {"count", &AlumunsGroup::m_count},
        {"classAdmin", &AlumunsGroup::m_classAdmin},
        {"classAdminId", &AlumunsGroup::m_classAdminId},
        {"isApply", &AlumunsGroup::m_isApply},
    };
    return table;
}
