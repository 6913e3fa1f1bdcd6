/*
 * Supplies getModel with one member of a reply, turning null into empty text so that filled fields
 * are not null.
 */
#include "Oscava/records/ClassUtils.h"

#include "Oscava/net/CardJson.h"

namespace oscava {

nlohmann::json ClassUtils::valueOrEmpty(const nlohmann::json& dict, std::string_view key) {
    const auto& value = CardJson::member(dict, key);
    return value.is_null() ? nlohmann::json("") : value;
}

} // namespace oscava
