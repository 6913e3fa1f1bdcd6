#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Oscava/records/BaseModel.h"

namespace oscava {

// Fills reply records by the names of the properties their class declares itself.
class ClassUtils final {
public:
    // The names of Record's own properties, in declaration order (inherited ones excluded).
    template <class Record> static std::vector<std::string> getClassProperties() {
        std::vector<std::string> names;
        for (const auto& property : Record::properties())
            names.emplace_back(property.name);
        return names;
    }

    // A new record whose own properties take the same-named values of dict, unchanged in kind;
    // a missing key or JSON null gives empty text. Other keys are ignored.
    template <class Record> static Record getModel(const nlohmann::json& dict) {
        Record record;
        for (const auto& property : Record::properties())
            record.*(property.member) = valueOrEmpty(dict, property.name);
        return record;
    }

private:
    static nlohmann::json valueOrEmpty(const nlohmann::json& dict, std::string_view key);
};

} // namespace oscava
