/*
 * Gives read access to the text fields of a message body parsed from JSON. The values are set in
 * the constructor by way of the private key table, and there are no setters.
 */
#pragma once

#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// The body of a chat message: {"mt", "rt", "mi", "du", ...}.
class ResolveMsgText final {
public:
    // Leaves all fields empty; assigning another object is then the way to fill it.
    ResolveMsgText() = default;
    explicit ResolveMsgText(const nlohmann::json& dict);

    const std::string& mt() const { return m_mt; }
    const std::string& rt() const { return m_rt; }
    const std::string& mi() const { return m_mi; }
    const std::string& du() const { return m_du; }
    const std::string& s_name() const { return m_s_name; }
    const std::string& nid() const { return m_nid; }
    const std::string& suid() const { return m_suid; }

private:
    static std::span<const PXRecordField<ResolveMsgText>> fields();

    std::string m_mt;
    std::string m_rt;
    std::string m_mi;
    std::string m_du;
    std::string m_s_name;
    std::string m_nid;
    std::string m_suid;
};
