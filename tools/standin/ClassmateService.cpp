/*
 * Serves class groups, people and friend requests from one in-memory Store, filled from two JSON
 * files at install and shared by the handlers through a shared_ptr. Each handler parses the
 * request body first and takes the store's mutex before it touches the data, so a join or friend
 * request is checked and recorded in one step. Changes are not written back to the files. The
 * application path is shared with another service: its earlier handler is looked up during
 * install, so that service has to be installed first.
 */
#include "tools/standin/ClassmateService.h"

#include "tools/standin/DataFile.h"
#include "tools/standin/MainReply.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

namespace standin {
namespace {

using nlohmann::json;

// The user ids of a list in the data, numbers or texts.
std::set<std::string> ids(const json& list) {
    // Numbers are turned into text, so 12 and "12" become the same id and are kept once. Anything
    // but an array gives an empty set.
    std::set<std::string> all;
    if (list.is_array())
        for (const auto& id : list)
            all.insert(id.is_string() ? id.get<std::string>() : id.dump());
    return all;
}

// Membership is held apart from the record, so the record can be sent to clients without exposing
// who belongs or waits.
struct Group {
    json record; // the class group as the list shows it, without membership
    std::set<std::string> members;
    std::set<std::string> applicants;
};

// The mutex guards all other fields once handlers are registered; install fills them before that
// and needs no lock.
struct Store {
    std::mutex mutex;
    json people = json::array();
    std::map<std::string, Group> groups;                    // by classId
    std::map<std::string, std::set<std::string>> friends;   // by userId
    std::set<std::pair<std::string, std::string>> requests; // (from, to)

    // The pointer leads into people, which the handlers do not change after install. It is null
    // for an unknown id.
    const json* person(const std::string& uid) const {
        for (const auto& one : people)
            if (field(one, "uid") == uid)
                return &one;
        return nullptr;
    }
};

using Handler = std::function<Reply(Store&, const json&)>;

// The class group as the asking user sees it: "0" open, "1" a member, "2" waiting.
json groupFor(const Group& group, const std::string& userId) {
    json shown = group.record;
    // Only members are counted; applicants do not raise the number.
    shown["count"] = std::to_string(group.members.size());
    shown["userId"] = userId;
    // Membership is tested first, so a user found in both sets shows as a member.
    shown["isApply"] = group.members.contains(userId)      ? "1"
                       : group.applicants.contains(userId) ? "2"
                                                           : "0";
    return shown;
}

// A member of a class in the shape of the member lists.
json memberOf(const json& person, std::size_t row) {
    // Rows count from 0 and the ids sent from 1: row 0 becomes "1".
    return {{"id", std::to_string(row + 1)},
            {"userId", field(person, "uid")},
            {"name", field(person, "uname")},
            {"head", field(person, "head")},
            {"utype", "2"},
            {"signature", field(person, "signature")}};
}

// The caller must hold the store's mutex, since the checks and the insert have to act on the same
// state.
Reply joinClass(Store& all, const std::string& userId, const std::string& classId) {
    const auto it = all.groups.find(classId);
    // The user id "1" is turned away like an empty one, here and in friend requests.
    if (it == all.groups.end() || userId.empty() || userId == "1")
        return failure("010601", "加入班级异常");
    Group& group = it->second;
    if (group.members.contains(userId))
        return failure("010605", "已加入该班级");
    if (group.applicants.contains(userId))
        return failure("010604", "等待审核");
    // Recording the administrator closes this branch for the next user. In a class without one,
    // the first user becomes a member and administrator at once, and the second ends up among the
    // applicants.
    if (field(group.record, "classAdminId").empty()) {
        // A class nobody looks after: the first to join looks after it.
        group.members.insert(userId);
        const json* person = all.person(userId);
        group.record["classAdminId"] = userId;
        // A user missing from people is shown by id instead of by name.
        group.record["classAdmin"] = person ? field(*person, "uname") : userId;
        return envelope(true, "010606", "成功加入并成为管理员", json::array());
    }
    // From now on groupFor shows "2" to this user, and another application gets "010604".
    group.applicants.insert(userId);
    return envelope(true, "010620", "申请加入成功", json::array());
}

} // namespace

std::filesystem::path ClassmateService::defaultDataDirectory() {
    return std::filesystem::path(ILANYI_STANDIN_DATA_DIR) / "main";
}

void ClassmateService::install(StandinServer& server, const std::filesystem::path& dataDirectory,
                               const std::string& prefix) {
    // Shared ownership keeps the store alive in the handlers after install returns.
    auto store = std::make_shared<Store>();
    const json data = readJson(dataDirectory / "classmates.json");
    if (data.is_object()) {
        store->people = data.value("people", json::array());
        for (auto group : data.value("groups", json::array())) {
            const std::string classId = field(group, "classId");
            // The two sets are taken from the group before the lists are erased from the copied
            // record.
            Group entry{.record = group,
                        .members = ids(group.value("members", json())),
                        .applicants = ids(group.value("applicants", json()))};
            entry.record.erase("members");
            entry.record.erase("applicants");
            // A later group with the same classId replaces the earlier one.
            store->groups[classId] = std::move(entry);
        }
    }
    // contacts.json maps a user id to sections of contacts, and only sections with code "1" count
    // as friends. Friendship is stored for that user alone, not for the contact in return.
    if (const json contacts = readJson(dataDirectory / "contacts.json"); contacts.is_object())
        for (const auto& [userId, sections] : contacts.items())
            for (const auto& section : sections.is_array() ? sections : json::array())
                if (field(section, "code") == "1")
                    for (const auto& contact : section.value("list", json::array()))
                        store->friends[userId].insert(field(contact, "id"));

    auto on = [&server, store, prefix](const std::string& path, Handler handler) {
        server.on(prefix + path, [store, handler](const RecordedRequest& request) {
            const auto params = body(request);
            if (!params)
                return failure("", "请求格式错误");
            // Held while the handler runs, so handlers may read and change the store freely but
            // must not lock it again.
            std::lock_guard lock(store->mutex);
            return handler(*store, *params);
        });
    };

    on("/classInfo/list/detail", [](Store& all, const json& params) {
        json groups = json::array();
        // Groups come in text order of classId, so "10" stands before "9".
        for (const auto& [classId, group] : all.groups)
            if (field(group.record, "facultyId") == field(params, "facultyId") &&
                field(group.record, "cyear") == field(params, "cyear"))
                groups.push_back(groupFor(group, field(params, "userId")));
        return ok("", groups);
    });

    // Class groups only; other applications (associations) go to the service installed before.
    const auto others = server.handlerFor(prefix + "/alumni/apply");
    server.on(prefix + "/alumni/apply", [store, others](const RecordedRequest& request) {
        const auto params = body(request);
        if (!params)
            return failure("", "请求格式错误");
        // The earlier handler gets the untouched request and runs without this store's lock. If
        // there was none, the application fails.
        if (field(*params, "joinType") != "2")
            return others ? others(request) : failure("140200", "申请失败");
        std::lock_guard lock(store->mutex);
        return joinClass(*store, field(*params, "userId"), field(*params, "targetId"));
    });

    on("/classAndUsers/userInfo", [](Store& all, const json& params) {
        json members = json::array();
        const auto it = all.groups.find(field(params, "id"));
        // An unknown class gives an empty list. Members without an entry in people are skipped,
        // and as the row number is the current list size, the ids stay consecutive.
        if (it != all.groups.end())
            for (const auto& userId : it->second.members)
                if (const json* person = all.person(userId))
                    members.push_back(memberOf(*person, members.size()));
        return ok("", members);
    });

    on("/alumni/alumnFriendList", [](Store& all, const json& params) {
        const std::string name = field(params, "uname");
        const std::string mobile = field(params, "mobile");
        json found = json::array();
        // With neither name nor mobile the answer is empty, not everybody.
        if (name.empty() && mobile.empty())
            return ok("", found);
        for (const auto& person : all.people) {
            // The name may match anywhere in the person's name, while the mobile number must match
            // whole. When both are given, both must fit.
            if (!name.empty() && field(person, "uname").find(name) == std::string::npos)
                continue;
            if (!mobile.empty() && field(person, "mobile") != mobile)
                continue;
            json shown = person;
            shown["page"] = "1";
            found.push_back(std::move(shown));
        }
        return ok("", found);
    });

    on("/friendInfo/apply", [](Store& all, const json& params) {
        const std::string from = field(params, "userId");
        const std::string to = field(params, "friendId");
        // The receiver must be in people; the sender only needs an id that is neither empty nor
        // "1".
        if (from.empty() || from == "1" || to.empty() || !all.person(to))
            return failure("080201", "发送失败");
        if (from == to)
            return failure("080206", "您不能添加自己为好友");
        if (all.friends[from].contains(to))
            return failure("080205", "对方已经在你的好友列表里了");
        // The set keeps a repeated request once, and the sender gets the same success again.
        all.requests.insert({from, to});
        return ok("发送成功");
    });
}

} // namespace standin
