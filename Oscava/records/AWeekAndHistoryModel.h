/*
 * Holds a transaction's values as raw JSON, with no conversion on the way in. The accessors only
 * read; the private members can be written through the member pointers that properties() hands
 * out.
 */
#pragma once

#include "Oscava/records/BaseModel.h"

namespace oscava {

// Card reply record: one transaction of a transaction page.
class AWeekAndHistoryModel final : public BaseModel {
public:
    // Being static, this hides BaseModel::properties() instead of overriding it: the class named
    // in the call picks the table, and msg, obj and success are not in this one.
    static const PropertyTable<AWeekAndHistoryModel>& properties();

    // The reference lives only as long as the record. The JSON type is not fixed, so check it
    // before get, or use CardJson::text, which takes any type.
    const nlohmann::json& AccAmt() const { return m_AccAmt; }
    const nlohmann::json& AccTypeName() const { return m_AccTypeName; }
    const nlohmann::json& Account() const { return m_Account; }
    const nlohmann::json& CardBalance() const { return m_CardBalance; }
    const nlohmann::json& ConsumeType() const { return m_ConsumeType; }
    const nlohmann::json& EffectDate() const { return m_EffectDate; }
    const nlohmann::json& FromJnNumber() const { return m_FromJnNumber; }
    const nlohmann::json& JnDateTime() const { return m_JnDateTime; }
    const nlohmann::json& PosCode() const { return m_PosCode; }
    const nlohmann::json& MercAccount() const { return m_MercAccount; }
    const nlohmann::json& MercName() const { return m_MercName; }
    const nlohmann::json& SysCode() const { return m_SysCode; }
    const nlohmann::json& SysName() const { return m_SysName; }
    const nlohmann::json& TranAmt() const { return m_TranAmt; }
    const nlohmann::json& TranName() const { return m_TranName; }

private:
    // This makes an empty JSON string, not JSON null, so an unfilled field reads "" through
    // CardJson::text and not "<null>".
    nlohmann::json m_AccAmt = "";
    nlohmann::json m_AccTypeName = "";
    nlohmann::json m_Account = "";
    nlohmann::json m_CardBalance = "";
    nlohmann::json m_ConsumeType = "";
    nlohmann::json m_EffectDate = "";
    nlohmann::json m_FromJnNumber = "";
    nlohmann::json m_JnDateTime = "";
    nlohmann::json m_PosCode = "";
    nlohmann::json m_MercAccount = "";
    nlohmann::json m_MercName = "";
    nlohmann::json m_SysCode = "";
    nlohmann::json m_SysName = "";
    nlohmann::json m_TranAmt = "";
    nlohmann::json m_TranName = "";
};

} // namespace oscava
