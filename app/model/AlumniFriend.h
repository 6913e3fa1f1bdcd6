/*
 * Stores one contact of the tree as text; the same fields serve each kind of contact, and the
 * section holding it tells the kind.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// A contact of the contact tree: a friend, a class group or an alumni association.
class AlumniFriend final {
public:
    AlumniFriend() = default;
    explicit AlumniFriend(const nlohmann::json& dict);

    // Unique at most within a section: AlumniTouchInfo::linkManKey puts the section code before it
    // for kinds other than friends.
    const std::string& id() const { return m_id; }
    void setId(std::string value) { m_id = std::move(value); }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::string& head() const { return m_head; }
    void setHead(std::string value) { m_head = std::move(value); }
    const std::string& sex() const { return m_sex; }
    void setSex(std::string value) { m_sex = std::move(value); }
    const std::string& signature() const { return m_signature; }
    void setSignature(std::string value) { m_signature = std::move(value); }
    // Text, not a bool: compare its value, since a filled string such as "0" is not false by
    // itself.
    const std::string& isJoin() const { return m_isJoin; }
    void setIsJoin(std::string value) { m_isJoin = std::move(value); }

private:
    static std::span<const PXRecordField<AlumniFriend>> fields();

    std::string m_id;
    std::string m_name;
    std::string m_head;
    std::string m_sex;
    std::string m_signature;
    std::string m_isJoin;
};
