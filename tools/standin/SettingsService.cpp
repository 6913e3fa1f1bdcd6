/*
 * Answers the account and settings requests of the main service, from profiles and class lists to
 * switches, feedback and avatars. install fills one Store from the data folder, then registers
 * handlers that share it, so a change made by one request shows in the next but is not written
 * back to disk. Handlers added through the local on helper get a parsed requestBody and run under
 * the store's mutex; the avatar upload and the fallback are registered directly and lock for
 * themselves. An uploaded avatar is kept under a new path, the profile is pointed at it, and the
 * fallback serves it.
 */
#include "tools/standin/SettingsService.h"

#include "tools/standin/DataFile.h"
#include "tools/standin/MainReply.h"

#include "PXLibrary/PXUtil.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

namespace standin {
namespace {

using nlohmann::json;

// Handlers hold this by shared_ptr, so it outlives install. Its methods do not lock: once requests
// can arrive, the caller must already hold mutex.
struct Store {
    std::mutex mutex;
    std::map<std::string, json> profiles; // by userId
    json areas = json::array();
    json faculties = json::array();
    json classes = json::array();
    json privacy = json::object(); // by userId
    json remind = json::object();  // by userId
    json share;
    std::map<std::string, std::string> heads; // avatar path -> PNG bytes
    std::vector<std::string> feedback;
    int uploads = 0;

    // Returns a pointer into the map, for use while the lock is held, or null for an unknown id.
    // Using find avoids adding an empty profile, as operator[] would.
    json* profile(const std::string& userId) {
        const auto it = profiles.find(userId);
        return it == profiles.end() ? nullptr : &it->second;
    }

    // A city's name with its province's, or nothing.
    std::string regionOf(const std::string& cityId) const {
        // A province without "cities" counts as having none. City "B" in province "A" gives "A B";
        // an unknown id gives an empty string.
        for (const auto& province : areas)
            for (const auto& city : province.value("cities", json::array()))
                if (field(city, "areaId") == cityId)
                    return field(province, "areaName") + " " + field(city, "areaName");
        return {};
    }

    // The first faculty with this id wins, and an unknown id gives an empty name.
    std::string facultyName(const std::string& facultyId) const {
        for (const auto& faculty : faculties)
            if (field(faculty, "facultyId") == facultyId)
                return field(faculty, "name");
        return {};
    }
};

using Handler = std::function<Reply(Store&, const json&)>;

// A record without the nested lists the service keeps to itself.
json withoutCities(json area) {
    // area is a copy, so the stored province keeps the cities that the city request still needs.
    area.erase("cities");
    return area;
}

// Shared by the privacy and reminder updates. all maps each user id to a record, and keys names
// the switches this request may set; other parameters are ignored. At least one listed switch must
// be given for the update to succeed.
Reply updateSwitches(json& all, const json& params, std::initializer_list<const char*> keys) {
    const std::string userId = field(params, "userId");
    if (userId.empty())
        return failure("", "用户不存在");
    // A user's first update creates the record here, and writing userId turns the new null value
    // into an object.
    json& record = all[userId];
    record["userId"] = userId;
    bool changed = false;
    for (const char* key : keys) {
        const std::string value = field(params, key);
        // An empty value leaves the stored switch alone, so a request can change one switch
        // without sending the rest.
        if (value.empty())
            continue;
        // Switches are stored as the strings "0" and "1", not as numbers or booleans.
        if (value != "0" && value != "1")
            return failure("", "参数错误");
        // The update names the friends switch "friend"; the record "friends".
        record[std::string(key) == "friend" ? "friends" : key] = value;
        changed = true;
    }
    return changed ? ok("设置成功") : failure("", "参数错误");
}

} // namespace

std::filesystem::path SettingsService::defaultDataDirectory() {
    return std::filesystem::path(ILANYI_STANDIN_DATA_DIR) / "main";
}

void SettingsService::install(StandinServer& server, const std::filesystem::path& dataDirectory,
                              const std::string& prefix) {
    auto store = std::make_shared<Store>();
    // The store is filled without locking because no handler that uses it has been registered yet.
    if (auto profiles = readJson(dataDirectory / "profiles.json"); profiles.is_array())
        for (auto& profile : profiles) {
            // The id is read before the profile is moved from. If two profiles share an id, the
            // later one replaces the earlier.
            const std::string userId = field(profile, "userId");
            store->profiles[userId] = std::move(profile);
        }
    // A file that does not hold an array leaves its target as the empty array, so the handlers can
    // loop over it without checking.
    for (auto& [file, target] : {std::pair{"areas.json", &store->areas},
                                 {"faculties.json", &store->faculties},
                                 {"classes.json", &store->classes}})
        if (auto list = readJson(dataDirectory / file); list.is_array())
            *target = std::move(list);
    if (auto switches = readJson(dataDirectory / "switches.json"); switches.is_object()) {
        store->privacy = switches.value("privacy", json::object());
        store->remind = switches.value("remind", json::object());
    }
    store->share = readJson(dataDirectory / "share.json");
    // The picture's address depends on the running server, so it is filled in here and replaces
    // any value from share.json.
    if (store->share.is_object())
        store->share["prcodePath"] = server.url(prefix + "/apps/qrcode.png");
    server.serveFile(prefix + "/apps/qrcode.png", dataDirectory / "share" / "qrcode.png",
                     "image/png");
    // Links the path in each profile's head to the picture file named after the user id: user "7"
    // gets heads/7.png, whatever the path says. Without a file, the path is left unserved.
    for (const auto& [userId, profile] : store->profiles) {
        const std::string head = field(profile, "head");
        const auto file = dataDirectory / "heads" / (userId + ".png");
        if (!head.empty() && std::filesystem::exists(file))
            store->heads[head] = readBytes(file);
    }

    // Wraps a handler with the steps its requests share. The inner lambda copies store and handler
    // because it is called after install has returned; server is used only while registering.
    auto on = [&server, store, prefix](const std::string& path, Handler handler) {
        server.on(prefix + path, [store, handler](const RecordedRequest& request) {
            // Even requests that ignore their parameters, such as the province list, must carry a
            // valid requestBody.
            const auto params = body(request);
            if (!params)
                return failure("", "请求格式错误");
            // Held for the whole handler, which keeps pointers from profile() valid. std::mutex is
            // not recursive, so a handler registered here must not lock it again.
            std::lock_guard lock(store->mutex);
            return handler(*store, *params);
        });
    };

    on("/user/info/detail", [](Store& all, const json& params) {
        const json* profile = all.profile(field(params, "userId"));
        if (!profile)
            return failure("", "用户不存在");
        // A single profile is still sent as a list of one, as "items" is a list in the other
        // replies too.
        return ok("", json::array({*profile}));
    });

    on("/user/update/userinfo", [](Store& all, const json& params) {
        json* profile = all.profile(field(params, "userId"));
        if (!profile)
            return failure("", "用户不存在");
        // Only these fields can be changed; userId and head, for example, are ignored here.
        // facultyName stands before facultyId on purpose of order: when both are sent, the name
        // looked up from the id is written last and wins.
        static const char* const kFields[] = {
            "name",   "sex",     "inYear",    "signature",   "workUnit",  "jobs",
            "mobile", "mailbox", "className", "facultyName", "facultyId", "districtId"};
        bool changed = false;
        for (const char* key : kFields) {
            // Presence decides, not content: a field sent empty clears the stored value, while an
            // absent one keeps it.
            if (!params.contains(key))
                continue;
            const std::string value = field(params, key);
            (*profile)[key] = value;
            // areaName is derived from the district, so it is rewritten with it; an unknown
            // district leaves it empty.
            if (std::string(key) == "districtId")
                (*profile)["areaName"] = all.regionOf(value);
            if (std::string(key) == "facultyId")
                (*profile)["facultyName"] = all.facultyName(value);
            changed = true;
        }
        return changed ? ok("修改成功") : failure("", "参数错误");
    });

    on("/area/province", [](Store& all, const json&) {
        json provinces = json::array();
        for (const auto& province : all.areas)
            provinces.push_back(withoutCities(province));
        return ok("", provinces);
    });

    on("/area/province/city", [](Store& all, const json& params) {
        for (const auto& province : all.areas)
            if (field(province, "areaId") == field(params, "areaId"))
                return ok("", province.value("cities", json::array()));
        // An unknown province is answered as a success with no cities, not as a failure.
        return ok("", json::array());
    });

    on("/faculty/list", [](Store& all, const json&) { return ok("", all.faculties); });

    on("/classInfo/list", [](Store& all, const json& params) {
        json classes = json::array();
        // Both year and faculty must match, so a class of the right year in another faculty is
        // left out.
        for (const auto& grade : all.classes)
            if (field(grade, "inYear") == field(params, "inYear") &&
                field(grade, "facultyId") == field(params, "facultyId"))
                classes.push_back(grade);
        return ok("", classes);
    });

    on("/classInfo/insert", [](Store& all, const json& params) {
        const std::string name = field(params, "name");
        if (name.empty() || field(params, "inYear").empty() || field(params, "facultyId").empty())
            return failure("", "参数错误");
        // Names must be unique over the whole list, even between different years and faculties.
        for (const auto& grade : all.classes)
            if (field(grade, "name") == name)
                return failure("0003", "已存在同名的班级");
        // The id comes from the list's size before the insert: with 3 classes stored, the new one
        // gets "903". No handler removes classes, so the numbers keep rising.
        all.classes.push_back({{"classId", std::to_string(900 + all.classes.size())},
                               {"facultyId", field(params, "facultyId")},
                               {"name", name},
                               {"inYear", field(params, "inYear")},
                               {"createrId", field(params, "createrId")},
                               {"createrName", field(params, "createrName")}});
        return ok("创建成功");
    });

    on("/privacySettings/list", [](Store& all, const json& params) {
        const auto it = all.privacy.find(field(params, "userId"));
        // A user with no stored record gets an empty list, and reading does not create one.
        return ok("", it == all.privacy.end() ? json::array() : json::array({*it}));
    });
    on("/privacySettings/updateORinsert", [](Store& all, const json& params) {
        // "friend" is the name in the request; updateSwitches stores it as "friends".
        return updateSwitches(all.privacy, params,
                              {"validation", "friend", "classStudent", "alumnus"});
    });
    on("/msgRemind/list", [](Store& all, const json& params) {
        const auto it = all.remind.find(field(params, "userId"));
        return ok("", it == all.remind.end() ? json::array() : json::array({*it}));
    });
    on("/msgRemind/updateORinsert", [](Store& all, const json& params) {
        return updateSwitches(all.remind, params, {"notification", "voice", "vibration"});
    });

    on("/sys/common/app/suggest", [](Store& all, const json& params) {
        const std::string content = field(params, "content");
        // The length is taken with utf16Length rather than as the string's byte count. Text
        // exactly at kFeedbackLimit is accepted.
        if (content.empty() || PXUtil::utf16Length(content) > kFeedbackLimit)
            return failure("", "意见内容不合法");
        all.feedback.push_back(content);
        return ok("提交成功");
    });

    on("/sys/common/app/update/new", [](Store& all, const json&) {
        // Without a usable share.json the list is empty and the request still succeeds.
        return ok("", all.share.is_object() ? json::array({all.share}) : json::array());
    });

    // The avatar: a multipart form with the picture and "uploadParam"; the new picture becomes
    // the user's head.
    server.on(prefix + "/upload/header/user", [store](const RecordedRequest& request) {
        const auto param = request.field("uploadParam");
        // Parsing with exceptions off turns bad text into a discarded value, which is refused
        // below along with a missing field.
        const json upload = param ? json::parse(*param, nullptr, false) : json();
        const std::string userId = field(upload, "userId");
        const RecordedPart* picture = nullptr;
        // The picture is recognised by having a file name, whatever its field is called; with
        // several such parts, the last one is used.
        for (const auto& part : request.parts)
            if (!part.fileName.empty())
                picture = &part;
        if (upload.is_discarded() || userId.empty() || !picture ||
            field(upload, "sysAttachmentType") != "1")
            return failure("", "上传失败");
        // The type is judged by the leading bytes, those of PNG or JPEG, and not by the file name.
        if (picture->content.rfind("\x89PNG", 0) != 0 && picture->content.rfind("\xFF\xD8", 0) != 0)
            return failure("", "图片格式不正确");
        // This route does not go through on, so it locks for itself, after the checks that need
        // only the request.
        std::lock_guard lock(store->mutex);
        json* profile = store->profile(userId);
        if (!profile)
            return failure("", "用户不存在");
        // The counter is shared by all users and gives each upload its own path: if user "7"
        // uploads first, the path is "/upload/head/7-1.png". Earlier pictures stay reachable under
        // their old paths.
        const std::string head =
            "/upload/head/" + userId + "-" + std::to_string(++store->uploads) + ".png";
        store->heads[head] = picture->content;
        (*profile)["head"] = head;
        return ok("上传成功");
    });
    // Registered without prefix, since this page has its own path on the server.
    server.on(kTeachingAffairsLogin, [](const RecordedRequest&) {
        Reply page = Reply::text("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                 "<title>统一身份认证</title></head><body style=\"font-family:"
                                 "sans-serif;text-align:center\"><h3>岚川医科大学教务管理系统</h3>"
                                 "<p>统一身份认证登录</p><p>学号/工号：<input></p>"
                                 "<p>密码：<input type=\"password\"></p><button>登录</button>"
                                 "</body></html>");
        page.contentType = "text/html; charset=utf-8";
        return page;
    });
    // Avatars by path, including the uploaded ones.
    server.setFallback([store, prefix](const RecordedRequest& request) {
        // Also registered directly, so it must lock before reading heads, which an upload may be
        // changing.
        std::lock_guard lock(store->mutex);
        if (request.path.rfind(prefix, 0) == 0) {
            // Keys in heads carry no prefix: with prefix "/p", a request for
            // "/p/upload/head/7-1.png" looks up "/upload/head/7-1.png".
            const auto it = store->heads.find(request.path.substr(prefix.size()));
            if (it != store->heads.end()) {
                Reply reply = Reply::text(it->second);
                reply.contentType = "image/png";
                return reply;
            }
        }
        return Reply::notFound();
    });
}

} // namespace standin
