#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Oscava/records/HttpDataItem.h"

namespace oscava {

// Rows of a fee picker's list, each an object as the card server sent it.
using FeeRows = std::vector<nlohmann::json>;
// The fee form's cache of lists by key, shared with the pickers that read it.
using FeeRowCache = std::shared_ptr<std::map<std::string, FeeRows>>;

// Reading the rows of the fee pickers and the choices made from them.
class FeeRow final {
public:
    // The row's value under key as text; "" when missing or null.
    static std::string text(const nlohmann::json& row, std::string_view key);
    // A value of a choice as text; "" when unset or null.
    static std::string text(const HttpDataItem::Value& value);
    // The choice of a row: obj = the value under key ("Code" or "Value"), obj1 = "Name".
    static HttpDataItem item(const nlohmann::json& row, std::string_view key);
};

} // namespace oscava
