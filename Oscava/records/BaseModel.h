#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace oscava {

// One declared property of a reply record: its name and the member that holds it.
template <class Record> struct Property {
    std::string_view name;
    nlohmann::json Record::*member;
};

// A record class's own properties, in declaration order.
template <class Record> using PropertyTable = std::vector<Property<Record>>;

// Root of the card reply records; its properties are named after the reply envelope's keys.
// Each property holds a JSON value as it came (text, number, object), empty text by default.
class BaseModel {
public:
    virtual ~BaseModel() = default;

    static const PropertyTable<BaseModel>& properties();

    const nlohmann::json& msg() const { return m_msg; }
    const nlohmann::json& obj() const { return m_obj; }
    const nlohmann::json& success() const { return m_success; }

private:
    nlohmann::json m_msg = "";
    nlohmann::json m_obj = "";
    nlohmann::json m_success = "";
};

} // namespace oscava
