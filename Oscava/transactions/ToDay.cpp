/*
 * Describes today's list: the date is for the header alone, the count sends empty dates and the
 * page requests none.
 */
#include "Oscava/transactions/ToDay.h"

#include "Oscava/records/GetsDate.h"

namespace oscava {

TrjnListStyle ToDay::style() const {
    return {.title = "当日流水查询",
            .dateText = " " + GetsDate::getsDateDay(0),
            .countType = "1",
            .beginDate = "",
            .endDate = "",
            .pagePath = "/Api/Card/GetCurrentTrjn",
            .pageTag = 6};
}

} // namespace oscava
