#pragma once

#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "Oscava/net/CardJson.h"
#include "Oscava/records/ClassUtils.h"
#include "Oscava/records/Database.h"
#include "Oscava/records/FunctionModel.h"
#include "Oscava/records/HttpDataItem.h"

namespace oscava {

// Turns card reply bytes into lists of records. Every operation gives an empty list when the
// bytes are not a JSON object or a value it needs is missing or null.
class GetsJSONValues final {
public:
    // One Record per object element of the "obj" array, in order.
    template <class Record> static std::vector<Record> tranHttpDataToModel(std::string_view bytes) {
        std::vector<Record> records;
        const auto reply = CardJson::parse(bytes);
        const auto& list = CardJson::member(reply, "obj");
        if (!list.is_array())
            return records;
        for (const auto& element : list) {
            if (element.is_object())
                records.push_back(ClassUtils::getModel<Record>(element));
        }
        return records;
    }

    // At most one Record, from the object under inStr (the whole reply when inStr is empty).
    template <class Record>
    static std::vector<Record> tranHttpDataToModel(std::string_view bytes, std::string_view inStr) {
        std::vector<Record> records;
        const auto reply = CardJson::parse(bytes);
        const auto& value = inStr.empty() ? reply : CardJson::member(reply, inStr);
        if (reply.is_object() && value.is_object())
            records.push_back(ClassUtils::getModel<Record>(value));
        return records;
    }

    // The records of the "obj" list, stored in a new store as they are built (FunctionModel: in
    // place of the rows before, in one transaction). A reply without a list touches nothing.
    template <class Record>
    static std::vector<Record> tranHttpDataToModelAndInsertDB(std::string_view bytes) {
        if (!CardJson::member(CardJson::parse(bytes), "obj").is_array())
            return {};
        auto records = tranHttpDataToModel<Record>(bytes);
        Database store;
        if constexpr (std::is_same_v<Record, FunctionModel>) {
            store.replaceModels(records);
        } else {
            for (const auto& record : records)
                store.insertModel(record);
        }
        store.closeDatabase();
        return records;
    }
    // The card firm's function list in place of the stored one (table UI); answers the rows.
    static std::vector<HttpDataItem> getsUIData(std::string_view bytes);

    static std::vector<HttpDataItem> getsAweekAndHistoryData(std::string_view bytes);
    static std::vector<HttpDataItem> getsAppIdData(std::string_view bytes);
    static std::vector<HttpDataItem> getsLoginTypeData(std::string_view bytes);
    static std::vector<HttpDataItem> getsLoginData(std::string_view bytes);
    static std::vector<HttpDataItem> getsInfoData(std::string_view bytes);
    static std::vector<HttpDataItem> getsCardLossData(std::string_view bytes);
    static std::vector<HttpDataItem> getsEaccInfoData(std::string_view bytes);
    static std::vector<HttpDataItem> getsBankTransferData(std::string_view bytes);
    static std::vector<HttpDataItem> getsCardTypeData(std::string_view bytes);
    static std::vector<HttpDataItem> getsPayTypeListData(std::string_view bytes);
    static std::vector<HttpDataItem> getsCardTypeNumData(std::string_view bytes);
    static std::vector<HttpDataItem> getsNFixCardListData(std::string_view bytes);
    static std::vector<HttpDataItem> getsAllSubsidyTrjnData(std::string_view bytes);
    static std::vector<HttpDataItem> getsContentsData(std::string_view bytes);
    static std::vector<HttpDataItem> getsSchoolInfoData(std::string_view bytes);
    static std::vector<HttpDataItem> getsMFTrjnsData(std::string_view bytes);
    static std::vector<HttpDataItem> getsNetFeeTypeData(std::string_view bytes);
    static std::vector<HttpDataItem> getsXiaoQuData(std::string_view bytes);
    static std::vector<HttpDataItem> getsOrderListData(std::string_view bytes);
    static std::vector<HttpDataItem> getsReceiveListData(std::string_view bytes);
    static std::vector<HttpDataItem> getsRecByContentData(std::string_view bytes);
    static std::vector<HttpDataItem> getsCopyrightContactData(std::string_view bytes);
    static std::vector<HttpDataItem> getsLatestUpgradeData(std::string_view bytes);
    static std::vector<HttpDataItem> getsHisTotalData(std::string_view bytes);
    static std::vector<HttpDataItem> getsClickAppData(std::string_view bytes);
    static std::vector<HttpDataItem> TransferInfoData(std::string_view bytes);
};

} // namespace oscava
