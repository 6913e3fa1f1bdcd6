/*
 * Describes the list of a period: its dates go with the count request and, through pageHasDates,
 * with the page requests too.
 */
#include "Oscava/transactions/Result.h"

namespace oscava {

TrjnListStyle Result::style() const {
    return {.title = "历史流水查询",
            .dateText = m_start + " - " + m_end,
            .countType = "2",
            .beginDate = m_start,
            .endDate = m_end,
            .pagePath = "/Api/Card/GetHistoryTrjn",
            .pageTag = 7,
            .pageHasDates = true};
}

} // namespace oscava
