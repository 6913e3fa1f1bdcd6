/*
 * Fills the privacy record from JSON through one table that ties six keys to six string members.
 */
#include "app/model/Privacy.h"

Privacy::Privacy(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<Privacy>> Privacy::fields() {
    // Static, so the span returned below stays valid after the call.
    static constexpr PXRecordField<Privacy> table[] = {
        {"userId", &Privacy::m_userId},   {"validation", &Privacy::m_validation},
        {"friends", &Privacy::m_friends}, {"classStudent", &Privacy::m_classStudent},
        {"alumnus", &Privacy::m_alumnus}, {"updateTime", &Privacy::m_updateTime},
    };
    return table;
}
