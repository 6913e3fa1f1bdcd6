#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// The signed-in user's own profile.
class UserInfo final {
public:
    UserInfo() = default;
    explicit UserInfo(const nlohmann::json& dict);

    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }
    const std::string& account() const { return m_account; }
    void setAccount(std::string value) { m_account = std::move(value); }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::string& head() const { return m_head; }
    void setHead(std::string value) { m_head = std::move(value); }
    const std::string& sex() const { return m_sex; }
    void setSex(std::string value) { m_sex = std::move(value); }
    const std::string& inYear() const { return m_inYear; }
    void setInYear(std::string value) { m_inYear = std::move(value); }
    const std::string& roleType() const { return m_roleType; }
    void setRoleType(std::string value) { m_roleType = std::move(value); }
    const std::string& registerType() const { return m_registerType; }
    void setRegisterType(std::string value) { m_registerType = std::move(value); }
    const std::string& userDetailId() const { return m_userDetailId; }
    void setUserDetailId(std::string value) { m_userDetailId = std::move(value); }
    const std::string& districtId() const { return m_districtId; }
    void setDistrictId(std::string value) { m_districtId = std::move(value); }
    const std::string& facultyId() const { return m_facultyId; }
    void setFacultyId(std::string value) { m_facultyId = std::move(value); }
    const std::string& facultyName() const { return m_facultyName; }
    void setFacultyName(std::string value) { m_facultyName = std::move(value); }
    const std::string& className() const { return m_className; }
    void setClassName(std::string value) { m_className = std::move(value); }
    const std::string& areaName() const { return m_areaName; }
    void setAreaName(std::string value) { m_areaName = std::move(value); }
    const std::string& signature() const { return m_signature; }
    void setSignature(std::string value) { m_signature = std::move(value); }
    const std::string& workUnit() const { return m_workUnit; }
    void setWorkUnit(std::string value) { m_workUnit = std::move(value); }
    const std::string& jobs() const { return m_jobs; }
    void setJobs(std::string value) { m_jobs = std::move(value); }
    const std::string& mobile() const { return m_mobile; }
    void setMobile(std::string value) { m_mobile = std::move(value); }
    const std::string& mailbox() const { return m_mailbox; }
    void setMailbox(std::string value) { m_mailbox = std::move(value); }
    const std::string& remark() const { return m_remark; }
    void setRemark(std::string value) { m_remark = std::move(value); }

private:
    static std::span<const PXRecordField<UserInfo>> fields();

    std::string m_userId;
    std::string m_account;
    std::string m_name;
    std::string m_head;
    std::string m_sex;
    std::string m_inYear;
    std::string m_roleType;
    std::string m_registerType;
    std::string m_userDetailId;
    std::string m_districtId;
    std::string m_facultyId;
    std::string m_facultyName;
    std::string m_className;
    std::string m_areaName;
    std::string m_signature;
    std::string m_workUnit;
    std::string m_jobs;
    std::string m_mobile;
    std::string m_mailbox;
    std::string m_remark;
};
