/*
 * Holds a person from a classmate search as strings, filled through the table of fields() or by
 * the setters. Each object owns its text, so it stays usable after the JSON reply is destroyed.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// A person found by a classmate search by name.
class Classmate final {
public:
    // Gives an empty person; no string is preset.
    Classmate() = default;
    explicit Classmate(const nlohmann::json& dict);

    const std::string& inYear() const { return m_inYear; }
    void setInYear(std::string value) { m_inYear = std::move(value); }
    const std::string& facultyID() const { return m_facultyID; }
    void setFacultyID(std::string value) { m_facultyID = std::move(value); }
    const std::string& uname() const { return m_uname; }
    void setUname(std::string value) { m_uname = std::move(value); }
    const std::string& mobile() const { return m_mobile; }
    void setMobile(std::string value) { m_mobile = std::move(value); }
    // Stored as text only; this class loads no picture.
    const std::string& head() const { return m_head; }
    void setHead(std::string value) { m_head = std::move(value); }
    const std::string& uid() const { return m_uid; }
    void setUid(std::string value) { m_uid = std::move(value); }
    const std::string& signature() const { return m_signature; }
    void setSignature(std::string value) { m_signature = std::move(value); }
    // Belongs to each person and not to a result list, so two objects can hold different pages.
    const std::string& page() const { return m_page; }
    void setPage(std::string value) { m_page = std::move(value); }

private:
    // A string member left out of this table stays empty after construction from JSON.
    static std::span<const PXRecordField<Classmate>> fields();

    std::string m_inYear;
    std::string m_facultyID;
    std::string m_uname;
    std::string m_mobile;
    std::string m_head;
    std::string m_uid;
    std::string m_signature;
    std::string m_page;
};
