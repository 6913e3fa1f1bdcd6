/*
 * Holds one record's nine values as unconverted JSON and hands them out read-only. The class
 * declares no setters; properties() exposes the private fields by key, so code that fills a record
 * can do so through that table.
 */
#pragma once

#include "Oscava/records/BaseModel.h"

namespace oscava {

// Card reply record: one fee payment record.
class FeeTrjnModel final : public BaseModel {
public:
    static const PropertyTable<FeeTrjnModel>& properties();

    const nlohmann::json& SN() const { return m_SN; }
    const nlohmann::json& Code() const { return m_Code; }
    const nlohmann::json& NameMemo() const { return m_NameMemo; }
    const nlohmann::json& Amount() const { return m_Amount; }
    const nlohmann::json& PayState() const { return m_PayState; }
    const nlohmann::json& FeeState() const { return m_FeeState; }
    const nlohmann::json& CreateTime() const { return m_CreateTime; }
    const nlohmann::json& Date() const { return m_Date; }
    const nlohmann::json& StrCreateTime() const { return m_StrCreateTime; }

private:
    // These fields start as an empty JSON string, not as null, so one that is never filled still
    // reads as a string.
    nlohmann::json m_SN = "";
    nlohmann::json m_Code = "";
    nlohmann::json m_NameMemo = "";
    nlohmann::json m_Amount = "";
    nlohmann::json m_PayState = "";
    nlohmann::json m_FeeState = "";
    nlohmann::json m_CreateTime = "";
    nlohmann::json m_Date = "";
    nlohmann::json m_StrCreateTime = "";
};

} // namespace oscava
