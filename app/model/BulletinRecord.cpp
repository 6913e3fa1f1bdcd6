/*
 * Fills the part common to bulletin rows and details: strings by table, then the nested attachment
 * object.
 */
#include "app/model/BulletinRecord.h"

#include "PXLibrary/PXApiBaseBean.h"

BulletinRecord::BulletinRecord(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
    // The attachment is an object of its own type, so it cannot be a row in the string table.
    m_attachment = PXApiBaseBean::objectForKey<Attachment>("attachment", dict);
}

std::span<const PXRecordField<BulletinRecord>> BulletinRecord::fields() {
    // Static, since the returned span refers to it. The attachmentId row is independent of the
    // nested object read under "attachment".
    static constexpr PXRecordField<BulletinRecord> table[] = {
        {"attachmentId", &BulletinRecord::m_attachmentId},
        {"bulletinId", &BulletinRecord::m_bulletinId},
        {"bulletinTypeId", &BulletinRecord::m_bulletinTypeId},
        {"content", &BulletinRecord::m_content},
        {"count", &BulletinRecord::m_count},
        {"isTop", &BulletinRecord::m_isTop},
        {"newsUrl", &BulletinRecord::m_newsUrl},
        {"place", &BulletinRecord::m_place},
        {"promulgator", &BulletinRecord::m_promulgator},
        {"targetTime", &BulletinRecord::m_targetTime},
        {"title", &BulletinRecord::m_title},
        {"type", &BulletinRecord::m_type},
        {"userId", &BulletinRecord::m_userId},
    };
    return table;
}
