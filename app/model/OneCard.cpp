/*
 * Loads the key of a OneCard from JSON; the record list has no row in the table and comes through
 * setValue.
 */
#include "app/model/OneCard.h"

OneCard::OneCard(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<OneCard>> OneCard::fields() {
    static constexpr PXRecordField<OneCard> table[] = {
        {"key", &OneCard::m_key},
    };
    return table;
}
