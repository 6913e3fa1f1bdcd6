/*
 * Carries a person's card data as untyped JSON values. ClassUtils::getModel makes a record with
 * default fields, then writes each one through the member pointers listed by properties(); after
 * that the accessors only read.
 */
#pragma once

#include "Oscava/records/BaseModel.h"

namespace oscava {

// Card reply record: the card owner's record.
class BasicInfoModel final : public BaseModel {
public:
    // Being a member, this function may name the private fields, so its table can hand ClassUtils
    // pointers to them without setters or friendship.
    static const PropertyTable<BasicInfoModel>& properties();

    // The reference points into the record and dies with it. getModel keeps the kind of a value,
    // so a balance may be a JSON number or text; test before converting.
    const nlohmann::json& name() const { return m_name; }
    const nlohmann::json& sno() const { return m_sno; }
    const nlohmann::json& cardno() const { return m_cardno; }
    const nlohmann::json& bankno() const { return m_bankno; }
    const nlohmann::json& bankbalance() const { return m_bankbalance; }
    const nlohmann::json& cardbalance() const { return m_cardbalance; }
    const nlohmann::json& tmpbalance() const { return m_tmpbalance; }
    const nlohmann::json& pretmpbalance() const { return m_pretmpbalance; }
    const nlohmann::json& showbankbalance() const { return m_showbankbalance; }
    const nlohmann::json& showbankno() const { return m_showbankno; }
    const nlohmann::json& showcardno() const { return m_showcardno; }
    const nlohmann::json& showusertype() const { return m_showusertype; }
    const nlohmann::json& standingname() const { return m_standingname; }
    const nlohmann::json& deptname() const { return m_deptname; }
    const nlohmann::json& state() const { return m_state; }
    const nlohmann::json& frozen() const { return m_frozen; }

private:
    // A plain nlohmann::json starts as null; the empty text makes an unfilled record read like one
    // filled from a reply without these keys.
    nlohmann::json m_name = "";
    nlohmann::json m_sno = "";
    nlohmann::json m_cardno = "";
    nlohmann::json m_bankno = "";
    nlohmann::json m_bankbalance = "";
    nlohmann::json m_cardbalance = "";
    nlohmann::json m_tmpbalance = "";
    nlohmann::json m_pretmpbalance = "";
    nlohmann::json m_showbankbalance = "";
    nlohmann::json m_showbankno = "";
    nlohmann::json m_showcardno = "";
    nlohmann::json m_showusertype = "";
    nlohmann::json m_standingname = "";
    nlohmann::json m_deptname = "";
    nlohmann::json m_state = "";
    nlohmann::json m_frozen = "";
};

} // namespace oscava
