/*
 * Fills an avatar record, a user id with its picture text, from a JSON object.
 */
#include "app/model/HeaderPic.h"

HeaderPic::HeaderPic(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<HeaderPic>> HeaderPic::fields() {
    // Static, so the span stays valid after the return.
    static constexpr PXRecordField<HeaderPic> table[] = {
        {"userId", &HeaderPic::m_userId},
        {"pic", &HeaderPic::m_pic},
    };
    return table;
}
