/*
 * Holds a menu entry as JSON values, filled by ClassUtils through properties() from a server reply
 * or from a stored row. Values from a reply keep their JSON kind, while those read back from
 * Database are strings.
 */
#pragma once

#include "Oscava/records/BaseModel.h"

namespace oscava {

// Card reply record: one function (menu entry) of the card firm's app.
class FunctionModel final : public BaseModel {
public:
    // Database builds the create, insert and select statements from this table, so a change to it
    // changes the stored layout too.
    static const PropertyTable<FunctionModel>& properties();

    const nlohmann::json& ID() const { return m_ID; }
    const nlohmann::json& ParentID() const { return m_ParentID; }
    const nlohmann::json& Name() const { return m_Name; }
    const nlohmann::json& Code() const { return m_Code; }
    const nlohmann::json& SchoolCode() const { return m_SchoolCode; }
    const nlohmann::json& IsEnable() const { return m_IsEnable; }
    const nlohmann::json& IsDisplay() const { return m_IsDisplay; }
    const nlohmann::json& IsNeedLogin() const { return m_IsNeedLogin; }
    const nlohmann::json& StartContext() const { return m_StartContext; }
    const nlohmann::json& IconName() const { return m_IconName; }
    const nlohmann::json& Orders() const { return m_Orders; }
    const nlohmann::json& Paras() const { return m_Paras; }
    const nlohmann::json& IsNeedPermission() const { return m_IsNeedPermission; }
    // May be nested JSON when it comes from a reply. Database stores it as text, so after a reload
    // it is a single string and not an array.
    const nlohmann::json& Childrens() const { return m_Childrens; }
    const nlohmann::json& ClientType() const { return m_ClientType; }

private:
    // Empty text by default, so a field that was not filled is a string and not null.
    nlohmann::json m_ID = "";
    nlohmann::json m_ParentID = "";
    nlohmann::json m_Name = "";
    nlohmann::json m_Code = "";
    nlohmann::json m_SchoolCode = "";
    nlohmann::json m_IsEnable = "";
    nlohmann::json m_IsDisplay = "";
    nlohmann::json m_IsNeedLogin = "";
    nlohmann::json m_StartContext = "";
    nlohmann::json m_IconName = "";
    nlohmann::json m_Orders = "";
    nlohmann::json m_Paras = "";
    nlohmann::json m_IsNeedPermission = "";
    nlohmann::json m_Childrens = "";
    nlohmann::json m_ClientType = "";
};

} // namespace oscava
