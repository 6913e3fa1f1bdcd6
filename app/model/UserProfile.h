/*
 * Holds the profile part of a user on top of the common record, all of it as plain strings. An
 * object starts out empty or is filled from a JSON dictionary, base part first, and is then read
 * and changed through accessors that check nothing.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"
#include "app/model/UserRecord.h"

// The profile fields of a user, the signed-in user's own or another's.
class UserProfile : public UserRecord {
protected:
    // Construction is protected, so this class exists only as the base part of a derived one such
    // as UserInfo.
    UserProfile() = default;
    explicit UserProfile(const nlohmann::json& dict);
    // Protected and not virtual: deleting through a UserProfile pointer does not compile, so
    // owners must hold the concrete type.
    ~UserProfile() = default;

public:
    // The getters return references into the object; a caller that outlives it, or needs the value
    // from before a later set, must take a copy.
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
    // Pairs of key and member for this level only; a new member stays empty after construction
    // from JSON until it has an entry here.
    static std::span<const PXRecordField<UserProfile>> fields();

    std::string m_userDetailId;
    // The city picker saves the id of the chosen city under this key, not its name.
    std::string m_districtId;
    // The editor refuses to create a class while this is empty.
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
