/*
 * Fills a yellow-book campus from one JSON object through the key table of fields().
 */
#include "app/model/Campas.h"

Campas::Campas(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<Campas>> Campas::fields() {
    // Rows stand two to a line. The array is static so the span stays valid after the return.
    static constexpr PXRecordField<Campas> table[] = {
        {"departmentId", &Campas::m_departmentId}, {"schoolId", &Campas::m_schoolId},
        {"depDetailsId", &Campas::m_depDetailsId}, {"name", &Campas::m_name},
        {"parentId", &Campas::m_parentId},         {"depDesc", &Campas::m_depDesc},
        {"depTypeId", &Campas::m_depTypeId},       {"objId", &Campas::m_objId},
    };
    return table;
}
