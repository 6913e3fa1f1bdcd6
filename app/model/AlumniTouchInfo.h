#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"
#include "app/model/AlumniFriend.h"

// A section of the contact tree: friends ("1"), class groups ("2") or alumni associations ("3").
class AlumniTouchInfo final {
public:
    AlumniTouchInfo() = default;
    explicit AlumniTouchInfo(const nlohmann::json& dict);

    // Contacts in reply order; empty (unset) until the parser gives them.
    const std::vector<std::shared_ptr<AlumniFriend>>& list() const { return m_list; }
    void setList(std::vector<std::shared_ptr<AlumniFriend>> list) { m_list = std::move(list); }
    // The key a contact of this section is filed under: its id for friends, "code#id" otherwise.
    std::string linkManKey(const AlumniFriend& contact) const;

    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::string& code() const { return m_code; }
    void setCode(std::string value) { m_code = std::move(value); }
    const std::string& otherName() const { return m_otherName; }
    void setOtherName(std::string value) { m_otherName = std::move(value); }

private:
    static std::span<const PXRecordField<AlumniTouchInfo>> fields();

    std::string m_name;
    std::string m_code;
    std::string m_otherName;
    std::vector<std::shared_ptr<AlumniFriend>> m_list;
};
