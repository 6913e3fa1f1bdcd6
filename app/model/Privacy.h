/*
 * Carries one user's privacy choices as plain text, filled from JSON by key or set one by one.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// The user's privacy settings.
class Privacy final {
public:
    // Gives a record whose strings are all empty, ready for the setters.
    Privacy() = default;
    explicit Privacy(const nlohmann::json& dict);

    const std::string& userId() const { return m_userId; }
    void setUserId(std::string value) { m_userId = std::move(value); }
    // The settings are strings, not flags, so a non-empty "0" is still a value; compare the text
    // rather than testing for emptiness.
    const std::string& validation() const { return m_validation; }
    void setValidation(std::string value) { m_validation = std::move(value); }
    const std::string& friends() const { return m_friends; }
    void setFriends(std::string value) { m_friends = std::move(value); }
    const std::string& classStudent() const { return m_classStudent; }
    void setClassStudent(std::string value) { m_classStudent = std::move(value); }
    const std::string& alumnus() const { return m_alumnus; }
    void setAlumnus(std::string value) { m_alumnus = std::move(value); }
    const std::string& updateTime() const { return m_updateTime; }
    void setUpdateTime(std::string value) { m_updateTime = std::move(value); }

private:
    // Key table used by the JSON constructor; a setting without a row there is not read.
    static std::span<const PXRecordField<Privacy>> fields();

    std::string m_userId;
    std::string m_validation;
    std::string m_friends;
    std::string m_classStudent;
    std::string m_alumnus;
    std::string m_updateTime;
};
