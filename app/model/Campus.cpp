/*
 * Fills a club from JSON through the key table of fields() and gives its list row a fixed height.
 */
#include "app/model/Campus.h"

Campus::Campus(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

void Campus::countHeight() {
    setHeight(70);
}

std::span<const PXRecordField<Campus>> Campus::fields() {
    // userId and foundDate carry "0" as their third item. The id row spells out "" because
    // AnyValue has to come fourth.
    static constexpr PXRecordField<Campus> table[] = {
        {"id", &Campus::m_cid, "", PXFieldRule::AnyValue},
        {"userId", &Campus::m_userId, "0"},
        {"groupName", &Campus::m_groupName},
        {"groupDesc", &Campus::m_groupDesc},
        {"groupFunctions", &Campus::m_groupFunctions},
        {"principal", &Campus::m_principal},
        {"contactWay", &Campus::m_contactWay},
        {"foundDate", &Campus::m_foundDate, "0"},
        {"remark", &Campus::m_remark},
    };
    return table;
}
