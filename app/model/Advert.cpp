/*
 * Fills an advert from a JSON object by passing a table of keys and members to the shared record
 * code.
 */
#include "app/model/Advert.h"

Advert::Advert(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

// Being a member, it may take pointers to private fields. The static table outlives the returned
// span.
std::span<const PXRecordField<Advert>> Advert::fields() {
    static constexpr PXRecordField<Advert> table[] = {
        {"adId", &Advert::m_adId},
        {"name", &Advert::m_name},
        {"eventType", &Advert::m_eventType},
        {"adImage", &Advert::m_adImage},
        {"redirectorUrl", &Advert::m_redirectorUrl},
        {"status", &Advert::m_status},
        {"userId", &Advert::m_userId},
        {"startTime", &Advert::m_startTime},
        {"endTime", &Advert::m_endTime},
        {"updateTime", &Advert::m_updateTime},
    };
    return table;
}
