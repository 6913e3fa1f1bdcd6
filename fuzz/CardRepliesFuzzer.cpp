// Feeds arbitrary bytes as a card service reply through every mapping of the card module into its
// records (the standalone screens' too), and reads each value back as text as the screens do.
#include "Oscava/net/CardJson.h"
#include "Oscava/records/AWeekAndHistoryModel.h"
#include "Oscava/records/BasicInfoModel.h"
#include "Oscava/records/CommonTypeModel.h"
#include "Oscava/records/EaccInfoModel.h"
#include "Oscava/records/GetsJSONValues.h"
#include "Oscava/records/NFixCardModel.h"
#include "Oscava/records/TransferInfoModel.h"
#include "Oscava/standalone/AnalysisModel.h"
#include "Oscava/records/CardMessageModel.h"
#include "Oscava/standalone/CardNoticeModel.h"
#include "Oscava/standalone/CardNoticeTypeModel.h"
#include "Oscava/standalone/FaqModel.h"
#include "Oscava/standalone/FeeTrjnModel.h"
#include "Oscava/records/FunctionModel.h"
#include "Oscava/standalone/LoginTypeModel.h"
#include "Oscava/standalone/MyNewsModel.h"
#include "Oscava/standalone/SchoolInfoModel.h"
#include "Oscava/standalone/StatisticsModel.h"
#include "Oscava/standalone/SubsidyTrjnModel.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using namespace oscava;

namespace {

using Rows = std::vector<HttpDataItem> (*)(std::string_view);

// Every row of a row mapping, each value read as text.
template <Rows rows> void readRows(std::string_view bytes) {
    // The mapping is a template argument, so each instance of this function has the plain
    // signature that the reader table holds. The rows are read here only to run the conversion:
    // the text is dropped, and a fault shows as a crash or a sanitizer report.
    for (const auto& row : rows(bytes)) {
        // Goes through every slot a row has, not just the filled ones. A slot may hold no value,
        // so it is tested before it is dereferenced.
        for (std::size_t i = 0; i < HttpDataItem::kValueCount; ++i)
            if (const auto& value = row.value(i))
                CardJson::text(*value);
        // The dictionary is optional as well, and is turned into text as a whole, not entry by
        // entry.
        if (row.dict())
            CardJson::text(*row.dict());
    }
}

// Every record of the list and of the object under "msg", each property read as text.
template <class Record> void readRecords(std::string_view bytes) {
    // Both mappings run on the same bytes before any record is read, since the braced list is
    // built first. A record type fits here if its properties() yields entries whose member is a
    // pointer to a member that CardJson::text() accepts.
    for (const auto& records : {GetsJSONValues::tranHttpDataToModel<Record>(bytes),
                                GetsJSONValues::tranHttpDataToModel<Record>(bytes, "msg")})
        for (const auto& record : records)
            for (const auto& property : Record::properties())
                CardJson::text(record.*(property.member));
}

// The first byte of an input picks one.
constexpr void (*kReaders[])(std::string_view) = {
    readRows<GetsJSONValues::getsAweekAndHistoryData>,
    readRows<GetsJSONValues::getsAppIdData>,
    readRows<GetsJSONValues::getsLoginTypeData>,
    readRows<GetsJSONValues::getsLoginData>,
    readRows<GetsJSONValues::getsInfoData>,
    readRows<GetsJSONValues::getsCardLossData>,
    readRows<GetsJSONValues::getsEaccInfoData>,
    readRows<GetsJSONValues::getsBankTransferData>,
    readRows<GetsJSONValues::getsCardTypeData>,
    readRows<GetsJSONValues::getsPayTypeListData>,
    readRows<GetsJSONValues::getsCardTypeNumData>,
    readRows<GetsJSONValues::getsNFixCardListData>,
    readRows<GetsJSONValues::getsAllSubsidyTrjnData>,
    readRows<GetsJSONValues::getsContentsData>,
    readRows<GetsJSONValues::getsSchoolInfoData>,
    readRows<GetsJSONValues::getsMFTrjnsData>,
    readRows<GetsJSONValues::getsNetFeeTypeData>,
    readRows<GetsJSONValues::getsXiaoQuData>,
    readRows<GetsJSONValues::getsOrderListData>,
    readRows<GetsJSONValues::getsReceiveListData>,
    readRows<GetsJSONValues::getsRecByContentData>,
    readRows<GetsJSONValues::getsCopyrightContactData>,
    readRows<GetsJSONValues::getsLatestUpgradeData>,
    readRows<GetsJSONValues::getsHisTotalData>,
    readRows<GetsJSONValues::getsClickAppData>,
    readRows<GetsJSONValues::TransferInfoData>,
    readRows<GetsJSONValues::getsUIData>,
    readRecords<AWeekAndHistoryModel>,
    readRecords<BasicInfoModel>,
    readRecords<CommonTypeModel>,
    readRecords<EaccInfoModel>,
    readRecords<NFixCardModel>,
    readRecords<TransferInfoModel>,
    readRecords<AnalysisModel>,
    readRecords<CardMessageModel>,
    readRecords<CardNoticeModel>,
    readRecords<CardNoticeTypeModel>,
    readRecords<FaqModel>,
    readRecords<FeeTrjnModel>,
    readRecords<FunctionModel>,
    readRecords<LoginTypeModel>,
    readRecords<MyNewsModel>,
    readRecords<SchoolInfoModel>,
    readRecords<StatisticsModel>,
    readRecords<SubsidyTrjnModel>,
};

} // namespace

// The fuzzing engine calls this once per input. The first byte chooses the reader and the bytes
// after it are the reply, so one corpus serves all the mappings.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is nothing to choose by, and size - 1 below would wrap round to a
    // huge length.
    if (size == 0)
        return 0;
    // Taken from the table, so a new reader is reached without a change here, as long as there are
    // at most 256. With the 45 entries listed, byte 47 gives 47 % 45 = 2, the third reader. A
    // reader put in the middle shifts those after it, and saved inputs then reach other mappings;
    // one added at the end keeps the choice for bytes 0 to 44.
    constexpr std::size_t kCount = sizeof kReaders / sizeof kReaders[0];
    // An input of one byte hands the reader an empty reply. The view points into the engine's
    // buffer and has no terminating zero, so a mapping must go by its length.
    kReaders[data[0] % kCount](std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    return 0;
}
