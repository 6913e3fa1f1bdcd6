#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include <nlohmann/json.hpp>

namespace oscava {

// A generic row: fifteen values obj, obj1 ... obj14 and a dictionary. A value holds the JSON
// value as it came (text, number or null); one whose key was missing stays unset.
class HttpDataItem final {
public:
    static constexpr std::size_t kValueCount = 15;
    using Value = std::optional<nlohmann::json>;

    // Value number index (0 is obj, 1 is obj1 ...); unset for an index out of range.
    const Value& value(std::size_t index) const;
    void setValue(std::size_t index, nlohmann::json value);

    const Value& obj() const { return value(0); }
    const Value& obj1() const { return value(1); }
    const Value& obj2() const { return value(2); }
    const Value& obj3() const { return value(3); }
    const Value& obj4() const { return value(4); }
    const Value& obj5() const { return value(5); }
    const Value& obj6() const { return value(6); }
    const Value& obj7() const { return value(7); }
    const Value& obj8() const { return value(8); }
    const Value& obj9() const { return value(9); }
    const Value& obj10() const { return value(10); }
    const Value& obj11() const { return value(11); }
    const Value& obj12() const { return value(12); }
    const Value& obj13() const { return value(13); }
    const Value& obj14() const { return value(14); }

    const Value& dict() const { return m_dict; }
    void setDict(nlohmann::json dict) { m_dict = std::move(dict); }

private:
    std::array<Value, kValueCount> m_values;
    Value m_dict;
};

} // namespace oscava
