/*
 * Answers the alumni association endpoints and friend requests. install() loads the associations,
 * contact trees and known user ids into one shared Associations object, and each handler runs with
 * its lock held. The listing handlers read from it; the two apply handlers check the ids and then
 * note the request in a set. Applying changes neither the members nor the contacts, so an
 * application stays pending for as long as the object lives.
 */
#include "tools/standin/AssociationService.h"

#include "tools/standin/DataFile.h"
#include "tools/standin/MainReply.h"

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

namespace standin {
namespace {

using nlohmann::json;

// A string as it is, a number as its decimal text.
std::string idText(const json& object, const std::string& key) {
    // A missing key, or an object that is not one, gives an empty id, which callers treat as no
    // match or as invalid.
    if (!object.is_object() || !object.contains(key))
        return {};
    const auto& value = object.at(key);
    // Makes 7 and "7" compare equal, whichever form the data or the request uses.
    if (value.is_number_integer())
        return std::to_string(value.get<long long>());
    return value.is_string() ? value.get<std::string>() : std::string();
}

struct Associations {
    // Taken by the wrapper in install() around each handler; the methods here rely on that and do
    // not lock.
    std::mutex mutex;
    json list = json::array();
    // Keyed by user id; each value is an array of sections with a "code" and a "list" of contacts.
    json contacts = json::object();
    std::set<std::string> users;                                  // everyone who has a contact tree
    std::set<std::pair<std::string, std::string>> applications;   // user, association
    std::set<std::pair<std::string, std::string>> friendRequests; // user, friend

    // An empty id finds nothing, so a request without one cannot match a record that lacks its id.
    // The pointer stays valid because the list does not change after install().
    const json* association(const std::string& alumniId) const {
        for (const auto& item : list)
            if (!alumniId.empty() && idText(item, "alumniId") == alumniId)
                return &item;
        return nullptr;
    }

    static bool isMember(const json& association, const std::string& userId) {
        for (const auto& member : association.value("members", json::array()))
            if (idText(member, "userId") == userId)
                return true;
        return false;
    }

    // Looks in userId's own tree alone, so the answer can differ when the two ids are swapped.
    bool areFriends(const std::string& userId, const std::string& friendId) const {
        const auto tree = contacts.find(userId);
        if (tree == contacts.end() || !tree->is_array())
            return false;
        // Only sections with code "1" count as friends; a contact listed in another section does
        // not.
        for (const auto& section : *tree)
            if (idText(section, "code") == "1")
                for (const auto& contact : section.value("list", json::array()))
                    if (idText(contact, "id") == friendId)
                        return true;
        return false;
    }

    // The association as the list hands it out: without its members.
    static json record(const json& association) {
        // Erases from a copy, since the stored members are still needed for the member list and
        // the membership check.
        json out = association;
        out.erase("members");
        return out;
    }
};

using Handler = std::function<Reply(Associations&, const json&)>;

} // namespace

std::filesystem::path AssociationService::defaultDataDirectory() {
    return std::filesystem::path(ILANYI_STANDIN_DATA_DIR) / "main";
}

void AssociationService::install(StandinServer& server, const std::filesystem::path& dataDirectory,
                                 const std::string& prefix) {
    auto all = std::make_shared<Associations>();
    if (auto list = readJson(dataDirectory / "associations.json"); list.is_array())
        all->list = std::move(list);
    if (auto contacts = readJson(dataDirectory / "contacts.json"); contacts.is_object())
        all->contacts = std::move(contacts);
    // The ids come from users.json, and both apply handlers use them to turn away unknown users.
    if (auto users = readJson(dataDirectory / "users.json"); users.is_array())
        for (const auto& user : users)
            all->users.insert(idText(user, "userId"));

    // Registers a handler under prefix + path; the captured shared pointer keeps the data alive
    // after install() returns. A body that cannot be parsed is refused before the lock is taken.
    auto on = [&server, all, prefix](const std::string& path, Handler handler) {
        server.on(prefix + path, [all, handler](const RecordedRequest& request) {
            const auto params = body(request);
            if (!params)
                return failure("", "请求格式错误");
            std::lock_guard lock(all->mutex);
            return handler(*all, *params);
        });
    };

    on("/alumni/list", [](Associations& all, const json&) {
        json items = json::array();
        for (const auto& item : all.list)
            items.push_back(Associations::record(item));
        return ok("", items);
    });

    on("/alumni/info", [](Associations& all, const json& params) {
        const auto* association = all.association(idText(params, "alumniId"));
        // An unknown association is not an error here: the reply succeeds with an empty list.
        return ok("",
                  association ? json::array({Associations::record(*association)}) : json::array());
    });

    on("/alumni/meber/list", [](Associations& all, const json& params) {
        const auto* association = all.association(idText(params, "alumniId"));
        // Members go out as they are stored, and an unknown association gives an empty list.
        return ok("", association ? association->value("members", json::array()) : json::array());
    });

    on("/alumni/apply", [](Associations& all, const json& params) {
        const auto userId = idText(params, "userId");
        const auto* association = all.association(idText(params, "targetId"));
        // joinType may come as 3 or "3", as idText turns both into the same text. The association
        // pointer is tested here, before the checks below dereference it.
        if (idText(params, "joinType") != "3" || !association || !all.users.contains(userId))
            return failure("140200", "申请失败");
        // Membership is checked before the application is noted, so a member gets this answer and
        // leaves no entry behind.
        if (Associations::isMember(*association, userId))
            return failure("140205", "您已经在这个校友会里了");
        // insert reports false when the pair is already there: the first application succeeds, and
        // the same one again is told to wait for approval.
        if (!all.applications.insert({userId, idText(*association, "alumniId")}).second)
            return failure("140204", "等待审核");
        // Built with envelope because this success carries a code of its own.
        return envelope(true, "140220", "申请成功", json::array());
    });

    on("/friendInfo/apply", [](Associations& all, const json& params) {
        const auto userId = idText(params, "userId");
        const auto friendId = idText(params, "friendId");
        // Both sides have to be known users; the checks below can then rely on two valid ids.
        if (friendId.empty() || !all.users.contains(friendId) || !all.users.contains(userId))
            return failure("080201", "发送失败");
        // Comes before the friends check, so that asking for oneself gets its own message.
        if (friendId == userId)
            return failure("080206", "您不能添加自己为好友");
        if (all.areFriends(userId, friendId))
            return failure("080205", "对方已经在你的好友列表里了");
        // A repeated request leaves the set unchanged and gets the same reply, unlike a repeated
        // application to an association.
        all.friendRequests.insert({userId, friendId});
        return ok("好友申请已发送");
    });
}

} // namespace standin
