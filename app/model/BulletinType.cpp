/*
 * Fills a bulletin category from one JSON object through the key table of fields().
 */
#include "app/model/BulletinType.h"

BulletinType::BulletinType(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<BulletinType>> BulletinType::fields() {
    // Each row pairs a key with a string member, so a key paired with the wrong member would still
    // compile.
    static constexpr PXRecordField<BulletinType> table[] = {
        {"bulletinTypeId", &BulletinType::m_bulletinTypeId},
        {"more", &BulletinType::m_more},
        {"name", &BulletinType::m_name},
        {"pointId", &BulletinType::m_pointId},
        {"type", &BulletinType::m_type},
        {"userId", &BulletinType::m_userId},
    };
    return table;
}
