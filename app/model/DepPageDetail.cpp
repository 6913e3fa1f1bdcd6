/*
 * Reads a department's contact details from JSON. Single text values go through the field table,
 * while the two number lists are collected element by element with texts().
 */
#include "app/model/DepPageDetail.h"

#include <string_view>

namespace {

// Returns the list under the key with its elements turned into text, in their original order.
std::vector<std::string> texts(const nlohmann::json& dict, std::string_view key) {
    std::vector<std::string> result;
    // A null pointer means there is no list to read, and the result stays empty.
    if (const auto* list = PXRecordRule::list(dict, key)) {
        for (const auto& element : *list)
            result.push_back(PXRecordRule::text(element));
    }
    return result;
}

} // namespace

DepPageDetail::DepPageDetail(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
    // The lists have no row in fields(), so fill() does not cover them and they are read here.
    m_depTel = texts(dict, "depTel");
    m_depShortTel = texts(dict, "depShortTel");
}

std::span<const PXRecordField<DepPageDetail>> DepPageDetail::fields() {
    static constexpr PXRecordField<DepPageDetail> table[] = {
        {"depAddress", &DepPageDetail::m_depAddress},
        {"depContent", &DepPageDetail::m_depContent},
        {"depDetailsId", &DepPageDetail::m_depDetailsId},
        {"depLink", &DepPageDetail::m_depLink},
        {"depTitle", &DepPageDetail::m_depTitle},
        {"depUrl", &DepPageDetail::m_depUrl},
    };
    return table;
}
