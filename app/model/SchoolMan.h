/*
 * Carries the details of one class member as strings, read from JSON through a key table or set by
 * hand.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// A member of a class.
class SchoolMan final {
public:
    SchoolMan() = default;
    explicit SchoolMan(const nlohmann::json& dict);

    // id and userId are independent values; code that matches records has to use the same one on
    // both sides.
    const std::string& id() const { return m_id; }
    void setId(std::string value) { m_id = std::move(value); }
    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::string& head() const { return m_head; }
    void setHead(std::string value) { m_head = std::move(value); }
    // Kept as the raw text; an unexpected value is stored like any other, so callers that branch
    // on it need a default case.
    const std::string& utype() const { return m_utype; }
    void setUtype(std::string value) { m_utype = std::move(value); }
    const std::string& signature() const { return m_signature; }
    void setSignature(std::string value) { m_signature = std::move(value); }

private:
    // The constructor's only source of key names; unlisted keys have no member here to receive
    // them.
    static std::span<const PXRecordField<SchoolMan>> fields();

    std::string m_id;
    std::string m_userId;
    std::string m_name;
    std::string m_head;
    std::string m_utype;
    std::string m_signature;
};
