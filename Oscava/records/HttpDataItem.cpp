/*
 * Guards the row's values by index: a read past 14 gives one shared unset value, a write there is
 * dropped.
 */
#include "Oscava/records/HttpDataItem.h"

namespace oscava {

const HttpDataItem::Value& HttpDataItem::value(std::size_t index) const {
    static const Value unset;
    return index < kValueCount ? m_values[index] : unset;
}

void HttpDataItem::setValue(std::size_t index, nlohmann::json value) {
    if (index < kValueCount)
        m_values[index] = std::move(value);
}

} // namespace oscava
