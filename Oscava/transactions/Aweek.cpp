/*
 * Describes the past week's list as settings for the base controller.
 */
#include "Oscava/transactions/Aweek.h"

#include "Oscava/records/GetsDate.h"

namespace oscava {

TrjnListStyle Aweek::style() const {
    // Days back from today, so the range runs from six days ago to yesterday; the same strings
    // serve as shown text and query dates.
    const auto first = GetsDate::getsDateDay(6);
    const auto last = GetsDate::getsDateDay(1);
    return {.title = "近一周流水",
            .dateText = first + " - " + last,
            .countType = "2",
            .beginDate = first,
            .endDate = last,
            .pagePath = "/Api/Card/GetHistoryTrjn",
            .pageTag = 7,
            .pageHasDates = true,
            .readsModels = true};
}

} // namespace oscava
