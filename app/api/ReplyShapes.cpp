/*
 * Fills a request record from the "items" or "msg" of a successful reply. The ReplyParser calls
 * one shape per reply; the shape narrows "items" through the ParsedReply accessors, builds model
 * records and puts them into the header, and its bool decides whether the request succeeded. The
 * functions from oneCard() on build one record with its nested parts and match the Build
 * signature, so the list templates can take them as arguments. A shape that returns false without
 * setting data leaves the reply text there, which ReplyParser::isMisshapen() looks for.
 */
#include "app/api/ReplyShapes.h"

#include "PXLibrary/PXRecordRule.h"
#include "app/api/ReplyParser.h"
#include "app/model/AddressBook.h"
#include "app/model/AlumniFriend.h"
#include "app/model/AlumniTouchInfo.h"
#include "app/model/AttachmentDto.h"
#include "app/model/Balance.h"
#include "app/model/CardInfo.h"
#include "app/model/MyPayList.h"
#include "app/model/OneCard.h"
#include "app/model/PayOrder.h"
#include "app/model/PostChildComment.h"
#include "app/model/PostComment.h"
#include "app/model/PostDetial.h"
#include "app/model/SingleWeek.h"
#include "app/model/TeachWeek.h"

#include "platform/Log.h"
#include "platform/Preferences.h"

using nlohmann::json;

namespace {
constexpr const char* kNoDetail = "没有详情数据";
constexpr const char* kNothingFound = "没有查询到相关信息！";

// Without a msg the data is set to an empty value, so the raw reply text does not stay behind as
// if it were the message.
void setMsgData(ParsedReply& reply) {
    if (const auto msg = reply.msg())
        reply.header.setData(*msg);
    else
        reply.header.setData({});
}
} // namespace

// Null both for an absent "items" and for one that is no array; callers that treat these apart
// look at items itself.
const json* ParsedReply::itemsList() const {
    return items && items->is_array() ? items : nullptr;
}

const json* ParsedReply::filledList() const {
    const json* list = itemsList();
    return list && !list->empty() ? list : nullptr;
}

// Nothing for an absent or null "msg", but an empty string for "": cardToken() has to check for
// both. A value of another kind is turned into text.
std::optional<std::string> ParsedReply::msg() const {
    const json* value = PXRecordRule::value(root, "msg");
    if (!value || value->is_null())
        return std::nullopt;
    return PXRecordRule::text(*value);
}

namespace ReplyShapes {

// Overwrites the reply text, so a detail without records fails with a readable message and is not
// taken for a misshapen reply.
void setNoDetail(ParsedReply& reply) {
    reply.header.setData(std::string(kNoDetail));
}

// Looks at the front element only: [5, {...}] gives null, although an object follows.
const json* firstObject(const ParsedReply& reply) {
    const json* list = reply.filledList();
    return list && list->front().is_object() ? &list->front() : nullptr;
}

// Ignores "items" and leaves the data as it is.
bool acknowledge(ParsedReply&) {
    return true;
}

bool failure(ParsedReply&) {
    return false;
}

// Takes "items" of whatever JSON kind, and fails only when value() finds none.
bool raw(ParsedReply& reply) {
    if (!reply.items)
        return false;
    reply.header.setData(*reply.items);
    return true;
}

void storeMessage(ParsedReply& reply, const char* key, bool intoData) {
    auto& store = platform::Preferences::standard();
    if (const auto msg = reply.msg())
        store.setString(key, *msg);
    else
        store.removeObjectForKey(key);
    store.synchronize();
    if (intoData)
        setMsgData(reply);
}

// Succeeds with or without a token; only the stored key differs.
bool cardToken(ParsedReply& reply) {
    const auto token = reply.msg();
    if (!token || token->empty()) {
        // No session to keep: a stale token goes, an empty one is not stored.
        auto& store = platform::Preferences::standard();
        store.removeObjectForKey(ReplyParser::kCardToken);
        store.synchronize();
        return true;
    }
    // Marked before the token goes on to be stored. The false argument means that this shape does
    // not set the record's data.
    platform::Log::markSecret(*token);
    return message<ReplyParser::kCardToken, false>(reply);
}

bool cardTokenCheck(ParsedReply& reply) {
    setMsgData(reply);
    return true;
}

bool balance(ParsedReply& reply) {
    const json* first = firstObject(reply);
    if (!first)
        return false;
    // Static, so a valid null value is at hand for each call. A first element without "balance"
    // still yields a Balance, built from null.
    static const json kNull;
    const json* inner = PXRecordRule::value(*first, "balance");
    reply.header.setData(std::make_shared<Balance>(inner ? *inner : kNull));
    return true;
}

bool addressBook(ParsedReply& reply) {
    const json* list = reply.filledList();
    if (!list)
        return false;
    auto records = objectsOf<AddressBook>(*list);
    // A list such as [1, "a"] is filled but holds no object: it fails with its own text, while an
    // empty or absent list fails above with the data untouched.
    if (records.empty()) {
        reply.header.setData(std::string(kNothingFound));
        return false;
    }
    reply.header.setDataList(std::move(records));
    return true;
}

bool contactSections(ParsedReply& reply) {
    const json* list = reply.itemsList();
    if (!list)
        return false;
    // No contacts is a success, but no data list is set, so the data still holds what it held
    // before.
    if (list->empty())
        return true;
    List<AlumniTouchInfo> sections;
    for (const json& element : *list) {
        auto section = std::make_shared<AlumniTouchInfo>(element);
        // The section's list is set only when there are contacts; otherwise it stays as the
        // constructor left it.
        if (const json* contacts = PXRecordRule::list(element, "list");
            contacts && !contacts->empty())
            section->setList(everyElementOf<AlumniFriend>(*contacts));
        sections.push_back(std::move(section));
    }
    reply.header.setDataList(std::move(sections));
    return true;
}

// Each element of "value" becomes a CardInfo, objects or not, so positions match the reply.
std::shared_ptr<OneCard> oneCard(const json& element) {
    auto card = std::make_shared<OneCard>(element);
    if (const json* value = PXRecordRule::list(element, "value"); value && !value->empty())
        card->setValue(everyElementOf<CardInfo>(*value));
    return card;
}

std::shared_ptr<TeachWeek> teachWeek(const json& element) {
    auto week = std::make_shared<TeachWeek>(element);
    // Unlike the values of oneCard(), days that are no objects are dropped, so positions can
    // shift.
    if (const json* days = PXRecordRule::list(element, "dateTeachWeekList"); days && !days->empty())
        week->setDateTeachWeekList(objectsOf<SingleWeek>(*days));
    return week;
}

std::shared_ptr<PostDetial> postDetial(const json& element) {
    auto post = std::make_shared<PostDetial>(element);
    if (const json* dtos = PXRecordRule::list(element, "attachmentDtos"); dtos && !dtos->empty()) {
        // Each object is built twice: here for setPostAttachmentDto(), called once per object in
        // reply order, and below for attachmentList(). The two are separate instances, so a change
        // to one does not show in the other.
        for (const json& dto : *dtos) {
            if (!dto.is_object())
                continue;
            platform::Log::debug("attachmentD:" +
                                 dto.dump(-1, ' ', false, json::error_handler_t::replace));
            post->setPostAttachmentDto(std::make_shared<AttachmentDto>(dto));
        }
        for (auto& attachment : objectsOf<AttachmentDto>(*dtos))
            post->attachmentList().push_back(std::move(attachment));
    }
    return post;
}

std::shared_ptr<PostComment> postComment(const json& element) {
    auto comment = std::make_shared<PostComment>(element);
    // The children are appended to the comment's own list; an empty "children" adds none.
    if (const json* children = PXRecordRule::list(element, "children"))
        for (auto& child : objectsOf<PostChildComment>(*children))
            comment->children().push_back(std::move(child));
    return comment;
}

// Starts from an empty record and fills it key by key, rather than passing element to the
// constructor. When "total" is absent, both sums are read from a null value.
std::shared_ptr<MyPayList> myPayList(const json& element) {
    auto payList = std::make_shared<MyPayList>();
    static const json kNull;
    const json* total = PXRecordRule::value(element, "total");
    payList->setTotalCount(PXRecordRule::text(total ? *total : kNull, "totalCount"));
    payList->setTotalFee(PXRecordRule::text(total ? *total : kNull, "totalFee"));
    if (const json* donates = PXRecordRule::list(element, "donates"))
        payList->setDonates(everyElementOf<PayOrder>(*donates));
    return payList;
}

} // namespace ReplyShapes
