/*
 * Holds a member's user id, name and head as text, without a reference to the association.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// A member of an alumni association.
class AlumunsMember final {
public:
    // Leaves the three strings empty.
    AlumunsMember() = default;
    explicit AlumunsMember(const nlohmann::json& dict);

    // Returned by reference, so it is valid only while this member lives.
    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::string& head() const { return m_head; }
    void setHead(std::string value) { m_head = std::move(value); }

private:
    // Used by the JSON constructor alone.
    static std::span<const PXRecordField<AlumunsMember>> fields();

    std::string m_userId;
    std::string m_name;
    std::string m_head;
};
