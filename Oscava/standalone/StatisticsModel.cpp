/*
 * Links the keys of a statistics record to the members that store them.
 */
#include "Oscava/standalone/StatisticsModel.h"

namespace oscava {

const PropertyTable<StatisticsModel>& StatisticsModel::properties() {
    // The table is built on the first call and reused after that. Member pointers let one table
    // serve every record of the class.
    static const PropertyTable<StatisticsModel> table{
        {"NewAddUser", &StatisticsModel::m_NewAddUser},
        {"UserCount", &StatisticsModel::m_UserCount},
        {"DownLoadTime", &StatisticsModel::m_DownLoadTime},
        {"DownLoadForAndroid", &StatisticsModel::m_DownLoadForAndroid},
        {"DownLaodForIos", &StatisticsModel::m_DownLaodForIos},
        {"SucceedCount", &StatisticsModel::m_SucceedCount},
        {"SucceedAmount", &StatisticsModel::m_SucceedAmount},
        {"FailCount", &StatisticsModel::m_FailCount},
        {"FailAmount", &StatisticsModel::m_FailAmount},
    };
    return table;
}

} // namespace oscava
