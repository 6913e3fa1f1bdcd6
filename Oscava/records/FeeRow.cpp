/*
 * Turns JSON values into display text for the pickers, with missing or null input giving empty
 * text.
 */
#include "Oscava/records/FeeRow.h"

#include "Oscava/net/CardJson.h"

namespace oscava {

std::string FeeRow::text(const nlohmann::json& row, std::string_view key) {
    const auto& value = CardJson::member(row, key);
    return value.is_null() ? std::string() : CardJson::text(value);
}

std::string FeeRow::text(const HttpDataItem::Value& value) {
    // The optional is tested before it is dereferenced, so an unset slot does not reach is_null().
    return value && !value->is_null() ? CardJson::text(*value) : std::string();
}

HttpDataItem FeeRow::item(const nlohmann::json& row, std::string_view key) {
    HttpDataItem choice;
    choice.setValue(0, text(row, key));
    choice.setValue(1, text(row, "Name"));
    return choice;
}

} // namespace oscava
