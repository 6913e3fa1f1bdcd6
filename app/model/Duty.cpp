/*
 * Fills a schedule entry from one JSON object by way of a table that links keys to members. Each
 * key is the member's name without the "m_" prefix.
 */
#include "app/model/Duty.h"

Duty::Duty(const nlohmann::json& dict) {
    // The members are already empty strings at this point, as no initialiser sets them.
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<Duty>> Duty::fields() {
    // All the targets are strings, so a key paired with the wrong member would still compile;
    // check similar names such as "xs", "zxs" and "skxs" with care.
    static constexpr PXRecordField<Duty> table[] = {
        {"jszgh", &Duty::m_jszgh},     {"jsxm", &Duty::m_jsxm},
        {"xkkh", &Duty::m_xkkh},       {"kcdm", &Duty::m_kcdm},
        {"kcmc", &Duty::m_kcmc},       {"xf", &Duty::m_xf},
        {"zxs", &Duty::m_zxs},         {"kc", &Duty::m_kc},
        {"zc", &Duty::m_zc},           {"rq", &Duty::m_rq},
        {"skxs", &Duty::m_skxs},       {"bz", &Duty::m_bz},
        {"jdnr", &Duty::m_jdnr},       {"xs", &Duty::m_xs},
        {"jslb", &Duty::m_jslb},       {"lrcjzgh", &Duty::m_lrcjzgh},
        {"lc", &Duty::m_lc},           {"skdd", &Duty::m_skdd},
        {"xqjc", &Duty::m_xqjc},       {"startDate", &Duty::m_startDate},
        {"endDate", &Duty::m_endDate}, {"time", &Duty::m_time},
    };
    return table;
}
