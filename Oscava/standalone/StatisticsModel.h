/*
 * Keeps the figures of a statistics record as JSON values, unconverted. The table from
 * properties() gives generic code a way to the private members, and the accessors give callers a
 * view they can't write through.
 */
#pragma once

#include "Oscava/records/BaseModel.h"

namespace oscava {

// Card reply record: the usage statistics of the card firm's app.
class StatisticsModel final : public BaseModel {
public:
    static const PropertyTable<StatisticsModel>& properties();

    // Counts and amounts come back as JSON, so convert them before doing sums; a numeric get on a
    // string value throws.
    const nlohmann::json& NewAddUser() const { return m_NewAddUser; }
    const nlohmann::json& UserCount() const { return m_UserCount; }
    const nlohmann::json& DownLoadTime() const { return m_DownLoadTime; }
    const nlohmann::json& DownLoadForAndroid() const { return m_DownLoadForAndroid; }
    const nlohmann::json& DownLaodForIos() const { return m_DownLaodForIos; }
    const nlohmann::json& SucceedCount() const { return m_SucceedCount; }
    const nlohmann::json& SucceedAmount() const { return m_SucceedAmount; }
    const nlohmann::json& FailCount() const { return m_FailCount; }
    const nlohmann::json& FailAmount() const { return m_FailAmount; }

private:
    // The string default keeps an unfilled field from being null.
    nlohmann::json m_NewAddUser = "";
    nlohmann::json m_UserCount = "";
    nlohmann::json m_DownLoadTime = "";
    nlohmann::json m_DownLoadForAndroid = "";
    nlohmann::json m_DownLaodForIos = "";
    nlohmann::json m_SucceedCount = "";
    nlohmann::json m_SucceedAmount = "";
    nlohmann::json m_FailCount = "";
    nlohmann::json m_FailAmount = "";
};

} // namespace oscava
