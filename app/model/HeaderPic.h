/*
 * Declares a small record that ties a picture to a user, both kept as strings.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// An avatar record.
class HeaderPic final {
public:
    HeaderPic() = default;
    explicit HeaderPic(const nlohmann::json& dict);

    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }
    // Plain text; the class neither loads nor decodes a picture.
    const std::string& pic() const { return m_pic; }
    void setPic(std::string value) { m_pic = std::move(value); }

private:
    // Holds the two keys that the constructor reads.
    static std::span<const PXRecordField<HeaderPic>> fields();

    std::string m_userId;
    std::string m_pic;
};
