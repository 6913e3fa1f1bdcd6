#pragma once

#include "Oscava/records/BaseModel.h"

namespace oscava {

// Card reply record: the transfer limits and which bank data a transfer asks for.
class TransferInfoModel final : public BaseModel {
public:
    static const PropertyTable<TransferInfoModel>& properties();

    const nlohmann::json& limit() const { return m_limit; }
    const nlohmann::json& isNeedBankNo() const { return m_isNeedBankNo; }
    const nlohmann::json& isNeedBankPwd() const { return m_isNeedBankPwd; }

private:
    nlohmann::json m_limit = "";
    nlohmann::json m_isNeedBankNo = "";
    nlohmann::json m_isNeedBankPwd = "";
};

} // namespace oscava
