/*
 * Holds the contact details that a department points to: six text values and two lists of numbers.
 * An object is built from JSON in one step or starts empty and is filled through the setters.
 */
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// The contact details of a department.
class DepPageDetail final {
public:
    DepPageDetail() = default;
    // Explicit, so a JSON value is not silently converted where a DepPageDetail is expected.
    explicit DepPageDetail(const nlohmann::json& dict);

    // Phone numbers and short campus numbers, each element as text.
    const std::vector<std::string>& depTel() const { return m_depTel; }
    // Replaces the whole list rather than adding to it. Pass the vector with std::move to avoid a
    // copy.
    void setDepTel(std::vector<std::string> numbers) { m_depTel = std::move(numbers); }
    const std::vector<std::string>& depShortTel() const { return m_depShortTel; }
    void setDepShortTel(std::vector<std::string> numbers) { m_depShortTel = std::move(numbers); }

    const std::string& depAddress() const { return m_depAddress; }
    void setDepAddress(std::string value) { m_depAddress = std::move(value); }
    const std::string& depContent() const { return m_depContent; }
    void setDepContent(std::string value) { m_depContent = std::move(value); }
    // DepPage has a field with the same name; the two are filled from their own JSON objects, and
    // nothing here checks that they agree.
    const std::string& depDetailsId() const { return m_depDetailsId; }
    void setDepDetailsId(std::string value) { m_depDetailsId = std::move(value); }
    const std::string& depLink() const { return m_depLink; }
    void setDepLink(std::string value) { m_depLink = std::move(value); }
    const std::string& depTitle() const { return m_depTitle; }
    void setDepTitle(std::string value) { m_depTitle = std::move(value); }
    const std::string& depUrl() const { return m_depUrl; }
    void setDepUrl(std::string value) { m_depUrl = std::move(value); }

private:
    // Covers the text members only; the constructor reads the number lists by their own keys.
    static std::span<const PXRecordField<DepPageDetail>> fields();

    std::string m_depAddress;
    std::string m_depContent;
    std::string m_depDetailsId;
    std::string m_depLink;
    std::string m_depTitle;
    std::string m_depUrl;
    // Numbers stay text, so leading zeros or signs such as "+" in a text value need no numeric
    // form.
    std::vector<std::string> m_depTel;
    std::vector<std::string> m_depShortTel;
};
