/*
 * Turns reply bytes into lists of HttpDataItem whose slots are numbered by a mapping. The public
 * methods mostly just name a mapping; items() parses the bytes, sourceValue() picks the part of
 * the reply to read and makeItem() copies its values into slots. Slot numbers are the contract
 * with the readers of the items, so changing one means changing those readers. A reply that is
 * unusable or has no rows gives an empty list, without telling the two apart. getsUIData alone
 * also writes to the store.
 */
#include "Oscava/records/GetsJSONValues.h"

#include <limits>
#include <vector>

#include "Oscava/records/Database.h"
#include "platform/Preferences.h"

namespace oscava {
namespace {

// The largest index, so it cannot clash with a real slot; it sends a value to setDict instead.
constexpr std::size_t kDict = std::numeric_limits<std::size_t>::max();

// Where an item's value comes from: a key (inner: a key inside the object under key), or a
// fixed text when key is empty.
struct Field {
    // Slot number in the item, or kDict.
    std::size_t index;
    // The views do not own their text, so a mapping must be built from text that outlives it, as
    // the literals below do.
    std::string_view key;
    std::string_view inner = {};
    std::string_view fixed = {};
    // Affects only a key that is present with null; a missing key still leaves the slot unset.
    bool nullAsEmpty = false;
};

// Envelope means the reply object itself; Obj and Msg are its members of those names, and
// FirstResult is the first element of its "results".
enum class Source { Obj, Msg, Envelope, FirstResult };

struct Mapping {
    Source source;
    std::vector<Field> fields;
    // When set, a reply that CardJson::isSuccess rejects gives no items, even if the source holds
    // data.
    bool onlyOnSuccess = false;
};

// The result may refer into reply, so reply has to outlive it; items() keeps it in a local for
// that reason.
const nlohmann::json& sourceValue(const nlohmann::json& reply, Source source) {
    switch (source) {
    case Source::Obj:
        return CardJson::member(reply, "obj");
    case Source::Msg:
        return CardJson::member(reply, "msg");
    case Source::FirstResult: {
        // Static because the function returns a reference, which must not point to a local. A null
        // is neither object nor array, so items() then returns an empty list.
        static const nlohmann::json null;
        const auto& results = CardJson::member(reply, "results");
        return results.is_array() && !results.empty() ? results.front() : null;
    }
    case Source::Envelope:
        break;
    }
    return reply;
}

// Expects an object, which items() checks before each call. Values are copied without conversion,
// so numbers stay numbers and nested arrays stay arrays.
HttpDataItem makeItem(const nlohmann::json& element, const std::vector<Field>& fields) {
    HttpDataItem item;
    for (const auto& field : fields) {
        // Keeps a missing key apart from a null one: missing leaves the slot unset, null is stored
        // as null unless nullAsEmpty is set.
        std::optional<nlohmann::json> value;
        if (field.key.empty()) {
            value = std::string(field.fixed);
        } else {
            auto it = element.find(field.key);
            if (it != element.end() && !field.inner.empty()) {
                // With key "Spliter" and inner "SplitChar", {"Spliter":{"SplitChar":";"}} gives
                // ";". If Spliter is text or null, end() stands for not found and the slot stays
                // unset.
                auto inner = it->is_object() ? it->find(field.inner) : it->end();
                if (inner != it->end())
                    value = *inner;
            } else if (it != element.end()) {
                value = *it;
            }
            if (field.nullAsEmpty && value && value->is_null())
                value = "";
        }
        if (!value)
            continue;
        if (field.index == kDict)
            item.setDict(std::move(*value));
        else
            item.setValue(field.index, std::move(*value));
    }
    return item;
}

// A single object gives one item and an array gives one per object in it; other values give none.
std::vector<HttpDataItem> items(std::string_view bytes, const Mapping& mapping) {
    std::vector<HttpDataItem> result;
    const auto reply = CardJson::parse(bytes);
    // The kind is checked first, so isSuccess is asked only about an object.
    if (!reply.is_object() || (mapping.onlyOnSuccess && !CardJson::isSuccess(reply)))
        return result;
    const auto& value = sourceValue(reply, mapping.source);
    if (value.is_object()) {
        result.push_back(makeItem(value, mapping.fields));
    } else if (value.is_array()) {
        for (const auto& element : value) {
            // Skipped elements leave no gap, so an item's position can differ from its position in
            // the reply.
            if (element.is_object())
                result.push_back(makeItem(element, mapping.fields));
        }
    }
    return result;
}

// Gives exactly one item for any reply object, failed ones included, so callers can read "success"
// in slot 2 and the message in slot 0.
const Mapping kEnvelope{Source::Envelope, {{0, "msg"}, {1, "obj"}, {2, "success"}}};
// Shared by the login type, card type and pay type lists; changing a slot here changes all three.
const Mapping kCodeName{Source::Obj, {{0, "Code"}, {1, "Name"}}};

} // namespace

// PosCode is in slot 8 here but in slot 11 in getsMFTrjnsData, so items of the two methods cannot
// be read by the same slot numbers.
std::vector<HttpDataItem> GetsJSONValues::getsAweekAndHistoryData(std::string_view bytes) {
    return items(bytes, {Source::Obj,
                         {{0, "AccAmt"},
                          {1, "AccTypeName"},
                          {2, "Account"},
                          {3, "CardBalance"},
                          {4, "ConsumeType"},
                          {5, "EffectDate"},
                          {6, "FromJnNumber"},
                          {7, "JnDateTime"},
                          {8, "PosCode"},
                          {9, "MercAccount"},
                          {10, "MercName"},
                          {11, "SysCode"},
                          {12, "SysName"},
                          {13, "TranAmt"},
                          {14, "TranName"}}});
}

// Only the first result counts. An empty or missing "results" gives an empty list.
std::vector<HttpDataItem> GetsJSONValues::getsAppIdData(std::string_view bytes) {
    return items(bytes, {Source::FirstResult, {{0, "version"}, {1, "trackViewUrl"}}});
}

std::vector<HttpDataItem> GetsJSONValues::getsLoginTypeData(std::string_view bytes) {
    return items(bytes, kCodeName);
}

std::vector<HttpDataItem> GetsJSONValues::getsLoginData(std::string_view bytes) {
    return items(bytes, kEnvelope);
}

// Reads "msg", the member that the envelope mapping passes on as slot 0. The closing true limits
// it to successful replies, so a failure gives an empty list and not an item made from its
// message.
std::vector<HttpDataItem> GetsJSONValues::getsInfoData(std::string_view bytes) {
    return items(bytes, {Source::Msg,
                         {{0, "bankbalance"},
                          {1, "bankno"},
                          {2, "cardbalance"},
                          {3, "cardno"},
                          {4, "frozen"},
                          {5, "name"},
                          {6, "showbankbalance"},
                          {7, "sno"},
                          {8, "state"},
                          {9, "tmpbalance"},
                          {10, "pretmpbalance"},
                          {11, "standingname"},
                          {12, "deptname"}},
                         true});
}

std::vector<HttpDataItem> GetsJSONValues::getsCardLossData(std::string_view bytes) {
    return items(bytes, kEnvelope);
}

// The slots do not follow EaccInfoModel's property order: slot 0 is IsBanlace and the account is
// in slot 8, while the table there starts with account.
std::vector<HttpDataItem> GetsJSONValues::getsEaccInfoData(std::string_view bytes) {
    return items(bytes, {Source::Obj,
                         {{0, "IsBanlace"},
                          {1, "IsCardMoney"},
                          {2, "IsDisable"},
                          {3, "IsGood"},
                          {4, "IsLock"},
                          {5, "IsSpecial"},
                          {6, "accamt"},
                          {7, "accinfo_flag"},
                          {8, "account"},
                          {9, "acctype"},
                          {10, "acctype_flag"},
                          {11, "createdatetime"},
                          {12, "name"}}});
}

// Slot 1 receives "obj" whole, whatever its kind.
std::vector<HttpDataItem> GetsJSONValues::getsBankTransferData(std::string_view bytes) {
    return items(bytes, kEnvelope);
}

std::vector<HttpDataItem> GetsJSONValues::getsCardTypeData(std::string_view bytes) {
    return items(bytes, kCodeName);
}

std::vector<HttpDataItem> GetsJSONValues::getsPayTypeListData(std::string_view bytes) {
    return items(bytes, kCodeName);
}

std::vector<HttpDataItem> GetsJSONValues::getsCardTypeNumData(std::string_view bytes) {
    return items(
        bytes,
        {Source::Obj,
         {{0, "BZ"}, {1, "CJSJ"}, {2, "FBJG"}, {3, "FBXXID"}, {4, "FBZ"}, {5, "FWCS"}, {6, "NR"}}});
}

std::vector<HttpDataItem> GetsJSONValues::getsNFixCardListData(std::string_view bytes) {
    return items(bytes, {Source::Obj,
                         {{0, "Addr"},
                          {1, "DATETIME"},
                          {2, "Email"},
                          {3, "FromCardID"},
                          {4, "FromName"},
                          {5, "Sno"},
                          {6, "Tel"},
                          {7, "ToIDNo"},
                          {8, "ToName"}}});
}

std::vector<HttpDataItem> GetsJSONValues::getsAllSubsidyTrjnData(std::string_view bytes) {
    return items(bytes, {Source::Obj,
                         {{0, "AccType"},
                          {1, "FromAccount"},
                          {2, "JndateTime"},
                          {3, "SchCode"},
                          {4, "SubAmt"},
                          {5, "SubType"},
                          {6, "Subjnstatus"},
                          {7, "SysCode"},
                          {8, "SysName"},
                          {9, "ToAccount"},
                          {10, "TranCode"},
                          {11, "TranName"}}});
}

// A null DepartmentName becomes empty text. Slot 13 is not read from the reply but starts as the
// text "0", which puts StrCreateTime in slot 14.
std::vector<HttpDataItem> GetsJSONValues::getsContentsData(std::string_view bytes) {
    return items(bytes, {Source::Obj,
                         {{0, "ContentCategoryID"},
                          {1, "Context"},
                          {2, "CreateTime"},
                          {3, "DepartmentName", {}, {}, true},
                          {4, "FireTime"},
                          {5, "ID"},
                          {6, "KeyWord"},
                          {7, "Name"},
                          {8, "OverTime"},
                          {9, "PicAddr"},
                          {10, "Title"},
                          {11, "SenderID"},
                          {12, "SenderName"},
                          {13, {}, {}, "0"},
                          {14, "StrCreateTime"}}});
}

std::vector<HttpDataItem> GetsJSONValues::getsSchoolInfoData(std::string_view bytes) {
    return items(bytes, {Source::Obj,
                         {{0, "CreateTime"},
                          {1, "EntityType"},
                          {2, "ID"},
                          {3, "LogoName"},
                          {4, "Name"},
                          {5, "Remark"},
                          {6, "SchoolCode"},
                          {7, "SchoolName"},
                          {8, "ServerIp"},
                          {9, "ValidMessage"}}});
}

// TranAmt is in slot 14, where getsAweekAndHistoryData has TranName; this mapping does not read
// TranName.
std::vector<HttpDataItem> GetsJSONValues::getsMFTrjnsData(std::string_view bytes) {
    return items(bytes, {Source::Obj,
                         {{0, "AccAmt"},
                          {1, "AccTypeName"},
                          {2, "Account"},
                          {3, "CardBalance"},
                          {4, "ConsumeType"},
                          {5, "EffectDate"},
                          {6, "FromJnNumber"},
                          {7, "JnDateTime"},
                          {8, "JnDateTime"},
                          {9, "MercAccount"},
                          {10, "MercName"},
                          {11, "PosCode"},
                          {12, "SysCode"},
                          {13, "SysName"},
                          {14, "TranAmt"}}});
}

// Slot 6 reaches one level down, to SplitChar inside the Spliter object, and stays unset when
// Spliter is not an object.
std::vector<HttpDataItem> GetsJSONValues::getsNetFeeTypeData(std::string_view bytes) {
    return items(bytes, {Source::Obj,
                         {{0, "Code"},
                          {1, "CreateTime"},
                          {2, "EntityType"},
                          {3, "ID"},
                          {4, "LookupType"},
                          {5, "Name"},
                          {6, "Spliter", "SplitChar"},
                          {7, "ValidMessage"},
                          {8, "Value"}}});
}

// Name comes first here, unlike in the Code and Name lists, where slot 0 is the code.
std::vector<HttpDataItem> GetsJSONValues::getsXiaoQuData(std::string_view bytes) {
    return items(bytes, {Source::Obj, {{0, "Name"}, {1, "Value"}}});
}

std::vector<HttpDataItem> GetsJSONValues::getsOrderListData(std::string_view bytes) {
    return items(bytes, {Source::Obj,
                         {{0, "Amount"},
                          {1, "Code"},
                          {2, "CreateTime"},
                          {3, "FeeState"},
                          {4, "NameMemo"},
                          {5, "PayState"},
                          {6, "SN"},
                          {7, "StrCreateTime"}}});
}

// Receivers goes to the item's dict as a whole and uses no slot, so the numbering runs on from 4
// to 5. Slots 10 and 11 start as the text "0". Unlike in getsContentsData, a null DepartmentName
// stays null.
std::vector<HttpDataItem> GetsJSONValues::getsReceiveListData(std::string_view bytes) {
    return items(bytes, {Source::Obj,
                         {{0, "ContentCategoryID"},
                          {1, "ContentIsRead"},
                          {2, "Context"},
                          {3, "DepartmentName"},
                          {4, "ID"},
                          {kDict, "Receivers"},
                          {5, "SenderID"},
                          {6, "SenderName"},
                          {7, "Status"},
                          {8, "StrCreateTime"},
                          {9, "Title"},
                          {10, {}, {}, "0"},
                          {11, {}, {}, "0"}}});
}

// SenderID is in slot 5 as in getsReceiveListData, but StrCreateTime is in slot 4 here and in slot
// 8 there.
std::vector<HttpDataItem> GetsJSONValues::getsRecByContentData(std::string_view bytes) {
    return items(bytes, {Source::Obj,
                         {{0, "ContentID"},
                          {1, "ID"},
                          {2, "IsRead"},
                          {3, "Name"},
                          {4, "StrCreateTime"},
                          {5, "SenderID"},
                          {6, "UserID"}}});
}

std::vector<HttpDataItem> GetsJSONValues::getsCopyrightContactData(std::string_view bytes) {
    return items(bytes, {Source::Obj, {{0, "Code"}, {1, "ID"}, {2, "Name"}, {3, "Value"}}});
}

// The keys are looked up exactly as spelt, FunVesion and Vesion included; a key the reply lacks
// leaves its slot unset.
std::vector<HttpDataItem> GetsJSONValues::getsLatestUpgradeData(std::string_view bytes) {
    return items(bytes, {Source::Obj,
                         {{0, "CreateTime"},
                          {1, "DownLoadTime"},
                          {2, "EntityType"},
                          {3, "FunVesion"},
                          {4, "ID"},
                          {5, "IsMustUpgrade"},
                          {6, "Name"},
                          {7, "Remark"},
                          {8, "SchoolCode"},
                          {9, "ID"},
                          {10, "ServerUrl"},
                          {11, "Size"},
                          {12, "ValidMessage"},
                          {13, "Vesion"}}});
}

std::vector<HttpDataItem> GetsJSONValues::getsHisTotalData(std::string_view bytes) {
    return items(bytes, {Source::Obj,
                         {{0, "DownLoadTime"},
                          {1, "FailAmount"},
                          {2, "FailCount"},
                          {3, "NewAddUser"},
                          {4, "SucceedAmount"},
                          {5, "SucceedCount"},
                          {6, "UserCount"}}});
}

std::vector<HttpDataItem> GetsJSONValues::getsClickAppData(std::string_view bytes) {
    return items(bytes, {Source::Obj, {{0, "Area"}, {1, "Code"}, {2, "Count"}, {3, "Name"}}});
}

// The limit keeps the JSON kind of the reply, so it may be a number or text.
std::vector<HttpDataItem> GetsJSONValues::TransferInfoData(std::string_view bytes) {
    return items(bytes, {Source::Obj, {{0, "isNeedBankNo"}, {1, "isNeedBankPwd"}, {2, "limit"}}});
}

// Besides returning the rows, replaces the stored function list, so Database::readItem can supply
// it later. The rows are returned even when storing fails, because replaceUI logs the error and
// does not throw.
std::vector<HttpDataItem> GetsJSONValues::getsUIData(std::string_view bytes) {
    // Leaves before the store is touched, so an error reply or a single object keeps the list
    // stored earlier. An empty array passes this test and empties the table.
    if (!CardJson::member(CardJson::parse(bytes), "obj").is_array())
        return {};
    // Slot 3, IconName, becomes the store's name column, by which rows are looked up and deleted.
    // IsNeedPermission in slot 11 has no column, so it is present in the returned rows but not in
    // those read back.
    auto rows = items(bytes, {Source::Obj,
                              {{3, "IconName"},
                               {0, "Code"},
                               {1, "", {}, ""},
                               {2, "ID"},
                               {4, "IsDisplay"},
                               {5, "IsEnable"},
                               {6, "IsNeedLogin"},
                               {7, "Name"},
                               {8, "Order"},
                               {9, "ParentID"},
                               {10, "StartContext"},
                               {11, "IsNeedPermission"},
                               {12, "Paras"}}});
    // Read once before the loop, so all rows carry the same text; the store keeps it in name12.
    const auto downLoadTime =
        platform::Preferences::standard().stringForKey("downLoadTime").value_or("");
    for (auto& row : rows)
        row.setValue(13, downLoadTime);
    // A separate connection to the default file, opened here and closed on return. Its constructor
    // creates missing tables before replaceUI needs them.
    Database store;
    store.replaceUI(rows);
    return rows;
}

} // namespace oscava
