#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// Builds nested records from a reply dictionary. Extra arguments go to each record's constructor.
class PXApiBaseBean final {
public:
    // A record from the object under key, or nothing when the value is no object.
    template <class Record, class... Args>
    static std::shared_ptr<Record>
    objectForKey(std::string_view key, const nlohmann::json& dictionary, const Args&... args) {
        const auto* found = PXRecordRule::object(dictionary, key);
        return found ? std::make_shared<Record>(*found, args...) : nullptr;
    }

    // One record per object element of the list under key, in order; other elements are
    // skipped; empty when the value is no list.
    template <class Record, class... Args>
    static std::vector<std::shared_ptr<Record>>
    arrayForKey(std::string_view key, const nlohmann::json& dictionary, const Args&... args) {
        std::vector<std::shared_ptr<Record>> records;
        if (const auto* found = PXRecordRule::list(dictionary, key)) {
            for (const auto& element : *found) {
                if (element.is_object())
                    records.push_back(std::make_shared<Record>(element, args...));
            }
        }
        return records;
    }
};
