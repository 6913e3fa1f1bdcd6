/*
 * Holds one subsidy transaction as JSON values just as they were stored, with no parsing of
 * amounts, times or codes. Generic code finds the private members through properties(); other code
 * reads them through the accessors.
 */
#pragma once

#include "Oscava/records/BaseModel.h"

namespace oscava {

// Card reply record: one subsidy transaction.
class SubsidyTrjnModel final : public BaseModel {
public:
    // The returned reference is to a single shared table, so callers needn't copy it.
    static const PropertyTable<SubsidyTrjnModel>& properties();

    // The references point into the record, so copy a value that must outlive it.
    const nlohmann::json& AccType() const { return m_AccType; }
    const nlohmann::json& FromAccount() const { return m_FromAccount; }
    const nlohmann::json& JndateTime() const { return m_JndateTime; }
    const nlohmann::json& SchCode() const { return m_SchCode; }
    const nlohmann::json& SubAmt() const { return m_SubAmt; }
    const nlohmann::json& SubType() const { return m_SubType; }
    const nlohmann::json& Subjnstatus() const { return m_Subjnstatus; }
    const nlohmann::json& SysCode() const { return m_SysCode; }
    const nlohmann::json& SysName() const { return m_SysName; }
    const nlohmann::json& ToAccount() const { return m_ToAccount; }
    const nlohmann::json& TranCode() const { return m_TranCode; }
    const nlohmann::json& TranName() const { return m_TranName; }

private:
    // Starting as a JSON string, an unfilled field can be read as text without a type error.
    nlohmann::json m_AccType = "";
    nlohmann::json m_FromAccount = "";
    nlohmann::json m_JndateTime = "";
    nlohmann::json m_SchCode = "";
    nlohmann::json m_SubAmt = "";
    nlohmann::json m_SubType = "";
    nlohmann::json m_Subjnstatus = "";
    nlohmann::json m_SysCode = "";
    nlohmann::json m_SysName = "";
    nlohmann::json m_ToAccount = "";
    nlohmann::json m_TranCode = "";
    nlohmann::json m_TranName = "";
};

} // namespace oscava
