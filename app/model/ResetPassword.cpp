/*
 * Converts the record from and to JSON, using one key table for both directions.
 */
#include "app/model/ResetPassword.h"

ResetPassword::ResetPassword(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

// Sharing fields() with the constructor keeps the written keys the same as the read ones.
nlohmann::json ResetPassword::toDict() const {
    return PXRecordRule::toDict(*this, fields());
}

std::span<const PXRecordField<ResetPassword>> ResetPassword::fields() {
    static constexpr PXRecordField<ResetPassword> table[] = {
        {"securityCode", &ResetPassword::m_securityCode},
        {"userBindingTel", &ResetPassword::m_userBindingTel},
    };
    return table;
}
