#include "app/api/CVNetworkManager.h"
#include "app/api/ReplyParser.h"
#include "app/api/RequestCatalogue.h"
#include "app/state/GlobalSetting.h"

#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "tests/PXLibrary/RecordingDelegate.h"
#include "tests/support/Barriers.h"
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

// What an operation sends: the type it chooses and its own keys. Path, tag and service are the
// type's catalogue row unless the operation chose another path or tag.
struct EndpointCase {
    const char* name;
    Send send;
    ReqType type;
    const char* path = nullptr;   // another path of the same endpoint
    const char* tag = nullptr;    // another tag of the same type
    // Common fields such as deviceId are not listed in a row; expectedFields adds them according
    // to the service.
    json fields = json::object(); // the operation's own keys (requestBody or form)
    // A row that leaves this false still runs with a user when the catalogue marks its type as one
    // of the user's own.
    bool signedIn = false;        // a user "42" / "s001" is signed in
    // Then the userId in fields must reach the service as given, or be absent if the operation got
    // none.
    bool ownUserId = false;       // the operation's userId stays; no common userId
};

constexpr const char* kDeviceId = "dev-7";
constexpr const char* kVersion = "2.3.1";

// Makes a new object on each call, so a test may change the userId of its copy without touching
// later calls.
std::shared_ptr<User> signedInUser() {
    auto user = std::make_shared<User>();
    user->setUserId("42");
    // Operations that are given no account, such as logout and oneCardData, are expected to take
    // this one from the signed-in user.
    user->setAccount("s001");
    return user;
}

// Built on the first call and kept until the program ends, so the reference stays valid. Many
// operations have several rows, one for each way their arguments change the type, the path or the
// keys. To cover a new operation, add a row with literal arguments and just the keys the operation
// itself sends.
const std::vector<EndpointCase>& endpointCases() {
    using M = CVNetworkManager;
    // Arguments steer the request in ways the rows pin down. "isXQ" picks another path and
    // "loadMore" another type. A year is sent only with four characters: "2010" gives inYear, "10"
    // and "20100" give none. Empty texts are mostly left out, yet getBulletinListByType("", "9")
    // sends type as "", while with both empty it sends neither key. getNewsRefresh drops type for
    // 领导关怀 with "isXQ", but getNewsMore keeps it. An anonymous donation sends no name, class,
    // mobile or user_id; a named one without an id sends user_id "1".
    static const std::vector<EndpointCase> cases{
        {.name = "menu",
         .send = [](M& m, auto d) { return m.getAllMenu(d); },
         .type = ReqType::AllMenu},
        {.name = "bulletin types, anniversary",
         .send = [](M& m, auto d) { return m.getBulletinTypeListByType("4", "isXQ", d); },
         .type = ReqType::BulletinTypeList,
         .path = "/bulletin/xq/type/list",
         .fields = {{"type", "4"}}},
        {.name = "bulletin types",
         .send = [](M& m, auto d) { return m.getBulletinTypeListByType("4", "", d); },
         .type = ReqType::BulletinTypeList,
         .fields = {{"type", "4"}}},
        {.name = "bulletin list without type and id",
         .send = [](M& m, auto d) { return m.getBulletinListByType("", "", d); },
         .type = ReqType::BulletinList},
        {.name = "bulletin list",
         .send = [](M& m, auto d) { return m.getBulletinListByType("", "9", d); },
         .type = ReqType::BulletinList,
         .fields = {{"type", ""}, {"bulletinTypeId", "9"}}},
        {.name = "yellow pages",
         .send = [](M& m, auto d) { return m.getYellowPageList(d); },
         .type = ReqType::YellowBook,
         .tag = "getYellowPageList"},
        {.name = "yellow book",
         .send = [](M& m, auto d) { return m.getYellowBook("2", d); },
         .type = ReqType::YellowBook,
         .fields = {{"departmentId", "2"}}},
        {.name = "login",
         .send = [](M& m, auto d) { return m.login("s001", "pw", d); },
         .type = ReqType::Login,
         .fields = {{"account", "s001"}, {"passwd", "pw"}}},
        {.name = "login with both texts empty",
         .send = [](M& m, auto d) { return m.login("", "", d); },
         .type = ReqType::Login},
        {.name = "logout",
         .send = [](M& m, auto d) { return m.logout("c-9", d); },
         .type = ReqType::Logout,
         .fields = {{"account", "s001"}, {"cookiesID", "c-9"}},
         .signedIn = true},
        {.name = "logout without a user",
         .send = [](M& m, auto d) { return m.logout("c-9", d); },
         .type = ReqType::Logout,
         .fields = {{"cookiesID", "c-9"}}},
        {.name = "reset password",
         .send = [](M& m, auto d) { return m.resetPassword("42", "o", "n", "s001", d); },
         .type = ReqType::ResetPassword,
         .fields = {{"oldpasswd", "o"}, {"newpasswd", "n"}, {"account", "s001"}},
         .signedIn = true},
        {.name = "history meetings",
         .send = [](M& m, auto d) { return m.moreMeetingDate("m1", "1,2", "history", d); },
         .type = ReqType::MoreMeetings,
         .path = "/meetingschedule/newList/old2",
         .fields = {{"more", "m1"}, {"searchStr", "1,2"}}},
        {.name = "first meetings",
         .send = [](M& m, auto d) { return m.meetingDate("x", d); },
         .type = ReqType::FirstMeetings},
        {.name = "card records",
         .send = [](M& m, auto d) { return m.oneCardData("in", d); },
         .type = ReqType::OneCardData,
         .fields = {{"userName", "s001"}, {"inputObject", "in"}},
         .signedIn = true},
        {.name = "register, four-digit year",
         .send = [](M& m, auto d) { return m.doRegister("a", "p", "名", "2010", d); },
         .type = ReqType::Register,
         .fields = {{"account", "a"}, {"passwd", "p"}, {"name", "名"}, {"inYear", "2010"}}},
        {.name = "register, short year",
         .send = [](M& m, auto d) { return m.doRegister("a", "p", "名", "10", d); },
         .type = ReqType::Register,
         .fields = {{"account", "a"}, {"passwd", "p"}, {"name", "名"}}},
        {.name = "register, long year",
         .send = [](M& m, auto d) { return m.doRegister("a", "p", "名", "20100", d); },
         .type = ReqType::Register,
         .fields = {{"account", "a"}, {"passwd", "p"}, {"name", "名"}}},
        {.name = "edit profile",
         .send = [](M& m, auto d) { return m.editProfile("42", "className", "未设置", d); },
         .type = ReqType::EditProfile,
         .fields = {{"className", "未设置"}},
         .signedIn = true},
        {.name = "anniversary leaders' news drop type",
         .send = [](M& m,
                    auto d) { return m.getNewsRefresh("3", "领导关怀", "0", "p", "isXQ", "t", d); },
         .type = ReqType::NewsRefresh,
         .path = "/bulletin/xq/list/xq",
         .fields = {{"bulletinTypeId", "3"},
                    {"name", "领导关怀"},
                    {"more", "0"},
                    {"pointId", "p"},
                    {"tagColor", "isXQ"}}},
        {.name = "more anniversary leaders' news keep type",
         .send = [](M& m,
                    auto d) { return m.getNewsMore("3", "领导关怀", "1", "p", "isXQ", "t", d); },
         .type = ReqType::NewsMore,
         .path = "/bulletin/xq/list/xq",
         .fields = {{"bulletinTypeId", "3"},
                    {"name", "领导关怀"},
                    {"more", "1"},
                    {"pointId", "p"},
                    {"tagColor", "isXQ"},
                    {"type", "t"}}},
        {.name = "news",
         .send = [](M& m, auto d) { return m.getNewsRefresh("3", "新闻", "0", "", "", "1", d); },
         .type = ReqType::NewsRefresh,
         .fields = {{"bulletinTypeId", "3"},
                    {"name", "新闻"},
                    {"more", "0"},
                    {"pointId", ""},
                    {"tagColor", ""},
                    {"type", "1"}}},
        {.name = "reminder switches, only those set",
         .send = [](M& m, auto d) { return m.getUpdateRemind("42", "1", "", "0", d); },
         .type = ReqType::UpdateRemind,
         .fields = {{"notification", "1"}, {"vibration", "0"}},
         .signedIn = true},
        {.name = "privacy switches",
         .send = [](M& m, auto d) { return m.getUpdatePrivacy("42", "", "1", "", "0", d); },
         .type = ReqType::UpdatePrivacy,
         .fields = {{"friend", "1"}, {"alumnus", "0"}},
         .signedIn = true},
        {.name = "programme without month",
         .send = [](M& m, auto d) { return m.getSchoolDay("5", "", d); },
         .type = ReqType::SchoolDay,
         .fields = {{"typeId", "5"}}},
        {.name = "programme page",
         .send = [](M& m, auto d) { return m.getSchoolDayMore(3, d); },
         .type = ReqType::SchoolDayMore,
         .fields = {{"page", "3"}}},
        {.name = "clubs",
         .send = [](M& m, auto d) { return m.getClubList("42", "1", "20", "", d); },
         .type = ReqType::ClubList,
         .fields = {{"userId", "42"}, {"pageIndex", "1"}, {"pageSize", "20"}},
         .signedIn = true},
        {.name = "more clubs",
         .send = [](M& m, auto d) { return m.getClubList("42", "2", "20", "loadMore", d); },
         .type = ReqType::ClubListMore,
         .fields = {{"userId", "42"}, {"pageIndex", "2"}, {"pageSize", "20"}}},
        {.name = "topics",
         .send = [](M& m, auto d) { return m.getPostList("hot", "f", "1", "10", "", d); },
         .type = ReqType::PostList,
         .fields = {{"sort", "hot"}, {"fid", "f"}, {"pageIndex", "1"}, {"pageSize", "10"}}},
        {.name = "more replies",
         .send = [](M& m, auto d) { return m.getPostCommentReply("p", "2", "10", "loadMore", d); },
         .type = ReqType::PostCommentReplyMore,
         .fields = {{"ppid", "p"}, {"pageIndex", "2"}, {"pageSize", "10"}}},
        {.name = "card sign-in",
         .send = [](M& m, auto d) { return m.oneCardLogin("s001", "pw", "1", d); },
         .type = ReqType::CardLogin,
         .fields = {{"account", "s001"}, {"password", "pw"}, {"signType", "1"}},
         .signedIn = true},
        {.name = "card token check",
         .send = [](M& m, auto d) { return m.oneCardCheckToken("tok", d); },
         .type = ReqType::CardCheckToken,
         .fields = {{"iPlanetDirectoryPro", "tok"}}},
        {.name = "contacts",
         .send = [](M& m, auto d) { return m.getAlumnus("42", d); },
         .type = ReqType::Alumnus,
         .signedIn = true},
        {.name = "avatar",
         .send = [](M& m, auto d) { return m.getHeaderPic("42", d); },
         .type = ReqType::HeaderPic,
         .signedIn = true},
        {.name = "sync user",
         .send = [](M& m, auto d) { return m.synchUserInfo("h", "42", "s001", "名", d); },
         .type = ReqType::SynchUserInfo,
         .fields = {{"pic", "h"}, {"userId", "42"}, {"userName", "s001"}, {"name", "名"}}},
        {.name = "classmates by name",
         .send = [](M& m, auto d) { return m.findClassMateByName("", "139", d); },
         .type = ReqType::ClassmateByName,
         .fields = {{"mobile", "139"}}},
        {.name = "another user's profile",
         .send = [](M& m, auto d) { return m.getUserInfo("77", d); },
         .type = ReqType::UserInfo,
         .fields = {{"userId", "77"}},
         .signedIn = true,
         .ownUserId = true},
        {.name = "another user's profile without id",
         .send = [](M& m, auto d) { return m.getUserInfo("", d); },
         .type = ReqType::UserInfo,
         .signedIn = true,
         .ownUserId = true},
        {.name = "friend request",
         .send = [](M& m, auto d) { return m.addNewClassMate("7", "", "99", d); },
         .type = ReqType::AddNewClassmate,
         .fields = {{"friendId", "7"}},
         .signedIn = true},
        {.name = "join association",
         .send = [](M& m, auto d) { return m.joinAlumuns("1", "", "99", d); },
         .type = ReqType::JoinAlumnus,
         .fields = {{"joinType", "1"}}},
        {.name = "delete comment",
         .send = [](M& m, auto d) { return m.deleteComment("t", "f", "p", "a", d); },
         .type = ReqType::DeleteComment,
         .fields = {{"tid", "t"}, {"fid", "f"}, {"pid", "p"}, {"authorid", "a"}}},
        {.name = "crash record",
         .send =
             [](M& m, auto d) {
                 // A form value can be text or bytes, so std::string states which kind is meant.
                 return m.postCrashInfo(
                     {{"crashInfo", std::string("x")}, {"phoneType", std::string("1")}}, d);
             },
         .type = ReqType::CrashInfo,
         .fields = {{"crashInfo", "x"}, {"phoneType", "1"}}},
        {.name = "anonymous donation",
         .send = [](M& m,
                    auto d) { return m.payOrderByUid("42", "10", "1", "名", "班", "139", d); },
         .type = ReqType::PayOrder,
         .fields = {{"totalFee", "10"}, {"isAnonymous", "1"}}},
        {.name = "named donation without id",
         .send = [](M& m, auto d) { return m.payOrderByUid("", "10", "0", "名", "班", "139", d); },
         .type = ReqType::PayOrder,
         .fields = {{"totalFee", "10"},
                    {"isAnonymous", "0"},
                    {"user_id", "1"},
                    {"name", "名"},
                    {"mobile", "139"},
                    {"class_grade", "班"}}},
        {.name = "delete donation",
         .send = [](M& m, auto d) { return m.deleteWait("42", "d1", d); },
         .type = ReqType::DeleteWait,
         .fields = {{"donorId", "d1"}},
         .signedIn = true},
        {.name = "discussion group people",
         .send = [](M& m, auto d) { return m.groupMember("42", d); },
         .type = ReqType::GroupMember,
         .fields = {{"briskUserId", "42"}}},
    };
    return cases;
}

class CVNetworkManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A path without a handler of its own gets a plain success without items, so tests that
        // look only at requests need not set up replies.
        standin.setFallback([](const RecordedRequest&) { return Reply::json("{\"success\":1}"); });
        // A user left over from elsewhere would change the userId in main requests and let
        // requests through that should be refused.
        gSetting().setLoginUser(nullptr);
    }
    void TearDown() override { gSetting().setLoginUser(nullptr); }

    std::string prefix(Service service) const {
        return service == Service::Main ? "/corvane" : service == Service::Forum ? "/forum" : "";
    }

    // The keys as sent: the card service's plain form fields, else the one "requestBody".
    static json sentFields(const RecordedRequest& request, Service service) {
        if (service == Service::Card) {
            json form = json::object();
            for (const auto& [key, value] : request.form)
                form[key] = value;
            return form;
        }
        // Main and forum requests must have no form field beside requestBody, so a common field
        // sent next to it instead of inside it is noticed here.
        EXPECT_EQ(request.form.size(), 1u);
        // With exceptions switched off, a missing or broken requestBody gives a discarded value,
        // which does not equal the expected object; the comparison fails instead of the parse
        // throwing.
        return json::parse(request.field("requestBody").value_or(""), nullptr, false);
    }

    // The operation's own keys plus the common fields of its service.
    static json expectedFields(const Endpoint& endpoint, json fields, bool signedIn,
                               bool ownUserId) {
        // Works on its own copy of the fields. Forum and card requests are expected exactly as the
        // row lists them.
        if (endpoint.service == Service::Main) {
            fields["deviceId"] = kDeviceId;
            fields["appVersion"] = kVersion;
            // Replaces a userId that the row lists itself: with {"userId":"7"} and user 42 signed
            // in, "42" is expected, and "1" with nobody signed in. Only ownUserId leaves the "7"
            // in place.
            if (!ownUserId)
                fields["userId"] = signedIn ? "42" : "1";
        }
        return fields;
    }

    // Turns the run loop until every request sent has its answer.
    bool answered() {
        // Gives false if a request is still pending when the time is up, which is why callers
        // assert the result.
        return platform::RunLoop::runUntil([&] { return manager.pendingCount() == 0; }, 10);
    }

    RecordedRequest lastRequest(std::size_t count) {
        EXPECT_TRUE(standin.waitForRequests(count));
        const auto requests = standin.requests();
        return requests.empty() ? RecordedRequest{} : requests.back();
    }

    HttpStandin standin;
    CVNetworkManager manager{
        ServiceBases{standin.url("/corvane"), standin.url("/forum"), standin.url()}, kDeviceId,
        kVersion};
    test::RecordingDelegate delegate;
};

TEST_F(CVNetworkManagerTest, EveryOperationSendsItsTypeKeysAndCatalogueRow) {
    std::size_t sent = 0;
    for (const auto& row : endpointCases()) {
        SCOPED_TRACE(row.name);
        const Endpoint& endpoint = RequestCatalogue::row(row.type);
        // A type of the user's own goes out only with a user signed in.
        const bool signedIn = row.signedIn || endpoint.forSignedInUser;
        // Set again for every row, because the expected userId depends on it and a row that runs
        // with nobody must not inherit the user of the row before.
        gSetting().setLoginUser(signedIn ? signedInUser() : nullptr);
        // Two cases may make the same write, which is not sent again while on its way
        ASSERT_TRUE(answered());
        const Header header = row.send(manager, &delegate);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->reqType(), number(row.type));
        // The yellow pages row is the case for another tag: it shares its type with the yellow
        // book but goes by "getYellowPageList".
        EXPECT_EQ(header->reqName(), row.tag ? row.tag : endpoint.tag);
        // Relies on each row making exactly one request. A row that sent none would let the wait
        // run out here, and one that sent two would shift the count for the rows after it.
        const RecordedRequest request = lastRequest(++sent);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, prefix(endpoint.service) + (row.path ? row.path : endpoint.path));
        // Whole objects are compared, so a key too many fails just as a missing one does. This is
        // what proves that empty arguments are left out.
        EXPECT_EQ(sentFields(request, endpoint.service),
                  expectedFields(endpoint, row.fields, signedIn, row.ownUserId));
    }
}

// The common-field rules, for every type of the catalogue: main requests carry the device, the
// version and the signed-in user (except another user's profile); forum and card requests carry
// only their own keys, card requests as plain form fields.
TEST_F(CVNetworkManagerTest, EveryCatalogueTypeTakesItsServicesForm) {
    gSetting().setLoginUser(signedInUser());
    // The userId "7" collides with the common field on purpose. Main types must send "42" in its
    // place, UserInfo must keep "7", and forum and card types must pass it on unchanged.
    const json own{{"k", "v"}, {"userId", "7"}};
    std::size_t sent = 0;
    for (const Endpoint& endpoint : RequestCatalogue::endpoints()) {
        SCOPED_TRACE(std::to_string(number(endpoint.type)) + " " + endpoint.tag);
        // A catalogue row may have an empty path. Any path will do for such a type, because the
        // form of the request depends on the type and not on the path.
        const std::string path = *endpoint.path ? endpoint.path : "/unsent";
        manager.addPostOperation(path, endpoint.type,
                                 {{"k", std::string("v")}, {"userId", std::string("7")}},
                                 &delegate);
        const RecordedRequest request = lastRequest(++sent);
        EXPECT_EQ(request.path, prefix(endpoint.service) + path);
        EXPECT_EQ(sentFields(request, endpoint.service),
                  expectedFields(endpoint, own, true, endpoint.type == ReqType::UserInfo));
    }
}

TEST_F(CVNetworkManagerTest, OnlyTheForumAndCardTypesLeaveTheMainService) {
    std::vector<std::uint32_t> forum;
    std::vector<std::uint32_t> card;
    for (const Endpoint& endpoint : RequestCatalogue::endpoints()) {
        if (endpoint.service == Service::Forum)
            forum.push_back(number(endpoint.type));
        else if (endpoint.service == Service::Card)
            card.push_back(number(endpoint.type));
    }
    // Filled in catalogue order and compared as lists, so this fixes the order of the rows as well
    // as their service. A new forum type has to be added at its place.
    EXPECT_EQ(forum, (std::vector<std::uint32_t>{148, 149, 150, 151, 152, 153, 154, 155, 156, 157,
                                                 162, 163, 164, 165, 177, 178}));
    EXPECT_EQ(card, (std::vector<std::uint32_t>{158, 159}));
    // Asks the lookup by number instead of walking the rows, since requests of this type are sent
    // too and need a service.
    EXPECT_EQ(RequestCatalogue::serviceOf(number(ReqType::Download)), Service::Main);
}

TEST_F(CVNetworkManagerTest, UploadsSendFilePartAndUploadParamWithoutCommonFields) {
    // Unlike in EndpointCase, the path is written out as received, service prefix included, and
    // uploadParam is the complete content.
    struct UploadCase {
        const char* name;
        Send send;
        std::string path;
        ReqType type;
        json uploadParam;
        bool withFile;
    };
    // The length is needed because the fourth byte is zero: from the literal alone the string
    // would end after FF D8 FF. With 7 bytes the test also shows that a zero byte in a picture
    // survives the upload.
    const std::string picture("\xFF\xD8\xFF\0pic", 7);
    const std::vector<UploadCase> cases{
        {"topic with picture",
         [&](CVNetworkManager& m, NetworkProtocol* d) {
             // Nothing passed here stands for atmsg, authoraddress or authormobile; the operation
             // has to add these three itself, each as "0".
             return m.addNewPost("f", "名", "42", "题", "内容", picture, "1", d);
         },
         "/forum/topic/tevo/add",
         ReqType::AddNewPost,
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
             // The empty ppid makes this a comment: it decides the type and must not turn up as a
             // key in uploadParam.
             return m.addPostComment("t", "f", "", "名", "42", "好", std::nullopt, "0", d);
         },
         "/forum/post/tevo/add",
         ReqType::AddPostComment,
         {{"tid", "t"},
          {"fid", "f"},
          {"author", "名"},
          {"authorid", "42"},
          {"message", "好"},
          {"havePic", "0"}},
         false},
        {"reply with blank ppid counts as comment",
         [](CVNetworkManager& m, NetworkProtocol* d) {
             // A space and a line break are not an empty text, so a check for length zero would
             // take this for a reply. It must count as blank, and the ppid key must be left out.
             return m.addPostComment("t", "f", " \n", "名", "42", "好", std::nullopt, "0", d);
         },
         "/forum/post/tevo/add",
         ReqType::AddPostComment,
         {{"tid", "t"},
          {"fid", "f"},
          {"author", "名"},
          {"authorid", "42"},
          {"message", "好"},
          {"havePic", "0"}},
         false},
        {"reply with picture",
         [&](CVNetworkManager& m, NetworkProtocol* d) {
             // A reply goes to the same path as a comment. What differs is the type of the header
             // and the ppid key in uploadParam.
             return m.addPostComment("t", "f", "p9", "名", "42", "好", picture, "1", d);
         },
         "/forum/post/tevo/add",
         ReqType::AddPostCommentReply,
         {{"ppid", "p9"},
          {"tid", "t"},
          {"fid", "f"},
          {"author", "名"},
          {"authorid", "42"},
          {"message", "好"},
          {"havePic", "1"}},
         true},
    };
    // A user is signed in for all rows, so that the absence of common fields cannot be put down to
    // nobody being there.
    gSetting().setLoginUser(signedInUser());
    std::size_t sent = 0;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The empty and the blank ppid lead to the same write, and a write is not sent again while
        // an equal one is on its way. Without this wait the third row might make no request.
        ASSERT_TRUE(answered());
        const Header header = row.send(manager, &delegate);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->reqType(), number(row.type));
        EXPECT_EQ(header->reqName(), "");
        const RecordedRequest request = lastRequest(++sent);
        EXPECT_EQ(request.path, row.path);
        // An absent uploadParam becomes the empty text, on which parse throws; the test then fails
        // with that exception.
        EXPECT_EQ(json::parse(request.field("uploadParam").value_or("")), row.uploadParam);
        EXPECT_FALSE(request.field("requestBody").has_value());
        const auto* file = request.part("file");
        // Checks both directions: a picture must give a part named "file", and std::nullopt must
        // give none, not an empty one.
        ASSERT_EQ(file != nullptr, row.withFile);
        if (file) {
            EXPECT_EQ(file->fileName, "pic.jpg");
            // The type is the bare word "file" and not a media type such as image/jpeg; the
            // service is sent exactly this.
            EXPECT_EQ(file->contentType, "file");
            EXPECT_EQ(file->content, picture);
        }
    }
}

TEST_F(CVNetworkManagerTest, AvatarUploadCarriesTheSignedInUserAndEveryBytesValueAsFile) {
    gSetting().setLoginUser(signedInUser());
    // The kind of each value decides its form: PostBytes becomes a file part named after its key,
    // a std::string a plain field. The userId given here must lose to that of the signed-in user,
    // so "42" and not "forged" is expected.
    const PostDatas form{{"1700000000123", PostBytes{"PNGDATA"}},
                         {"uploadParam", std::string("{\"x\":1}")},
                         {"userId", std::string("forged")}};
    manager.uploadHeaderFile("/upload/header/user", ReqType::UploadHeader, form, &delegate);
    const auto request = lastRequest(1);
    EXPECT_EQ(request.path, "/corvane/upload/header/user");
    EXPECT_EQ(request.field("userId").value_or(""), "42");
    EXPECT_EQ(request.field("uploadParam").value_or(""), "{\"x\":1}");
    const auto* file = request.part("1700000000123");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->fileName, "pic.jpg");
    EXPECT_EQ(file->content, "PNGDATA");
}

TEST_F(CVNetworkManagerTest, AddressesAreEscapedOnceMoreAndFullAddressesUsedAsGiven) {
    // Sent escaped once; the stand-in decodes once, so the path arrives as written.
    manager.addPostOperation("/a%20b 中", ReqType::AllMenu, {}, &delegate);
    // The percent sign of the given path is itself escaped, so "%20" travels as "%2520" and one
    // decoding brings back "%20", not a blank.
    EXPECT_EQ(lastRequest(1).path, "/corvane/a%20b 中");

    // A full address gets neither base nor common fields.
    manager.addPostOperation(standin.url("/elsewhere"), ReqType::AllMenu, {{"k", std::string("v")}},
                             &delegate);
    const auto full = lastRequest(2);
    EXPECT_EQ(full.path, "/elsewhere");
    // Compared as a whole, so a deviceId, appVersion or userId added to a full address would fail
    // here.
    EXPECT_EQ(json::parse(full.field("requestBody").value_or("")), json({{"k", "v"}}));

    // Request type 0 goes to the main service with the common fields.
    manager.addPostOperation("/user/group/member", ReqType::Download,
                             {{"briskUserId", std::string("42")}}, &delegate);
    const auto raw = json::parse(lastRequest(3).field("requestBody").value_or(""));
    // value() falls back to the empty text when the key is missing, so an absent common field
    // shows as a plain mismatch.
    EXPECT_EQ(raw.value("deviceId", ""), kDeviceId);
    EXPECT_EQ(raw.value("briskUserId", ""), "42");
}

TEST_F(CVNetworkManagerTest, GetAppendsTheDeviceIdAsQuery) {
    // A GET path is taken as already escaped, unlike the path of a POST: "%20" arrives as a blank,
    // where addPostOperation would have delivered it as "%20".
    manager.addGetOperation("/list%201", ReqType::AllMenu, &delegate);
    const auto plain = lastRequest(1);
    EXPECT_EQ(plain.method, "GET");
    EXPECT_EQ(plain.path, "/corvane/list 1");
    EXPECT_EQ(plain.queryValue("deviceid").value_or(""), kDeviceId);

    // The address already has a query, so deviceid must be joined with '&'. A second '?' would
    // make it part of the value of page.
    manager.addGetOperation("/list?page=2", ReqType::AllMenu, &delegate);
    const auto withQuery = lastRequest(2);
    EXPECT_EQ(withQuery.queryValue("page").value_or(""), "2");
    EXPECT_EQ(withQuery.queryValue("deviceid").value_or(""), kDeviceId);
}

TEST_F(CVNetworkManagerTest, NoPasswordCodeOrTokenReachesTheLog) {
    // The card service has no prefix, so its path is registered bare. The token in msg is sent by
    // no request, so finding it in the log would mean that the reply was written there.
    standin.on("/Api/Account/SignInAndGetUser", [](const RecordedRequest&) {
        return Reply::json("{\"success\":1,\"msg\":\"TOKEN-abc-123\"}");
    });
    // The first seven go out in the calls that follow, the eighth comes back in the card reply.
    // They are distinctive texts, so a hit in the log cannot be a chance match.
    const std::vector<std::string> secrets{"PW-login-1",  "CODE-4711",    "NEWPW-9",
                                           "OLDPW-8",     "NEWPW-7",      "CARDPW-6",
                                           "TOKEN-old-5", "TOKEN-abc-123"};
    // Without a user, requests of the user's own would be refused before sending, and their
    // secrets would have no chance to show up in the log.
    gSetting().setLoginUser(signedInUser());
    manager.login("s001", secrets[0], &delegate);
    manager.findPassWord("s001", secrets[1], secrets[2], &delegate);
    manager.resetPassword("42", secrets[3], secrets[4], "s001", &delegate);
    manager.oneCardLogin("s001", secrets[5], "1", &delegate);
    manager.oneCardCheckToken(secrets[6], &delegate);
    // A password with blanks and '&' goes as plain form fields to the card service: no part of
    // it shows either.
    manager.oneCardLogin("s001", "PART-one PART-two&PART-three=", "1", &delegate);
    // Waits for the answers to all six calls, so that the log is read only after the replies, the
    // token among them, have been handled.
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return delegate.calls() == 6; }, 10));

    const std::string log = platform::readFile(platform::Log::file()).value_or("");
    // Guards the searches that follow: on an empty or unreadable log each of them would succeed
    // without proving anything.
    ASSERT_NE(log.find("/ul/login/new2"), std::string::npos) << "the requests are logged";
    for (const auto& secret : secrets)
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    // Looked for piece by piece, since escaping or a split at '&' would change the password as a
    // whole and a search for the full text would miss what was written.
    for (const char* part : {"PART-one", "PART-two", "PART-three"})
        EXPECT_EQ(log.find(part), std::string::npos) << part;
}

// With nobody signed in, a request of the user's own never leaves: its sender is told of a
// failure with the sign-in prompt's message, later, and the prompt is asked for.
TEST_F(CVNetworkManagerTest, ARequestOfTheUsersOwnWaitsForASignedInUser) {
    std::size_t prompts = 0;
    const auto observation = platform::NotificationCenter::defaultCenter().addObserver(
        CVNetworkManager::kSignInNeeded, [&](const auto&) { ++prompts; });
    // Signed in without a userId counts as nobody.
    auto withoutId = signedInUser();
    withoutId->setUserId("");
    std::size_t refused = 0;
    // Both forms of nobody go through the same loop: no user at all, and a user whose userId is
    // empty. The refusals of the two rounds are added up in one count.
    for (const auto& signedOut : {std::shared_ptr<User>(), withoutId}) {
        gSetting().setLoginUser(signedOut);
        for (const Endpoint& endpoint : RequestCatalogue::endpoints()) {
            if (!endpoint.forSignedInUser)
                continue;
            SCOPED_TRACE(std::to_string(number(endpoint.type)) + " " + endpoint.tag);
            const Header header =
                manager.addPostOperation(endpoint.path, endpoint.type, {}, &delegate);
            // A refused request still gives its caller a header with the type set, so the sender
            // cannot tell the refusal from the return value.
            ASSERT_TRUE(header);
            EXPECT_EQ(header->reqType(), number(endpoint.type));
            // The run loop is not turned inside these loops, so the count stays 0 however many
            // requests have been refused; the reports arrive once runUntil starts.
            EXPECT_EQ(delegate.calls(), 0u) << "told later, not inside the call";
            ++refused;
        }
    }
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return delegate.calls() == refused; }, 10));
    EXPECT_TRUE(delegate.finished.empty());
    for (const auto& header : delegate.failed)
        EXPECT_EQ(header->failureMessage(), CVNetworkManager::kSignInPrompt);
    // Every refused request asks for the prompt on its own account; the notifications are not
    // merged into one, so an observer has to cope with several in a row.
    EXPECT_EQ(prompts, refused);
    // That nothing was sent can only be judged after something later has arrived. The marker makes
    // the full trip, which gives a request wrongly sent before it time to be recorded; the total
    // must then be 1.
    ASSERT_TRUE(test::runRoundTrip(standin));
    EXPECT_EQ(standin.requests().size(), 1u) << "only the round trip's marker";
}

// A reply to a request of the user's own that arrives after that user left is not read: its
// sender is told of a failure without anything of the reply, and nothing of it is kept.
TEST_F(CVNetworkManagerTest, AReplyForAUserWhoLeftReachesNobody) {
    // The handler blocks until release(), which keeps the reply back while the test changes the
    // user.
    standin.on("/corvane/user/info/detail", [this](const RecordedRequest&) {
        standin.holdUntilReleased();
        return Reply::json(R"({"success":1,"items":[{"userId":"42","name":"甲"}]})");
    });
    standin.on("/Api/Account/SignInAndGetUser", [this](const RecordedRequest&) {
        standin.holdUntilReleased();
        return Reply::json(R"({"success":1,"msg":"TOKEN-of-42"})");
    });
    struct Case {
        const char* name;
        std::shared_ptr<User> next;
    };
    auto other = signedInUser();
    // Only the userId differs, the account stays "s001", so the two users must be told apart by
    // userId.
    other->setUserId("43");
    const Case cases[] = {{"signed out", nullptr}, {"another user signed in", other}};
    // A token stored earlier would make the check at the end of the loop fail although this test
    // had stored none.
    platform::Preferences::standard().removeObjectForKey(ReplyParser::kCardToken);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The wait further down is for exactly two failures, so those of the first case must go.
        // The finished list is not cleared, as it has to stay empty through both cases.
        delegate.failed.clear();
        gSetting().setLoginUser(signedInUser());
        manager.profile("42", &delegate);
        manager.oneCardLogin("s001", "pw", "UIAS", &delegate);
        // The order is what the test is about: both requests must have left for user 42 and be
        // held before the user changes, and only then may the replies go out. Changing the user
        // earlier could stop the requests from being sent at all.
        ASSERT_TRUE(standin.waitForHeld(2));
        gSetting().setLoginUser(c.next);
        standin.release();
        ASSERT_TRUE(platform::RunLoop::runUntil([&] { return delegate.failed.size() == 2; }, 10));
        EXPECT_TRUE(delegate.finished.empty());
        for (const auto& header : delegate.failed) {
            EXPECT_FALSE(header->hasData());
            // Unlike the refusal of a request with nobody signed in, this failure has no message,
            // so the sender has nothing to show to whoever is there now.
            EXPECT_EQ(header->failureMessage(), "");
        }
        // Looks in the preferences as well as the header, because a card reply that was read would
        // leave its token there, where the next user would find it.
        EXPECT_FALSE(platform::Preferences::standard().objectForKey(ReplyParser::kCardToken));
    }
}

} // namespace
