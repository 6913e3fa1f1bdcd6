#include "app/CVNetworkManager.h"
#include "app/GlobalSetting.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/RunLoop.h"
#include "tests/PXLibrary/RecordingDelegate.h"
#include "tests/support/HttpStandin.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

using nlohmann::json;
using test::HttpStandin;
using test::RecordedRequest;
using test::Reply;

namespace {

using Header = CVNetworkManager::Header;
using Send = std::function<Header(CVNetworkManager&, NetworkProtocol*)>;

// Decides three things for a row: the path prefix, whether the common fields are expected, and the
// encoding. Main and Forum put JSON into a single requestBody field, while Card sends its keys as
// plain form fields.
enum class Service { Main, Forum, Card };

// One row of the wire protocol: what an operation sends, where, under which type and tag.
struct EndpointCase {
    // Goes into the failure trace, since all rows share the same assertion lines.
    const char* name;
    // Wraps the call so that operations with different parameters fit one signature. The row fixes
    // the arguments; the loop supplies the manager and the delegate.
    Send send;
    Service service;
    // Path after the service prefix, so "/app/menu/index" on Main must arrive as
    // "/corvane/app/menu/index".
    std::string path;
    std::uint32_t type;
    std::string tag;
    // Compared as a whole, so an extra key fails just like a missing one. Do not list deviceId,
    // appVersion or the common userId for Main rows, because the loop adds them.
    json fields;            // the operation's own keys (requestBody, uploadParam or form)
    // Also changes the common userId expected on Main rows: "42" with a user, "1" without.
    bool signedIn = false;  // a user "42" / "s001" is signed in
    // Needed where the operation names somebody else: with "42" signed in, asking for user "77"
    // must send "77", and asking with an empty id must send no userId at all.
    bool ownUserId = false; // the operation's userId stays; no common userId
};

// Both values are handed to the manager and expected back in the requests, so the test and the
// manager have to use the same constants.
constexpr const char* kDeviceId = "dev-7";
constexpr const char* kVersion = "2.3.1";

// Builds a new user for each call. The account matters as well as the id: the logout and card
// record rows pass no account, yet expect "s001" in the body.
std::shared_ptr<User> signedInUser() {
    auto user = std::make_shared<User>();
    user->setUserId("42");
    user->setAccount("s001");
    return user;
}

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// The loop must copy a row's fields before adding to them.
const std::vector<EndpointCase>& endpointCases() {
    using S = Service;
    using M = CVNetworkManager;
    // Several rows differ in one argument to pin down a branch. Registration sends inYear for
    // "2010" but drops it for "10" and "20100", so only four characters pass. Refreshing the
    // anniversary leaders' news drops type, while loading more keeps it. Club lists use type 148
    // at first and 150 with "loadMore". An anonymous donation leaves out name, mobile and class,
    // and a named one without an id sends user_id "1".
    static const std::vector<EndpointCase> cases{
        {"menu", [](M& m, auto d) { return m.getAllMenu(d); }, S::Main, "/app/menu/index", 100,
         "getAllMenu", json::object()},
        {"bulletin types, anniversary",
         [](M& m, auto d) { return m.getBulletinTypeListByType("4", "isXQ", d); },
         S::Main,
         "/bulletin/xq/type/list",
         101,
         "getBulletinTypeListByType",
         {{"type", "4"}}},
        {"bulletin types",
         [](M& m, auto d) { return m.getBulletinTypeListByType("4", "", d); },
         S::Main,
         "/bulletin/type/list",
         101,
         "getBulletinTypeListByType",
         {{"type", "4"}}},
        {"bulletin list without type and id",
         [](M& m, auto d) { return m.getBulletinListByType("", "", d); }, S::Main, "/bulletin/list",
         102, "getBulletinListByType", json::object()},
        {"bulletin list",
         [](M& m, auto d) { return m.getBulletinListByType("", "9", d); },
         S::Main,
         "/bulletin/list",
         102,
         "getBulletinListByType",
         {{"type", ""}, {"bulletinTypeId", "9"}}},
        {"yellow pages", [](M& m, auto d) { return m.getYellowPageList(d); }, S::Main,
         "/sys/common/dep/page", 104, "getYellowPageList", json::object()},
        {"yellow book",
         [](M& m, auto d) { return m.getYellowBook("2", d); },
         S::Main,
         "/sys/common/dep/page",
         104,
         "YellowBook",
         {{"departmentId", "2"}}},
        {"login",
         [](M& m, auto d) { return m.login("s001", "pw", d); },
         S::Main,
         "/ul/login/new2",
         105,
         "login",
         {{"account", "s001"}, {"passwd", "pw"}}},
        {"login with both texts empty", [](M& m, auto d) { return m.login("", "", d); }, S::Main,
         "/ul/login/new2", 105, "login", json::object()},
        {"logout",
         [](M& m, auto d) { return m.logout("c-9", d); },
         S::Main,
         "/ul/logout/new",
         106,
         "logout",
         {{"account", "s001"}, {"cookiesID", "c-9"}},
         true},
        {"logout without a user",
         [](M& m, auto d) { return m.logout("c-9", d); },
         S::Main,
         "/ul/logout/new",
         106,
         "logout",
         {{"cookiesID", "c-9"}}},
        {"reset password",
         [](M& m, auto d) { return m.resetPassword("42", "o", "n", "s001", d); },
         S::Main,
         "/user/update/passwd/new",
         114,
         "resetPassword",
         {{"oldpasswd", "o"}, {"newpasswd", "n"}, {"account", "s001"}},
         true},
        {"history meetings",
         [](M& m, auto d) { return m.moreMeetingDate("m1", "1,2", "history", d); },
         S::Main,
         "/meetingschedule/newList/old2",
         117,
         "moreMeeting",
         {{"more", "m1"}, {"searchStr", "1,2"}}},
        {"first meetings", [](M& m, auto d) { return m.meetingDate("x", d); }, S::Main,
         "/meetingschedule/newList2", 118, "meeting_first", json::object()},
        {"card records",
         [](M& m, auto d) { return m.oneCardData("in", d); },
         S::Main,
         "/ykttevo/his",
         120,
         "OneCard",
         {{"userName", "s001"}, {"inputObject", "in"}},
         true},
        {"register, four-digit year",
         [](M& m, auto d) { return m.doRegister("a", "p", "名", "2010", d); },
         S::Main,
         "/user/register/new",
         124,
         "register",
         {{"account", "a"}, {"passwd", "p"}, {"name", "名"}, {"inYear", "2010"}}},
        {"register, short year",
         [](M& m, auto d) { return m.doRegister("a", "p", "名", "10", d); },
         S::Main,
         "/user/register/new",
         124,
         "register",
         {{"account", "a"}, {"passwd", "p"}, {"name", "名"}}},
        {"register, long year",
         [](M& m, auto d) { return m.doRegister("a", "p", "名", "20100", d); },
         S::Main,
         "/user/register/new",
         124,
         "register",
         {{"account", "a"}, {"passwd", "p"}, {"name", "名"}}},
        {"edit profile",
         [](M& m, auto d) { return m.editProfile("42", "className", "未设置", d); },
         S::Main,
         "/user/update/userinfo",
         126,
         "updateProfile",
         {{"className", "未设置"}},
         true},
        {"anniversary leaders' news drop type",
         [](M& m, auto d) { return m.getNewsRefresh("3", "领导关怀", "0", "p", "isXQ", "t", d); },
         S::Main,
         "/bulletin/xq/list/xq",
         132,
         "newsRefresh",
         {{"bulletinTypeId", "3"},
          {"name", "领导关怀"},
          {"more", "0"},
          {"pointId", "p"},
          {"tagColor", "isXQ"}}},
        {"more anniversary leaders' news keep type",
         [](M& m, auto d) { return m.getNewsMore("3", "领导关怀", "1", "p", "isXQ", "t", d); },
         S::Main,
         "/bulletin/xq/list/xq",
         133,
         "newsRefresh",
         {{"bulletinTypeId", "3"},
          {"name", "领导关怀"},
          {"more", "1"},
          {"pointId", "p"},
          {"tagColor", "isXQ"},
          {"type", "t"}}},
        {"news",
         [](M& m, auto d) { return m.getNewsRefresh("3", "新闻", "0", "", "", "1", d); },
         S::Main,
         "/bulletin/list",
         132,
         "newsRefresh",
         {{"bulletinTypeId", "3"},
          {"name", "新闻"},
          {"more", "0"},
          {"pointId", ""},
          {"tagColor", ""},
          {"type", "1"}}},
        {"reminder switches, only those set",
         [](M& m, auto d) { return m.getUpdateRemind("42", "1", "", "0", d); },
         S::Main,
         "/msgRemind/updateORinsert",
         140,
         "updateRemind",
         {{"notification", "1"}, {"vibration", "0"}},
         true},
        {"privacy switches",
         [](M& m, auto d) { return m.getUpdatePrivacy("42", "", "1", "", "0", d); },
         S::Main,
         "/privacySettings/updateORinsert",
         142,
         "UpdatePrivacy",
         {{"friend", "1"}, {"alumnus", "0"}},
         true},
        {"programme without month",
         [](M& m, auto d) { return m.getSchoolDay("5", "", d); },
         S::Main,
         "/xqSchedule/loadScheduleByType",
         143,
         "schoolDay",
         {{"typeId", "5"}}},
        {"programme page",
         [](M& m, auto d) { return m.getSchoolDayMore(3, d); },
         S::Main,
         "/xqSchedule/ascList",
         144,
         "schoolDayMore",
         {{"page", "3"}}},
        {"clubs",
         [](M& m, auto d) { return m.getClubList("42", "1", "20", "", d); },
         S::Forum,
         "/forum/tevo/noAttention",
         148,
         "clubList",
         {{"userId", "42"}, {"pageIndex", "1"}, {"pageSize", "20"}},
         true},
        {"more clubs",
         [](M& m, auto d) { return m.getClubList("42", "2", "20", "loadMore", d); },
         S::Forum,
         "/forum/tevo/noAttention",
         150,
         "clubList",
         {{"userId", "42"}, {"pageIndex", "2"}, {"pageSize", "20"}}},
        {"topics",
         [](M& m, auto d) { return m.getPostList("hot", "f", "1", "10", "", d); },
         S::Forum,
         "/topic/tevo/list",
         152,
         "postList",
         {{"sort", "hot"}, {"fid", "f"}, {"pageIndex", "1"}, {"pageSize", "10"}}},
        {"more replies",
         [](M& m, auto d) { return m.getPostCommentReply("p", "2", "10", "loadMore", d); },
         S::Forum,
         "/post/tevo/listPostChildren",
         165,
         "postCommentReplyList",
         {{"ppid", "p"}, {"pageIndex", "2"}, {"pageSize", "10"}}},
        {"card sign-in",
         [](M& m, auto d) { return m.oneCardLogin("s001", "pw", "1", d); },
         S::Card,
         "/Api/Account/SignInAndGetUser",
         158,
         "oneCard_login",
         {{"account", "s001"}, {"password", "pw"}, {"signType", "1"}},
         true},
        {"card token check",
         [](M& m, auto d) { return m.oneCardCheckToken("tok", d); },
         S::Card,
         "/Api/Account/IsSignIn",
         159,
         "checkToken",
         {{"iPlanetDirectoryPro", "tok"}}},
        {"contacts", [](M& m, auto d) { return m.getAlumnus("42", d); }, S::Main,
         "/alumni/touch/list", 160, "getAlumnus", json::object(), true},
        {"avatar", [](M& m, auto d) { return m.getHeaderPic("42", d); }, S::Main, "/user/pic", 161,
         "getHeaderPic", json::object(), true},
        {"sync user",
         [](M& m, auto d) { return m.synchUserInfo("h", "42", "s001", "名", d); },
         S::Forum,
         "/user/tevo/synch",
         162,
         "synUserInfo",
         {{"pic", "h"}, {"userId", "42"}, {"userName", "s001"}, {"name", "名"}}},
        {"classmates by name",
         [](M& m, auto d) { return m.findClassMateByName("", "139", d); },
         S::Main,
         "/alumni/alumnFriendList",
         166,
         "findClassmateByname",
         {{"mobile", "139"}}},
        {"another user's profile",
         [](M& m, auto d) { return m.getUserInfo("77", d); },
         S::Main,
         "/user/info/detail",
         168,
         "getUserInfo",
         {{"userId", "77"}},
         true,
         true},
        {"another user's profile without id", [](M& m, auto d) { return m.getUserInfo("", d); },
         S::Main, "/user/info/detail", 168, "getUserInfo", json::object(), true, true},
        {"friend request",
         [](M& m, auto d) { return m.addNewClassMate("7", "", "99", d); },
         S::Main,
         "/friendInfo/apply",
         169,
         "addNewAlumnus",
         {{"friendId", "7"}},
         true},
        {"join association",
         [](M& m, auto d) { return m.joinAlumuns("1", "", "99", d); },
         S::Main,
         "/alumni/apply",
         171,
         "joinAlumnus",
         {{"joinType", "1"}}},
        {"delete comment",
         [](M& m, auto d) { return m.deleteComment("t", "f", "p", "a", d); },
         S::Forum,
         "/post/remove",
         177,
         "deleteComment",
         {{"tid", "t"}, {"fid", "f"}, {"pid", "p"}, {"authorid", "a"}}},
        {"crash record",
         [](M& m, auto d) {
             // The caller chooses these keys. They must arrive unchanged in the body, next to the
             // common fields.
             return m.postCrashInfo(
                 {{"crashInfo", std::string("x")}, {"phoneType", std::string("1")}}, d);
         },
         S::Main,
         "/sys/common/app/crash/log",
         184,
         "crashReport",
         {{"crashInfo", "x"}, {"phoneType", "1"}}},
        {"anonymous donation",
         [](M& m, auto d) { return m.payOrderByUid("42", "10", "1", "名", "班", "139", d); },
         S::Main,
         "/donate/generatorOrder",
         185,
         "payOrder",
         {{"totalFee", "10"}, {"isAnonymous", "1"}}},
        {"named donation without id",
         [](M& m, auto d) { return m.payOrderByUid("", "10", "0", "名", "班", "139", d); },
         S::Main,
         "/donate/generatorOrder",
         185,
         "payOrder",
         {{"totalFee", "10"},
          {"isAnonymous", "0"},
          {"user_id", "1"},
          {"name", "名"},
          {"mobile", "139"},
          {"class_grade", "班"}}},
        {"delete donation",
         [](M& m, auto d) { return m.deleteWait("42", "d1", d); },
         S::Main,
         "/donate/deleteDonate",
         187,
         "deleteWait",
         {{"donorId", "d1"}},
         true},
    };
    return cases;
}

class CVNetworkManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Answers any path that has no handler of its own, so a test needs to register a reply
        // only when its content matters.
        standin.setFallback([](const RecordedRequest&) { return Reply::json("{\"success\":1}"); });
        // The login user lives outside the fixture. A user left over from elsewhere would turn the
        // expected userId "1" into that user's id.
        gSetting().setLoginUser(nullptr);
    }
    // Keeps the user set by this test from reaching whatever runs next in the same process.
    void TearDown() override { gSetting().setLoginUser(nullptr); }

    std::string prefix(Service service) const {
        return service == Service::Main ? "/corvane" : service == Service::Forum ? "/forum" : "";
    }

    // The count is the total expected since the test began, not the number of new requests, so
    // successive calls pass 1, 2, 3. Sending one request at a time is what makes the newest one
    // the right one.
    RecordedRequest lastRequest(std::size_t count) {
        // A non-fatal check, because a fatal one cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(standin.waitForRequests(count));
        const auto requests = standin.requests();
        // After a timeout the list may be empty, and taking its last element would be undefined.
        // An empty record lets the caller's comparisons fail normally instead.
        return requests.empty() ? RecordedRequest{} : requests.back();
    }

    HttpStandin standin;
    CVNetworkManager manager{
        ServiceBases{standin.url("/corvane"), standin.url("/forum"), standin.url()}, kDeviceId,
        kVersion};
    // Receives the outcome of each call. The logging test reads its call count to know when the
    // replies have been handled.
    test::RecordingDelegate delegate;
};

// Sends each row of the table in order through the same manager, so a row also runs after the
// state left by the rows before it.
TEST_F(CVNetworkManagerTest, EveryEndpointSendsItsPathServiceKeysAndTag) {
    std::size_t sent = 0;
    for (const auto& row : endpointCases()) {
        SCOPED_TRACE(row.name);
        // Has to come before the send, since the operation may read the user for its account and
        // the common userId. Rows without a user clear the one set by an earlier row.
        gSetting().setLoginUser(row.signedIn ? signedInUser() : nullptr);
        const Header header = row.send(manager, &delegate);
        // Fatal, because the next lines dereference the header. A null header therefore ends the
        // whole table, not just this row.
        ASSERT_TRUE(header);
        EXPECT_EQ(header->reqType(), row.type);
        EXPECT_EQ(header->reqName(), row.tag);
        // Waiting for this row's request before the next is sent keeps the arrival order equal to
        // the row order.
        const RecordedRequest request = lastRequest(++sent);
        EXPECT_EQ(request.method, "POST");
        // For example, Forum with "/topic/tevo/list" gives "/forum/topic/tevo/list", while the
        // Card path "/Api/Account/IsSignIn" stays as it is.
        EXPECT_EQ(request.path, prefix(row.service) + row.path);

        // A copy, because the table is shared and the common fields are added below.
        json expected = row.fields;
        // Forum and Card rows get no such additions, so a common field sent to either service
        // makes the comparison fail.
        if (row.service == Service::Main) {
            expected["deviceId"] = kDeviceId;
            expected["appVersion"] = kVersion;
            // Without a user the manager is expected to send "1", not an empty text or no key.
            // This also holds for logout without a user.
            if (!row.ownUserId)
                expected["userId"] = row.signedIn ? "42" : "1";
        }
        // Card fields arrive one by one, so they are gathered into a JSON object that can be
        // compared with the row in one step.
        if (row.service == Service::Card) {
            json form = json::object();
            for (const auto& [key, value] : request.form)
                form[key] = value;
            EXPECT_EQ(form, expected);
        } else {
            // Any value sent beside requestBody would be missed by the JSON comparison, so the
            // number of form fields is checked too.
            EXPECT_EQ(request.form.size(), 1u);
            // Parsing without exceptions turns a missing or broken body into a discarded value.
            // That differs from the expected object, so the row fails and the loop goes on to the
            // next one.
            const json body =
                json::parse(request.field("requestBody").value_or(""), nullptr, false);
            EXPECT_EQ(body, expected);
        }
    }
}

// Compares the complete set, so a type wrongly added is noticed as well as one lost. The set has a
// gap: 158 and 159 belong to the card service in the table above, 160 and 161 to the main service.
TEST_F(CVNetworkManagerTest, ForumRangeIsExactlyItsTypes) {
    std::vector<std::uint32_t> forum;
    // Counts well past 187, the highest type in the table, so a range left open at the top would
    // show up.
    for (std::uint32_t type = 0; type < 300; ++type) {
        if (CVNetworkManager::isForumType(type))
            forum.push_back(type);
    }
    EXPECT_EQ(forum, (std::vector<std::uint32_t>{148, 149, 150, 151, 152, 153, 154, 155, 156, 157,
                                                 162, 163, 164, 165, 177, 178}));
}

// Uploads put their JSON in uploadParam instead of requestBody and may carry a picture as a file
// part. The comment rows also show how ppid and the picture choose the request type and keys.
TEST_F(CVNetworkManagerTest, UploadsSendFilePartAndUploadParamWithoutCommonFields) {
    struct UploadCase {
        const char* name;
        Send send;
        std::string path;
        std::uint32_t type;
        // The exact content expected, with no additions by the loop.
        json uploadParam;
        // False also means that no file part may arrive, not even an empty one.
        bool withFile;
    };
    // The length is given because the data holds a zero byte. Seven bytes are three high ones, the
    // zero and "pic"; without the length the string would end after the first three.
    const std::string picture("\xFF\xD8\xFF\0pic", 7);
    const std::vector<UploadCase> cases{
        {"topic with picture",
         [&](CVNetworkManager& m, NetworkProtocol* d) {
             // The call passes neither atmsg, authoraddress nor authormobile, so the "0" expected
             // for each comes from the manager. The "1" after the picture arrives as havePic.
             return m.addNewPost("f", "名", "42", "题", "内容", picture, "1", d);
         },
         "/forum/topic/tevo/add",
         157,
         {{"fid", "f"},
          {"author", "名"},
          {"authorid", "42"},
          {"subject", "题"},
          {"content", "内容"},
          {"atmsg", "0"},
          {"authoraddress", "0"},
          {"authormobile", "0"},
          {"havePic", "1"}},
         true},
        {"comment without picture",
         [](CVNetworkManager& m, NetworkProtocol* d) {
             // An empty ppid makes this a comment on the topic: type 163, and the key is left out
             // rather than sent empty. With no picture given there is no file part.
             return m.addPostComment("t", "f", "", "名", "42", "好", std::nullopt, "0", d);
         },
         "/forum/post/tevo/add",
         163,
         {{"tid", "t"},
          {"fid", "f"},
          {"author", "名"},
          {"authorid", "42"},
          {"message", "好"},
          {"havePic", "0"}},
         false},
        {"reply with blank ppid counts as comment",
         [](CVNetworkManager& m, NetworkProtocol* d) {
             // A space and a line break count as empty, so the request must match the previous row
             // in type and keys.
             return m.addPostComment("t", "f", " \n", "名", "42", "好", std::nullopt, "0", d);
         },
         "/forum/post/tevo/add",
         163,
         {{"tid", "t"},
          {"fid", "f"},
          {"author", "名"},
          {"authorid", "42"},
          {"message", "好"},
          {"havePic", "0"}},
         false},
        {"reply with picture",
         [&](CVNetworkManager& m, NetworkProtocol* d) {
             // A real ppid keeps the path but changes the type from 163 to 178 and adds the key to
             // uploadParam.
             return m.addPostComment("t", "f", "p9", "名", "42", "好", picture, "1", d);
         },
         "/forum/post/tevo/add",
         178,
         {{"ppid", "p9"},
          {"tid", "t"},
          {"fid", "f"},
          {"author", "名"},
          {"authorid", "42"},
          {"message", "好"},
          {"havePic", "1"}},
         true},
    };
    // With a user signed in there is an id that could be added, so the exact comparison of
    // uploadParam shows that none is.
    gSetting().setLoginUser(signedInUser());
    std::size_t sent = 0;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const Header header = row.send(manager, &delegate);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->reqType(), row.type);
        // These uploads carry no tag, unlike the operations in the table, so a receiver has to
        // tell them apart by type.
        EXPECT_EQ(header->reqName(), "");
        const RecordedRequest request = lastRequest(++sent);
        // Paths in these rows already include the service prefix.
        EXPECT_EQ(request.path, row.path);
        EXPECT_EQ(json::parse(request.field("uploadParam").value_or("")), row.uploadParam);
        EXPECT_FALSE(request.field("requestBody").has_value());
        const auto* file = request.part("file");
        // Checks both directions, a missing part and an unexpected one. It is fatal, so a missing
        // part stops here.
        ASSERT_EQ(file != nullptr, row.withFile);
        if (file) {
            // Name and content type are fixed by the manager; the call supplies nothing but the
            // bytes.
            EXPECT_EQ(file->fileName, "pic.jpg");
            EXPECT_EQ(file->contentType, "file");
            // Equality over all seven bytes shows that the zero byte does not cut the picture
            // short.
            EXPECT_EQ(file->content, picture);
        }
    }
}

// Here the caller hands over the whole form. Byte values become file parts named after their key,
// and text values become plain fields.
TEST_F(CVNetworkManagerTest, AvatarUploadCarriesTheSignedInUserAndEveryBytesValueAsFile) {
    gSetting().setLoginUser(signedInUser());
    // The userId given here differs from the signed-in one on purpose: the manager has to replace
    // it with "42" instead of passing it on.
    const PostDatas form{{"1700000000123", PostBytes{"PNGDATA"}},
                         {"uploadParam", std::string("{\"x\":1}")},
                         {"userId", std::string("forged")}};
    manager.uploadHeaderFile("/upload/header/user", 176, form, &delegate);
    const auto request = lastRequest(1);
    EXPECT_EQ(request.path, "/corvane/upload/header/user");
    EXPECT_EQ(request.field("userId").value_or(""), "42");
    EXPECT_EQ(request.field("uploadParam").value_or(""), "{\"x\":1}");
    // The part is looked up by the form key, not by the fixed name "file" that the topic and
    // comment uploads use.
    const auto* file = request.part("1700000000123");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->fileName, "pic.jpg");
    EXPECT_EQ(file->content, "PNGDATA");
}

TEST_F(CVNetworkManagerTest, AddressesAreEscapedOnceMoreAndFullAddressesUsedAsGiven) {
    // Sent escaped once; the stand-in decodes once, so the path arrives as written.
    manager.addPostOperation("/a%20b 中", 100, {}, &delegate);
    // The percent sign is itself escaped, so "%20" travels as "%2520" and one decoding restores
    // "%20". Had the text been taken as already escaped, a space would arrive here.
    EXPECT_EQ(lastRequest(1).path, "/corvane/a%20b 中");

    // A full address gets neither base nor common fields.
    manager.addPostOperation(standin.url("/elsewhere"), 100, {{"k", std::string("v")}}, &delegate);
    const auto full = lastRequest(2);
    // The base would show up as a leading "/corvane".
    EXPECT_EQ(full.path, "/elsewhere");
    // Compared as a whole: deviceId, appVersion and userId must be absent even though 100 is
    // otherwise a main service type.
    EXPECT_EQ(json::parse(full.field("requestBody").value_or("")), json({{"k", "v"}}));

    // Request type 0 goes to the main service with the common fields.
    manager.addPostOperation("/user/group/member", 0, {{"briskUserId", std::string("42")}},
                             &delegate);
    // Only selected keys are read, so this shows that the caller's own key and a common field
    // stand side by side.
    const auto raw = json::parse(lastRequest(3).field("requestBody").value_or(""));
    EXPECT_EQ(raw.value("deviceId", ""), kDeviceId);
    EXPECT_EQ(raw.value("briskUserId", ""), "42");
}

// Unlike POST, a GET address is taken as already escaped: "/list%201" arrives as "/list 1".
TEST_F(CVNetworkManagerTest, GetAppendsTheDeviceIdAsQuery) {
    manager.addGetOperation("/list%201", 100, &delegate);
    const auto plain = lastRequest(1);
    EXPECT_EQ(plain.method, "GET");
    EXPECT_EQ(plain.path, "/corvane/list 1");
    // The query key is all lower case, whereas the POST body uses "deviceId".
    EXPECT_EQ(plain.queryValue("deviceid").value_or(""), kDeviceId);

    manager.addGetOperation("/list?page=2", 100, &delegate);
    const auto withQuery = lastRequest(2);
    // The page value must stay exactly "2". A second question mark instead of an ampersand would
    // make the device id part of it.
    EXPECT_EQ(withQuery.queryValue("page").value_or(""), "2");
    EXPECT_EQ(withQuery.queryValue("deviceid").value_or(""), kDeviceId);
}

// Covers secrets that go out in requests as well as a token that comes back in a reply.
TEST_F(CVNetworkManagerTest, NoPasswordCodeOrTokenReachesTheLog) {
    // Puts a token into the reply's msg, so logging the reply text would be caught too.
    standin.on("/Api/Account/SignInAndGetUser", [](const RecordedRequest&) {
        return Reply::json("{\"success\":1,\"msg\":\"TOKEN-abc-123\"}");
    });
    // The calls below send the first seven. The last one appears only in the card sign-in reply.
    const std::vector<std::string> secrets{"PW-login-1",  "CODE-4711",    "NEWPW-9",
                                           "OLDPW-8",     "NEWPW-7",      "CARDPW-6",
                                           "TOKEN-old-5", "TOKEN-abc-123"};
    manager.login("s001", secrets[0], &delegate);
    manager.findPassWord("s001", secrets[1], secrets[2], &delegate);
    manager.resetPassword("42", secrets[3], secrets[4], "s001", &delegate);
    manager.oneCardLogin("s001", secrets[5], "1", &delegate);
    manager.oneCardCheckToken(secrets[6], &delegate);
    // Waits for the replies to be handled, not merely for the requests to arrive. Reading the log
    // earlier could miss a line written while a reply is processed.
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return delegate.calls() == 5; }, 10));

    // A log that cannot be read becomes an empty text, which the next check rejects.
    const std::string log = platform::readFile(platform::Log::file()).value_or("");
    // Without this check an empty log would pass, since it contains no secrets either.
    ASSERT_NE(log.find("/ul/login/new2"), std::string::npos) << "the requests are logged";
    for (const auto& secret : secrets)
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

} // namespace
