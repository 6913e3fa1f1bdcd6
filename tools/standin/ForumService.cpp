/*
 * Runs a small forum in memory: clubs, follows, topics, comments and pictures live in one Forum,
 * loaded at install and locked by the handlers that use it. Plain posts carry JSON in
 * "requestBody" and pass through the handle helper, while the two upload endpoints read
 * "uploadParam" and the "file" part themselves. Topics and comments are stored flat and linked by
 * ids; reply trees, counts and order are built on copies at each read. A picture sent with a topic
 * is kept by name and fetched later through the address stored in that topic. The campus list
 * stands apart, with its own fixed data and no lock.
 */
#include "tools/standin/ForumService.h"

#include "tools/standin/DataFile.h"
#include "tools/standin/MainReply.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace standin {
namespace {

using nlohmann::json;

// Upper limit for a requested page size; page cuts larger requests down to it.
constexpr long long kMaxPageSize = 100;

// The whole text must be a number: "12abc", empty text and overflow all give the fallback.
long long number(const std::string& text, long long fallback = 0) {
    try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used);
        return used == text.size() ? value : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

std::string nowMilliseconds() {
    using namespace std::chrono;
    return std::to_string(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// One page (from 0) of records.
json page(const std::vector<json>& all, const json& params) {
    // Page 1 with size 15 covers positions 15 to 29, and a page past the end is empty. A missing
    // or unreadable size means 15, "0" becomes 1 and "500" becomes 100.
    const long long index = std::max(0LL, number(field(params, "pageIndex")));
    const long long size = std::clamp(number(field(params, "pageSize"), 15), 1LL, kMaxPageSize);
    json items = json::array();
    for (long long i = index * size;
         i < static_cast<long long>(all.size()) && i < (index + 1) * size; ++i)
        items.push_back(all[static_cast<std::size_t>(i)]);
    return items;
}

// The methods do not lock; callers hold the mutex for as long as they use a result that points
// into the lists.
struct Forum {
    std::mutex mutex;
    json clubs = json::array();
    // User id to the ids of the clubs the user follows.
    std::map<std::string, std::set<std::string>> follows;
    std::vector<json> topics;
    std::vector<json> comments;
    std::map<std::string, std::string> pictures; // name -> bytes
    // Topics and comments draw from this one counter and raise it before use, so the first new id
    // is 5001. Sample ids have to stay clear of the numbers above 5000.
    long long nextId = 5000;

    // Returns the stored club itself, so a caller can change it in place, or null for an unknown
    // id.
    json* club(const std::string& fid) {
        for (auto& c : clubs)
            if (field(c, "fid") == fid)
                return &c;
        return nullptr;
    }
    // The pointer holds only until topics grows, since adding a topic may move the others.
    json* topic(const std::string& tid) {
        for (auto& t : topics)
            if (field(t, "tid") == tid)
                return &t;
        return nullptr;
    }

    // A reply names its parent's "pid" in "ppid"; a comment made directly on a topic has an empty
    // "ppid".
    std::vector<json> repliesOf(const std::string& pid) const {
        std::vector<json> found;
        for (const auto& c : comments)
            if (field(c, "ppid") == pid)
                found.push_back(c);
        return found;
    }

    std::vector<json> commentsOf(const std::string& tid) const {
        std::vector<json> found;
        for (const auto& c : comments)
            if (field(c, "tid") == tid && field(c, "ppid").empty()) {
                // The replies are attached to a copy, so the stored comments stay flat. Only one
                // level is built: replies found here get no children of their own.
                json row = c;
                row["children"] = repliesOf(field(c, "pid"));
                row["childrenNum"] = row["children"].size();
                found.push_back(std::move(row));
            }
        return found;
    }

    // Sort "4" keeps only digest topics and "2" orders by last post; other values, like "4"
    // itself, order by creation time.
    std::vector<json> topicsOf(const std::string& fid, const std::string& sort) const {
        std::vector<json> found;
        for (const auto& t : topics)
            if (field(t, "fid") == fid && (sort != "4" || field(t, "digest") == "1"))
                found.push_back(t);
        const char* key = sort == "2" ? "lastpostdate" : "createTime";
        std::stable_sort(found.begin(), found.end(), [key](const json& a, const json& b) {
            // Topics marked as top come first whatever the sort, and the time decides only within
            // the two groups.
            const bool topA = field(a, "isTop") == "1", topB = field(b, "isTop") == "1";
            if (topA != topB)
                return topA;
            return number(field(a, key)) > number(field(b, key));
        });
        // These are copies, so the stored topics keep their attachments for the detail request.
        // The count leaves out replies to comments: three comments with two replies between them
        // give "3".
        for (auto& t : found) {
            t["replies"] =
                std::to_string(std::count_if(comments.begin(), comments.end(), [&](const json& c) {
                    return field(c, "tid") == field(t, "tid") && field(c, "ppid").empty();
                }));
            t.erase("attachments");
        }
        return found;
    }

    // Gives a club the field names of the followed-clubs list, which differ from those of the
    // stored record.
    json myClub(const json& c) const {
        return {{"fid", c.value("fid", json())},
                {"forumName", c.value("name", "")},
                {"forumIcon", c.value("icon", "")},
                {"forumDesc", c.value("description", "")},
                {"forumThreads", c.value("threads", json())},
                {"forumAttentions", c.value("attentions", json())}};
    }
};

// The JSON of a post's "requestBody" or an upload's "uploadParam".
std::optional<json> params(const RecordedRequest& request, const char* name) {
    // A missing field, broken JSON and JSON that is no object all end as nullopt, which the
    // callers answer with "0001".
    const auto text = request.field(name);
    if (!text)
        return std::nullopt;
    auto value = json::parse(*text, nullptr, false);
    if (value.is_discarded() || !value.is_object())
        return std::nullopt;
    return value;
}

// Built from the request's Host header, so the client can fetch the picture under the same host
// and port it used for the upload. The name is not escaped, so it must be fit for a query as it
// stands; the names made here are digits and ".png".
std::string pictureAddress(const RecordedRequest& request, const std::string& prefix,
                           const std::string& name) {
    return "http://" + request.header("Host").value_or("127.0.0.1") + prefix +
           "/attachment?name=" + name;
}

} // namespace

std::filesystem::path ForumService::defaultDataDirectory() {
    return std::filesystem::path(ILANYI_STANDIN_DATA_DIR) / "forum";
}

void ForumService::install(StandinServer& server, const std::filesystem::path& dataDirectory,
                           const std::string& prefix) {
    auto forum = std::make_shared<Forum>();
    const json data = readJson(dataDirectory / "forum.json");
    if (data.is_object()) {
        forum->clubs = data.value("clubs", json::array());
        // Held in a variable because items() only refers to its object; a temporary would be gone
        // before the loop ran.
        const json follows = data.value("follows", json::object());
        // Club ids may be numbers or texts in the data and are kept as text, the form in which
        // field results are compared with them.
        for (const auto& [user, fids] : follows.items())
            for (const auto& fid : fids)
                forum->follows[user].insert(fid.is_string() ? fid.get<std::string>() : fid.dump());
        for (const auto& t : data.value("topics", json::array()))
            forum->topics.push_back(t);
        for (const auto& c : data.value("comments", json::array()))
            forum->comments.push_back(c);
    }

    // Wraps a function on forum and parameters as a post handler. Bad parameters are refused
    // before the lock is taken, and the function then runs entirely under it, so it must not lock
    // again.
    auto handle = [&server, prefix, forum](const std::string& path, auto body) {
        server.on(prefix + path, [forum, body](const RecordedRequest& request) {
            const auto request_params = params(request, "requestBody");
            if (!request_params)
                return failure("0001", "参数错误");
            std::lock_guard lock(forum->mutex);
            return body(*forum, *request_params);
        });
    };

    handle("/forum/tevo/noAttention", [](Forum& f, const json& p) {
        // An unknown user gets an empty set here and so sees all clubs.
        const auto& mine = f.follows[field(p, "userId")];
        std::vector<json> others;
        for (const auto& c : f.clubs)
            if (!mine.count(field(c, "fid")))
                others.push_back(c);
        return ok("", page(others, p));
    });
    handle("/attention/list", [](Forum& f, const json& p) {
        json items = json::array();
        // Followed ids without a matching club are left out. The order is the text order of the
        // ids, and this list is not paged.
        for (const auto& fid : f.follows[field(p, "userId")])
            if (const json* c = f.club(fid))
                items.push_back(f.myClub(*c));
        return ok("", items);
    });
    handle("/attention/insert", [](Forum& f, const json& p) {
        const std::string user = field(p, "userId");
        json* c = f.club(field(p, "fid"));
        if (user.empty() || !c)
            return failure("0001", "社团不存在");
        // The insert reports whether the follow is new, so following twice counts once: 41 becomes
        // 42 and stays 42, with success answered both times.
        if (f.follows[user].insert(field(*c, "fid")).second)
            (*c)["attentions"] = number(field(*c, "attentions")) + 1;
        return ok("关注成功");
    });
    handle("/topic/tevo/list", [](Forum& f, const json& p) {
        return ok("", page(f.topicsOf(field(p, "fid"), field(p, "sort")), p));
    });
    handle("/topic/detail", [](Forum& f, const json& p) {
        const json* t = f.topic(field(p, "tid"));
        // An unknown topic is answered as a success with an empty list, not as a failure.
        if (!t)
            return ok("", json::array());
        json detail = *t;
        // The detail sends the attachments under another name than the one they are stored by, so
        // the original key is removed from the copy.
        detail["attachmentDtos"] = t->value("attachments", json::array());
        detail.erase("attachments");
        // commentsOf holds only comments made directly on the topic, so this number agrees with
        // the one in the topic list.
        detail["replies"] = std::to_string(f.commentsOf(field(*t, "tid")).size());
        return ok("", json::array({detail}));
    });
    // Paging applies to the comments; each comes with all its replies, which do not count towards
    // the page size.
    handle("/post/tevo/list",
           [](Forum& f, const json& p) { return ok("", page(f.commentsOf(field(p, "tid")), p)); });
    handle("/post/tevo/listPostChildren",
           [](Forum& f, const json& p) { return ok("", page(f.repliesOf(field(p, "ppid")), p)); });
    handle("/post/remove", [](Forum& f, const json& p) {
        const std::string pid = field(p, "pid");
        const auto it = std::find_if(f.comments.begin(), f.comments.end(),
                                     [&](const json& c) { return field(c, "pid") == pid; });
        if (it == f.comments.end())
            return failure("0002", "评论不存在");
        // Ownership rests on the author id the request sends, compared with the stored one.
        if (field(*it, "authorid") != field(p, "authorid"))
            return failure("0003", "只能删除自己的评论");
        // The erase makes the iterator invalid, so the next step works with pid, which is a copy.
        // It removes the replies as well, whoever wrote them, as they would otherwise point to a
        // missing parent.
        f.comments.erase(it);
        std::erase_if(f.comments, [&](const json& c) { return field(c, "ppid") == pid; });
        return ok("删除成功");
    });

    // Uploads: the "file" part goes with every new topic, empty without a picture.
    server.on(prefix + "/topic/tevo/add", [forum, prefix](const RecordedRequest& request) {
        const auto p = params(request, "uploadParam");
        const RecordedPart* file = request.part("file");
        // The part must be present even when it is empty; only its content is optional.
        if (!p || !file)
            return failure("0001", "参数错误");
        std::lock_guard lock(forum->mutex);
        // The content may be empty, but author, subject and an existing club are required. The
        // checks come before the counter is raised, so a refused topic uses no id.
        if (field(*p, "author").empty() || field(*p, "authorid").empty() ||
            field(*p, "subject").empty() || !forum->club(field(*p, "fid")))
            return failure("0001", "参数错误");
        const std::string tid = std::to_string(++forum->nextId);
        json attachments = json::array();
        // A picture is stored only if the request announces one and the part has bytes. Its name
        // comes from the new topic id, so it does not overwrite an earlier upload.
        if (field(*p, "havePic") == "YES" && !file->content.empty()) {
            const std::string name = tid + ".png";
            forum->pictures[name] = file->content;
            attachments.push_back(
                {{"tid", tid}, {"attachment", pictureAddress(request, prefix, name)}});
        }
        // Taken once, so a new topic has exactly the same creation and last-post time.
        const std::string now = nowMilliseconds();
        forum->topics.push_back({{"tid", tid},
                                 {"fid", field(*p, "fid")},
                                 {"subject", field(*p, "subject")},
                                 {"content", field(*p, "content")},
                                 {"author", field(*p, "author")},
                                 {"authorid", field(*p, "authorid")},
                                 {"nickName", field(*p, "author")},
                                 {"createTime", now},
                                 {"lastpostdate", now},
                                 {"isTop", "0"},
                                 {"digest", "0"},
                                 {"pic", ""},
                                 {"attachments", attachments}});
        return ok("发帖成功");
    });
    server.on(prefix + "/post/tevo/add", [forum](const RecordedRequest& request) {
        const auto p = params(request, "uploadParam");
        if (!p)
            return failure("0001", "参数错误");
        std::lock_guard lock(forum->mutex);
        // Copied as text for the checks and the new record; the topic must exist for the comment
        // to be accepted.
        const std::string tid = field(*p, "tid");
        if (field(*p, "author").empty() || field(*p, "authorid").empty() ||
            field(*p, "message").empty() || !forum->topic(tid))
            return failure("0001", "参数错误");
        const std::string ppid = field(*p, "ppid");
        // Unlike for a topic, the part may be missing here. Only its size is recorded, not its
        // bytes.
        const RecordedPart* file = request.part("file");
        json comment = {{"pid", std::to_string(++forum->nextId)},
                        {"tid", tid},
                        {"fid", field(*p, "fid")},
                        {"ppid", ppid},
                        {"author", field(*p, "author")},
                        {"authorid", field(*p, "authorid")},
                        {"nickName", ""},
                        {"message", field(*p, "message")},
                        {"originalMessage", field(*p, "message")},
                        {"dateline", nowMilliseconds()},
                        {"havePic", field(*p, "havePic")},
                        {"filesize", file ? file->content.size() : 0},
                        {"pic", ""}};
        forum->comments.push_back(std::move(comment));
        // The answer is the first 15 rows of the list the comment went into: the topic's comments
        // when ppid is empty, otherwise the replies of that parent.
        json first = {{"pageIndex", "0"}, {"pageSize", "15"}};
        return ok("", ppid.empty() ? page(forum->commentsOf(tid), first)
                                   : page(forum->repliesOf(ppid), first));
    });
    server.on(prefix + "/attachment", [forum](const RecordedRequest& request) {
        std::lock_guard lock(forum->mutex);
        // A missing name is looked up as empty text, which matches no stored picture and so ends
        // in not found.
        const auto it = forum->pictures.find(request.queryValue("name").value_or(""));
        if (it == forum->pictures.end())
            return Reply::notFound();
        // The bytes are copied into the reply while the lock is held, so a later upload cannot
        // disturb them.
        Reply reply;
        reply.body = it->second;
        reply.contentType = "image/png";
        return reply;
    });
}

void ForumService::installDirectory(StandinServer& server, const std::filesystem::path& mainData,
                                    const std::string& prefix) {
    // Read once and copied into the handler, so later changes to the file do not show. Content
    // that is not an array, or a missing file, is served as an empty list.
    const json clubs = readJson(mainData / "campus.json");
    server.on(prefix + "/info/campus", [clubs](const RecordedRequest&) {
        return ok("", clubs.is_array() ? clubs : json::array());
    });
}

} // namespace standin
