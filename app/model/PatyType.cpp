/*
 * Maps three JSON keys onto the members of PatyType and lets PXRecordRule::fill apply the mapping
 * during construction.
 */
#include "app/model/PatyType.h"

PatyType::PatyType(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<PatyType>> PatyType::fields() {
    static constexpr PXRecordField<PatyType> table[] = {
        {"typeId", &PatyType::m_typeId},
        {"typeName", &PatyType::m_typeName},
        {"ym", &PatyType::m_ym},
    };
    return table;
}
