/*
 * Holds a code and a telephone number as text and can move them between JSON and memory in both
 * directions.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// An authentication-code record.
class ResetPassword final {
public:
    ResetPassword() = default;
    explicit ResetPassword(const nlohmann::json& dict);
    // Builds a separate JSON value and leaves the record unchanged; later setter calls do not
    // reach a value already returned.
    nlohmann::json toDict() const;

    const std::string& securityCode() const { return m_securityCode; }
    void setSecurityCode(std::string value) { m_securityCode = std::move(value); }
    const std::string& userBindingTel() const { return m_userBindingTel; }
    void setUserBindingTel(std::string value) { m_userBindingTel = std::move(value); }

private:
    // A row added here affects both reading and toDict().
    static std::span<const PXRecordField<ResetPassword>> fields();

    std::string m_securityCode;
    std::string m_userBindingTel;
};
