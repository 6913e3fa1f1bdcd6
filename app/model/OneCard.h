/*
 * Groups CardInfo records under a text key. Construction from JSON covers the key, while the
 * records are handed over separately.
 */
#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"
#include "app/model/CardInfo.h"

// A group of campus-card balance records.
class OneCard final {
public:
    OneCard() = default;
    explicit OneCard(const nlohmann::json& dict);

    // The group's records; empty until the parser gives them.
    const std::vector<std::shared_ptr<CardInfo>>& value() const { return m_value; }
    // Replaces the whole list instead of appending. The elements are shared pointers, so a copied
    // OneCard refers to the same CardInfo objects and sees changes made to them.
    void setValue(std::vector<std::shared_ptr<CardInfo>> value) { m_value = std::move(value); }

    const std::string& key() const { return m_key; }
    void setKey(std::string value) { m_key = std::move(value); }

private:
    static std::span<const PXRecordField<OneCard>> fields();

    std::string m_key;
    std::vector<std::shared_ptr<CardInfo>> m_value;
};
