/*
 * Holds a card balance record as four strings, filled from JSON by the constructor or set one by
 * one.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// One balance record of a campus card.
class CardInfo final {
public:
    CardInfo() = default;
    explicit CardInfo(const nlohmann::json& dict);

    const std::string& effectdate() const { return m_effectdate; }
    void setEffectdate(std::string value) { m_effectdate = std::move(value); }
    const std::string& sysname1() const { return m_sysname1; }
    void setSysname1(std::string value) { m_sysname1 = std::move(value); }
    // Amounts stay as text, so no rounding happens here; conversion is left to the caller.
    const std::string& fcardBalance() const { return m_fcardBalance; }
    void setFcardBalance(std::string value) { m_fcardBalance = std::move(value); }
    // Independent of fcardBalance: setting it does not recompute the balance.
    const std::string& ftranAmt() const { return m_ftranAmt; }
    void setFtranAmt(std::string value) { m_ftranAmt = std::move(value); }

private:
    static std::span<const PXRecordField<CardInfo>> fields();

    std::string m_effectdate;
    std::string m_sysname1;
    std::string m_fcardBalance;
    std::string m_ftranAmt;
};
