#pragma once

#include "PXLibrary/NetworkHeader.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class AlumniTouchInfo;
class MyPayList;
class OneCard;
class PostComment;
class PostDetial;
class TeachWeek;

// One successful reply on its way into the request record.
struct ParsedReply {
    NetworkHeader& header;
    const nlohmann::json& root;
    const nlohmann::json* items; // nothing when the key is absent

    const nlohmann::json* itemsList() const;
    // "items" as a list with at least one element.
    const nlohmann::json* filledList() const;
    std::optional<std::string> msg() const;
};

// How the payload of a successful reply becomes the record's data: true when the delegate is to
// get networkFinished. Each request type names its shape in the RequestCatalogue.
using ReplyShape = bool (*)(ParsedReply&);

namespace ReplyShapes {

template <class T> using List = std::vector<std::shared_ptr<T>>;

// A list whose nested part needs more than the record's own constructor.
template <class T> using Build = std::shared_ptr<T> (*)(const nlohmann::json&);

template <class T> std::shared_ptr<T> plain(const nlohmann::json& element) {
    return std::make_shared<T>(element);
}

// One record per object element of the list.
template <class T, Build<T> build = plain<T>> List<T> objectsOf(const nlohmann::json& list) {
    List<T> records;
    for (const nlohmann::json& element : list) {
        if (element.is_object())
            records.push_back(build(element));
    }
    return records;
}

// One record per element, whatever its kind.
template <class T> List<T> everyElementOf(const nlohmann::json& list) {
    List<T> records;
    records.reserve(list.size());
    for (const nlohmann::json& element : list)
        records.push_back(std::make_shared<T>(element));
    return records;
}

// From a list every element, from a single object one record, else none.
template <class T> List<T> tolerantRecords(const ParsedReply& reply) {
    if (const nlohmann::json* list = reply.itemsList())
        return everyElementOf<T>(*list);
    if (reply.items && reply.items->is_object())
        return {std::make_shared<T>(*reply.items)};
    return {};
}

void setNoDetail(ParsedReply& reply);

template <class T> bool tolerantList(ParsedReply& reply) {
    reply.header.setDataList(tolerantRecords<T>(reply));
    return true;
}

template <class T> bool detail(ParsedReply& reply) {
    auto records = tolerantRecords<T>(reply);
    if (records.empty()) {
        setNoDetail(reply);
        return false;
    }
    reply.header.setData(records.front());
    return true;
}

template <class T, Build<T> build = plain<T>> bool strictList(ParsedReply& reply) {
    const nlohmann::json* list = reply.filledList();
    if (!list)
        return false;
    reply.header.setDataList(objectsOf<T, build>(*list));
    return true;
}

template <class T, Build<T> build = plain<T>> bool lenientList(ParsedReply& reply) {
    const nlohmann::json* list = reply.itemsList();
    if (!list)
        return false;
    if (!list->empty())
        reply.header.setDataList(objectsOf<T, build>(*list));
    return true;
}

// The first element of a filled list when it is an object.
const nlohmann::json* firstObject(const ParsedReply& reply);

template <class T> bool firstRecord(ParsedReply& reply) {
    const nlohmann::json* first = firstObject(reply);
    if (!first)
        return false;
    reply.header.setData(std::make_shared<T>(*first));
    return true;
}

bool acknowledge(ParsedReply& reply);
bool failure(ParsedReply& reply);
bool raw(ParsedReply& reply);

// The reply's "msg" stored under key; with intoData in the record's data as well.
void storeMessage(ParsedReply& reply, const char* key, bool intoData);
template <const char* key, bool intoData> bool message(ParsedReply& reply) {
    storeMessage(reply, key, intoData);
    return true;
}

bool cardToken(ParsedReply& reply);
bool cardTokenCheck(ParsedReply& reply);
bool balance(ParsedReply& reply);
bool addressBook(ParsedReply& reply);
// Every element, whatever its kind, becomes a section.
bool contactSections(ParsedReply& reply);

// Nested records.
std::shared_ptr<OneCard> oneCard(const nlohmann::json& element);
std::shared_ptr<TeachWeek> teachWeek(const nlohmann::json& element);
std::shared_ptr<PostDetial> postDetial(const nlohmann::json& element);
std::shared_ptr<PostComment> postComment(const nlohmann::json& element);
std::shared_ptr<MyPayList> myPayList(const nlohmann::json& element);

} // namespace ReplyShapes
