/*
 * Carries one notice as raw JSON values that outside code can read but not assign, since there are
 * accessors and no setters. The property table names the reply key for each field, so a new field
 * needs a member, an accessor and a table entry.
 */
#pragma once

#include "Oscava/records/BaseModel.h"

namespace oscava {

// Card reply record: a notice in the card server's short-key form.
class CardNoticeModel final : public BaseModel {
public:
    static const PropertyTable<CardNoticeModel>& properties();

    const nlohmann::json& FBXXID() const { return m_FBXXID; }
    const nlohmann::json& BZ() const { return m_BZ; }
    const nlohmann::json& NR() const { return m_NR; }
    const nlohmann::json& CJSJ() const { return m_CJSJ; }
    const nlohmann::json& FBZ() const { return m_FBZ; }
    const nlohmann::json& FBJG() const { return m_FBJG; }
    const nlohmann::json& FWCS() const { return m_FWCS; }
    const nlohmann::json& Attachs() const { return m_Attachs; }
    const nlohmann::json& ISCLICKED() const { return m_ISCLICKED; }

private:
    // The fields start as JSON empty strings, not null, so a record that was never filled reads as
    // empty text.
    nlohmann::json m_FBXXID = "";
    nlohmann::json m_BZ = "";
    nlohmann::json m_NR = "";
    nlohmann::json m_CJSJ = "";
    nlohmann::json m_FBZ = "";
    nlohmann::json m_FBJG = "";
    nlohmann::json m_FWCS = "";
    nlohmann::json m_Attachs = "";
    nlohmann::json m_ISCLICKED = "";
};

} // namespace oscava
