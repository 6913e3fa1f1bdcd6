/*
 * Holds one notice as raw JSON, read-only except for Status. FaqViewController shows its title,
 * department and date, sends its ID to the detail page, and sets Status to 1 once the notice has
 * been opened.
 */
#pragma once

#include "Oscava/records/BaseModel.h"

namespace oscava {

// Card reply record: one notice of a notice list; Status 1 marks it read.
class FaqModel final : public BaseModel {
public:
    static const PropertyTable<FaqModel>& properties();

    const nlohmann::json& ID() const { return m_ID; }
    const nlohmann::json& CreateTime() const { return m_CreateTime; }
    // FaqViewController cuts the shown date out of this text by position, the year from 0, the
    // month from 5 and the day from 8, so it relies on a form like "2015-03-09".
    const nlohmann::json& StrCreateTime() const { return m_StrCreateTime; }
    const nlohmann::json& Title() const { return m_Title; }
    const nlohmann::json& Context() const { return m_Context; }
    const nlohmann::json& ContentCategoryID() const { return m_ContentCategoryID; }
    const nlohmann::json& SenderID() const { return m_SenderID; }
    const nlohmann::json& SenderName() const { return m_SenderName; }
    const nlohmann::json& DepartmentName() const { return m_DepartmentName; }
    // The raw value, which may be a string or a number; status() gives the number to compare.
    const nlohmann::json& Status() const { return m_Status; }
    const nlohmann::json& SendWay() const { return m_SendWay; }
    const nlohmann::json& OutSideUrl() const { return m_OutSideUrl; }
    const nlohmann::json& Receivers() const { return m_Receivers; }
    const nlohmann::json& ContentIsRead() const { return m_ContentIsRead; }

    // Status as a number: read as an integer, 0 when it is not one.
    int status() const;
    // Changes this copy of the record only, and stores a JSON number whatever type the field held
    // before.
    void setStatus(int status) { m_Status = status; }

private:
    nlohmann::json m_ID = "";
    nlohmann::json m_CreateTime = "";
    nlohmann::json m_StrCreateTime = "";
    nlohmann::json m_Title = "";
    nlohmann::json m_Context = "";
    nlohmann::json m_ContentCategoryID = "";
    nlohmann::json m_SenderID = "";
    nlohmann::json m_SenderName = "";
    nlohmann::json m_DepartmentName = "";
    nlohmann::json m_Status = "";
    nlohmann::json m_SendWay = "";
    nlohmann::json m_OutSideUrl = "";
    nlohmann::json m_Receivers = "";
    nlohmann::json m_ContentIsRead = "";
};

} // namespace oscava
