/*
 * Exercises the user's profile and the screens reached from it: the text editor, the city, faculty
 * and class pickers, and the avatar upload. A test opens the profile, waits for its record, acts
 * by script, and then compares the exact JSON that was sent and the screen left on top. Edits from
 * all these screens go to one update path, so the list of saves shows both their number and their
 * order. Replies are replaced before the action that asks for them, and clearing the requests
 * restarts the counts. The last tests cover a class picker opened without a profile and a sign-out
 * during an edit.
 */
#include "tests/settings/SettingsFixture.h"

#include "app/api/CVNetworkManager.h"
#include "app/state/GlobalSetting.h"
#include "app/model/UserInfo.h"
#include "app/settings/AboutViewController.h"
#include "app/settings/CityViewController.h"
#include "app/settings/EditInfoViewController.h"
#include "app/settings/FacultyViewController.h"
#include "app/settings/ProfileViewController.h"
#include "platform/Paths.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StringPickerSheet.h"
#include "tests/support/Barriers.h"
#include "tests/support/TestPictures.h"

#include <algorithm>
#include <regex>

namespace test {
namespace {

using nlohmann::json;

class ProfileScreenTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        // The tests start signed in; this account has the user id 10001 that the expected bodies
        // carry.
        signInAs("2010110101");
    }
    // The profile from the settings tab's first row, once its reply is shown.
    ProfileViewController& openProfile() {
        showTab(2);
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a reference.
        EXPECT_TRUE(drive("tap \"个人信息\""));
        auto* screen = shown<ProfileViewController>();
        EXPECT_TRUE(screen);
        // A filled user id marks the record as loaded. A replaced reply without one would make
        // this wait run out.
        EXPECT_TRUE(waitFor([&] { return !screen->detial()->userId().empty(); }));
        return *screen;
    }
    // Taps a row of the profile, scrolling it into view first.
    bool tapRow(const std::string& label) {
        auto* screen = shown<ProfileViewController>();
        if (!screen)
            return false;
        auto& table = *screen->tableView();
        // Looks up the label in every section and scrolls to its row. A label that no row has
        // scrolls nothing, and the result is then left to the tap.
        for (int section = 0; section < table.numberOfSections(); ++section)
            for (int row = 0; row < table.numberOfRowsInSection(section); ++row)
                if (ProfileViewController::labelAt({section, row}) == label)
                    table.scrollToRowAtIndexPath({section, row},
                                                 platform::TableViewScrollPosition::Middle, false);
        platform::UIDriver::settle();
        return drive("tap \"" + label + "\"");
    }
    // The saves since the last clear, in the order they were sent.
    std::vector<json> saves() { return bodiesTo("/user/update/userinfo"); }
    // Types into the editor on top and taps "保存".
    void saveInEditor(const std::string& text) {
        auto* editor = shown<EditInfoViewController>();
        ASSERT_TRUE(editor);
        // Replaces the whole text, so the value the editor opened with does not mix with the new
        // one.
        editor->textFiled()->setText(text);
        ASSERT_TRUE(drive("tap \"保存\""));
    }
    static json profileReply(json fields) {
        // Added to each record because openProfile() waits for a user id; it overwrites one that
        // the caller passed.
        fields["userId"] = "10001";
        return {{"success", 1}, {"items", json::array({fields})}};
    }
};

TEST_F(ProfileScreenTest, DetailsReadUnsetAndSexAsAWord) {
    struct Case {
        const char* label;
        platform::IndexPath row;
        json profile;
        const char* detail;
    };
    // Missing and null fields both read as "未设置", but a sex code other than 1 or 2 gives an empty
    // text instead. Numbers and strings are treated alike, so 1 becomes "男" and 2010 becomes
    // "2010". The avatar row has no text even when a picture path is set.
    const Case cases[] = {
        {"nothing yet", {1, 0}, json::object(), "未设置"},
        {"no sex", {1, 1}, json::object(), "未设置"},
        {"male as a number", {1, 1}, {{"sex", 1}}, "男"},
        {"female", {1, 1}, {{"sex", "2"}}, "女"},
        {"another sex code", {1, 1}, {{"sex", "3"}}, ""},
        {"year as a number", {2, 0}, {{"inYear", 2010}}, "2010"},
        {"avatar row", {0, 0}, {{"head", "/a.png"}}, ""},
        {"mailbox null", {4, 1}, {{"mailbox", nullptr}}, "未设置"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The text is computed from a record and a row alone, so no screen has to be opened for
        // these cases.
        EXPECT_EQ(ProfileViewController::detailOf(UserInfo(c.profile), c.row), c.detail);
    }
}

TEST_F(ProfileScreenTest, ShowsEveryFieldOfTheProfile) {
    auto& screen = openProfile();
    EXPECT_EQ(screen.title(), "个人资料");
    EXPECT_EQ(bodiesTo("/user/info/detail").front(), (json{{"userId", "10001"}}));
    const std::pair<const char*, const char*> rows[] = {
        {"姓名", "林晓岚"},
        {"性别", "女"},
        {"地区", "广东省 广州市"},
        {"签名", "健康所系，性命相托"},
        {"入校年份", "2010"},
        {"院系专业", "临床医学院 临床医学"},
        {"班级", "2010级临床医学1班"},
        {"工作单位", "岚川医科大学附属第一医院"},
        {"职务", "住院医师"},
        {"手机", "13812342046"},
        {"邮箱", "linxl@lanyi.edu.cn"},
    };
    auto& table = *screen.tableView();
    // Counts the matches, since an expected label that no row carries would otherwise be skipped
    // without a failure.
    std::size_t checked = 0;
    // Section 0 holds the avatar, whose row has no text, so the comparison starts at section 1.
    for (int section = 1; section < 5; ++section)
        for (int row = 0; row < table.numberOfRowsInSection(section); ++row) {
            const auto label = ProfileViewController::labelAt({section, row});
            for (const auto& [name, value] : rows)
                if (label == name) {
                    SCOPED_TRACE(name);
                    EXPECT_EQ(ProfileViewController::detailOf(*screen.detial(), {section, row}),
                              value);
                    ++checked;
                }
        }
    EXPECT_EQ(checked, std::size(rows));
    // The loop checks computed texts; this checks that some of them are really on the screen.
    EXPECT_TRUE(drive("expect \"广东省 广州市\"\nexpect \"女\""));
    // The avatar arrives from the main service.
    EXPECT_TRUE(waitFor([&] { return !mainRequests("/upload/head/10001.png").empty(); }));
}

TEST_F(ProfileScreenTest, AReplyOfTheWrongShapeKeepsWhatIsShown) {
    auto& screen = openProfile();
    // These cover items that are not a list, a list entry that is not an object, a success flag
    // sent as a string with no entry, and a refusal with a null message.
    const json replies[] = {
        {{"success", 1}, {"items", "林晓岚"}},
        {{"success", 1}, {"items", json::array({"10001"})}},
        {{"success", "1"}, {"items", json::array()}},
        {{"success", 0}, {"msg", nullptr}},
    };
    for (const json& bad : replies) {
        SCOPED_TRACE(bad.dump());
        reply("/user/info/detail", bad);
        standin().clearRequests();
        // Opening the editor and going back makes the profile load again, which is how the bad
        // reply reaches a screen that already shows good data.
        ASSERT_TRUE(drive("tap \"签名\"\nback"));
        ASSERT_TRUE(waitFor([&] { return !mainRequests("/user/info/detail").empty(); }));
        // The request is recorded before its answer is handled, so the values are compared only
        // after settling.
        platform::UIDriver::settle();
        EXPECT_EQ(screen.detial()->name(), "林晓岚");
        EXPECT_TRUE(drive("expect \"健康所系，性命相托\""));
    }
}

TEST_F(ProfileScreenTest, SexAndYearOfEntryAreSavedAndShownAtOnce) {
    auto& screen = openProfile();
    ASSERT_TRUE(drive("tap \"性别\"\nalert \"男\""));
    ASSERT_TRUE(waitFor([&] { return saves().size() == 1; }));
    // A save carries the user id and the one changed field, with the sex as its code and not as
    // the word shown.
    EXPECT_EQ(saves()[0], (json{{"userId", "10001"}, {"sex", "1"}}));
    EXPECT_EQ(screen.detial()->sex(), "1");
    EXPECT_TRUE(drive("wait \"男\""));

    // The earlier save is still counted, so a cancelled choice has to leave the total at one.
    ASSERT_TRUE(drive("tap \"性别\"\nalert \"取消\""));
    platform::UIDriver::settle();
    EXPECT_EQ(saves().size(), 1u) << "cancel sends nothing";

    ASSERT_TRUE(drive("tap \"入校年份\""));
    auto sheet =
        std::dynamic_pointer_cast<platform::StringPickerSheet>(driver->find("@pickerSheet"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->numberOfRowsInComponent(*sheet->pickerView(), 0), 31);
    sheet->pickerView()->selectRow(5, 0, false);
    // The expected year is read from the screen's own list, so the test does not depend on which
    // years it offers.
    const std::string year = screen.yearArr().at(5);
    ASSERT_TRUE(drive("tap @pickerSheetDone"));
    ASSERT_TRUE(waitFor([&] { return saves().size() == 2; }));
    EXPECT_EQ(saves()[1], (json{{"userId", "10001"}, {"inYear", year}}));
    EXPECT_EQ(screen.detial()->inYear(), year);
    EXPECT_TRUE(drive("wait \"" + year + "\""));
}

TEST_F(ProfileScreenTest, TheClassNeedsAYearAndAFacultyFirst) {
    struct Case {
        const char* name;
        json profile;
        const char* toast;
    };
    // The year is checked before the faculty, so a profile that lacks both is asked for the year
    // only.
    const Case cases[] = {
        {"neither", json::object(), "请先选择入学年份"},
        {"no year", {{"facultyId", "3"}}, "请先选择入学年份"},
        {"no faculty", {{"inYear", "2012"}}, "请先选择院系专业"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reply("/user/info/detail", profileReply(c.profile));
        openProfile();
        ASSERT_TRUE(drive("tap \"班级\""));
        EXPECT_TRUE(waitForToast(c.toast));
        EXPECT_TRUE(shown<ProfileViewController>());
        drive("back");
    }
    // A year chosen just now passes the check before the service answers.
    reply("/user/info/detail", profileReply({{"facultyId", "3"}}));
    openProfile();
    // The replaced reply still has no year, so only the year just picked can let the class list
    // open. Done is tapped without turning the wheel, which takes the row already selected.
    ASSERT_TRUE(drive("tap \"入校年份\"\ntap @pickerSheetDone\ntap \"班级\""));
    EXPECT_TRUE(waitFor([this] { return shown<FacultyViewController>() != nullptr; }));
}

TEST_F(ProfileScreenTest, APickedAvatarIsUploadedAsTheFormOfTheAvatarRequest) {
    auto& screen = openProfile();
    const auto file = platform::Paths::temporary() / "avatar.png";
    // The picture is deliberately not square, so the size check below can tell whether it was
    // stretched.
    ASSERT_TRUE(platform::writeFileAtomically(file, pngBytes(300, 200)));
    // Queued before the tap, because the picker takes its answer from this queue instead of asking
    // a user.
    platform::ImagePickerController::queueAnswer(file);
    standin().clearRequests();
    ASSERT_TRUE(drive("tap \"头像\"\nalert \"从相册选择\""));
    ASSERT_TRUE(waitFor([&] { return !mainRequests("/upload/header/user").empty(); }));
    const auto upload = mainRequests("/upload/header/user")[0];
    // Points into the local copy of the request, which therefore has to outlive it. The picture is
    // the form part with a file name; the remaining parts are plain fields.
    const RecordedPart* picture = nullptr;
    for (const auto& part : upload.parts)
        if (!part.fileName.empty())
            picture = &part;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->fileName, "pic.jpg");
    EXPECT_EQ(picture->contentType, "file");
    // The part name is a number with six decimals, directly followed by a number from 1 to 10 and
    // then ".png". In "12.3456787.png" the decimals are 345678 and the 7 is the added number.
    EXPECT_TRUE(std::regex_match(picture->name, std::regex(R"(\d+\.\d{6}([1-9]|10)\.png)")))
        << picture->name;
    const auto uploaded = platform::Image::fromData(picture->content);
    // The width is 60 points whatever the scale, for example 120 pixels at scale 2.
    EXPECT_EQ(uploaded.size().width * uploaded.scale(), 60 * uploaded.scale());
    EXPECT_EQ(uploaded.size().width, uploaded.size().height) << "stretched to a square";
    // This field holds JSON as text inside the form, so it is parsed before comparing; the user id
    // is also sent as a field of its own.
    EXPECT_EQ(json::parse(upload.field("uploadParam").value_or("")),
              (json{{"userId", "10001"}, {"hostId", "10001"}, {"sysAttachmentType", "1"}}));
    EXPECT_EQ(upload.field("userId"), "10001");
    EXPECT_TRUE(waitForToast("头像上传成功！"));
    // The profile is read again and brings the new avatar.
    EXPECT_TRUE(waitFor([&] { return screen.detial()->head() == "/upload/head/10001-1.png"; }));
    EXPECT_TRUE(waitFor([&] { return !mainRequests("/upload/head/10001-1.png").empty(); }));
}

TEST_F(ProfileScreenTest, AFileThatIsNoPictureUploadsNothing) {
    openProfile();
    const auto file = platform::Paths::temporary() / "notes.png";
    // The name ends in .png but the content is text, so the refusal has to come from reading the
    // content.
    ASSERT_TRUE(platform::writeFileAtomically(file, "这不是图片"));
    platform::ImagePickerController::queueAnswer(file);
    standin().clearRequests();
    ASSERT_TRUE(drive("tap \"头像\"\nalert \"从相册选择\""));
    EXPECT_TRUE(waitFor([this] { return shown<ProfileViewController>() != nullptr; }));
    // Nothing is expected to happen, so the screen settles first to give a wrong upload time to
    // appear.
    platform::UIDriver::settle();
    EXPECT_TRUE(mainRequests("/upload/header/user").empty());
    // No camera here: "拍照" does nothing either.
    ASSERT_TRUE(drive("tap \"头像\"\nalert \"拍照\""));
    platform::UIDriver::settle();
    EXPECT_TRUE(shown<ProfileViewController>());
}

TEST_F(ProfileScreenTest, TheEditorChecksAndSavesEachField) {
    struct Case {
        const char* row;
        std::string typed;
        const char* toast; // refused: nothing sent
        json saved;
    };
    // Spaces are removed everywhere, not only at the ends: "139 1234 5678" is saved as
    // "13912345678", and three spaces count as empty. An address needs more than an @ sign, as
    // "linxl@lanyi" is refused for want of a dot in its domain.
    const Case cases[] = {
        {.row = "手机", .typed = "14abc", .toast = "手机号格式不合法，请检查后重试！", .saved = {}},
        {.row = "邮箱",
         .typed = "linxl.lanyi.edu.cn",
         .toast = "邮箱格式不合法，请检查后重试！",
         .saved = {}},
        {.row = "邮箱",
         .typed = "linxl@lanyi",
         .toast = "邮箱格式不合法，请检查后重试！",
         .saved = {}},
        {.row = "签名", .typed = "   ", .toast = "内容不能为空哦!", .saved = {}},
        {.row = "姓名",
         .typed = "林 晓岚 ",
         .toast = nullptr,
         .saved = {{"userId", "10001"}, {"name", "林晓岚"}}},
        {.row = "手机",
         .typed = "139 1234 5678",
         .toast = nullptr,
         .saved = {{"userId", "10001"}, {"mobile", "13912345678"}}},
        {.row = "工作单位",
         .typed = "岚川市人民医院",
         .toast = nullptr,
         .saved = {{"userId", "10001"}, {"workUnit", "岚川市人民医院"}}},
    };
    openProfile();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.typed);
        // Cleared for each case, so both the check for no save and the wait for one count this
        // case alone.
        standin().clearRequests();
        ASSERT_TRUE(tapRow(c.row));
        auto* editor = shown<EditInfoViewController>();
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->title(), c.row);
        EXPECT_FALSE(editor->textFiled()->text().empty()) << "the value shown at opening";
        saveInEditor(c.typed);
        if (c.toast) {
            EXPECT_TRUE(waitForToast(c.toast));
            EXPECT_TRUE(saves().empty());
            // After a refusal the editor stays open and has to be left by hand; after a save it
            // closes by itself.
            drive("back");
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return saves().size() == 1; }));
        EXPECT_EQ(saves()[0], c.saved);
        EXPECT_TRUE(waitFor([this] { return shown<ProfileViewController>() != nullptr; }));
    }
    EXPECT_TRUE(drive("wait \"岚川市人民医院\"")) << "read again when shown";
}

TEST_F(ProfileScreenTest, AChosenCityBecomesTheRegion) {
    auto& profile = openProfile();
    ASSERT_TRUE(drive("tap \"地区\"\nwait \"浙江省\""));
    EXPECT_EQ(top()->title(), "省份");
    // The latest body is used, and it shows that the province list is asked for with the user id
    // alone.
    EXPECT_EQ(bodiesTo("/area/province").back(), (json{{"userId", "10001"}}));
    ASSERT_TRUE(drive("tap \"广东省\"\nwait \"佛山市\""));
    auto* cities = shown<CityViewController>();
    ASSERT_TRUE(cities);
    EXPECT_EQ(cities->title(), "广东省");
    EXPECT_EQ(cities->choices().size(), 3u);
    // The chosen province supplies the area id for the city list, and the chosen city supplies the
    // district id that is saved.
    EXPECT_EQ(bodiesTo("/area/province/city").back(),
              (json{{"userId", "10001"}, {"areaId", "440000"}}));
    ASSERT_TRUE(drive("tap \"佛山市\""));
    // Compares addresses, so it must be the same profile screen as before and not a new one.
    ASSERT_TRUE(waitFor([&] { return top() == &profile; })) << "back once saved";
    EXPECT_EQ(saves().back(), (json{{"userId", "10001"}, {"districtId", "440600"}}));
    EXPECT_TRUE(drive("wait \"广东省 佛山市\""));
}

TEST_F(ProfileScreenTest, ARefusedCitySaveStaysOnTheList) {
    openProfile();
    // Replaced after the profile has opened; only the save is refused, so both area lists still
    // load.
    reply("/user/update/userinfo", {{"success", 0}, {"msg", "修改失败"}});
    ASSERT_TRUE(
        drive("tap \"地区\"\nwait \"浙江省\"\ntap \"浙江省\"\nwait \"杭州市\"\ntap \"杭州市\""));
    ASSERT_TRUE(waitFor([&] { return saves().size() == 1; }));
    // Lets the refusal be handled first, since the list would still be open at the moment the
    // request is recorded.
    platform::UIDriver::settle();
    EXPECT_TRUE(shown<CityViewController>());
}

TEST_F(ProfileScreenTest, AChosenFacultyResetsTheClassAndReturns) {
    auto& profile = openProfile();
    ASSERT_TRUE(drive("tap \"院系专业\"\nwait \"药学院 药学\""));
    auto* faculties = shown<FacultyViewController>();
    ASSERT_TRUE(faculties);
    EXPECT_EQ(faculties->title(), "院系");
    // The class reset waits for the faculty: it goes once the faculty is saved.
    auto* server = &standin();
    // Handlers take the full path with its prefix, while saves() looks it up without.
    standin().on("/corvane/user/update/userinfo", [server](const RecordedRequest&) {
        // Holds each save unanswered until the test releases it, which makes the state between the
        // two saves observable.
        server->holdUntilReleased();
        return Reply::json(R"({"success":1,"items":[]})");
    });
    ASSERT_TRUE(drive("tap \"药学院 药学\""));
    ASSERT_TRUE(standin().waitForHeld(1));
    // With the faculty save still held there is one request, so the class reset was not sent
    // alongside it.
    EXPECT_EQ(saves().size(), 1u);
    standin().release();
    // Two saves with one held means that the faculty was answered and the class reset is now
    // waiting.
    ASSERT_TRUE(waitFor([&] { return saves().size() == 2 && standin().heldCount() == 1; }));
    EXPECT_EQ(top(), faculties) << "the picker stays until the class is reset too";
    standin().release();
    ASSERT_TRUE(waitFor([&] { return top() == &profile; }));
    // The class is reset by saving the word "未设置" as its name, not by sending an empty field.
    EXPECT_EQ(saves(), (std::vector<json>{{{"userId", "10001"}, {"facultyId", "4"}},
                                          {{"userId", "10001"}, {"className", "未设置"}}}));
}

TEST_F(ProfileScreenTest, ARefusedFacultyOrClassResetKeepsThePickerOpen) {
    struct Case {
        const char* name;
        std::vector<bool> answers; // success of each save, in order
        std::size_t saves;
    };
    // A refused faculty stops the chain, so the class reset is not sent and one save remains. In
    // the second case the faculty passes and the reset is refused, which makes two.
    const Case cases[] = {
        {"faculty refused", {false}, 1},
        {"class reset refused", {true, false}, 2},
    };
    openProfile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(drive("tap \"院系专业\"\nwait \"药学院 药学\""));
        auto* faculties = shown<FacultyViewController>();
        ASSERT_TRUE(faculties);
        standin().clearRequests();
        // Shared with the handler, which stays installed after this round ends. An answer is used
        // up by each save, and an empty list refuses, so an unexpected extra save cannot succeed.
        auto answers = std::make_shared<std::vector<bool>>(c.answers);
        standin().on("/corvane/user/update/userinfo", [answers](const RecordedRequest&) {
            const bool succeeds = !answers->empty() && answers->front();
            if (!answers->empty())
                answers->erase(answers->begin());
            return Reply::json(succeeds ? R"({"success":1,"items":[]})"
                                        : R"({"success":0,"msg":"修改失败"})");
        });
        ASSERT_TRUE(drive("tap \"药学院 药学\""));
        ASSERT_TRUE(waitFor([&] { return saves().size() == c.saves; }));
        // Waits until no request is pending, so that a further save started by an answer would be
        // included in the final count.
        ASSERT_TRUE(waitFor([&] { return gNetworkManager().pendingCount() == 0; }));
        platform::UIDriver::settle();
        EXPECT_EQ(top(), faculties);
        EXPECT_EQ(saves().size(), c.saves);
        ASSERT_TRUE(drive("back"));
    }
}

TEST_F(ProfileScreenTest, ANewClassIsCreatedThenMadeTheUsersClass) {
    auto& profile = openProfile();
    ASSERT_TRUE(drive("tap \"班级\"\nwait \"2010级临床医学2班\""));
    auto* classes = shown<FacultyViewController>();
    ASSERT_TRUE(classes);
    EXPECT_EQ(classes->title(), "班级");
    EXPECT_EQ(classes->choices().size(), 3u);
    // The class list is asked for by the year and faculty in the profile, which is why both are
    // needed before it opens.
    EXPECT_EQ(bodiesTo("/classInfo/list").back(),
              (json{{"userId", "10001"}, {"inYear", "2010"}, {"facultyId", "3"}}));

    // A name that exists is refused with the code table's text.
    ASSERT_TRUE(drive("tap @newClassBtn"));
    ASSERT_TRUE(shown<EditInfoViewController>());
    EXPECT_EQ(top()->title(), "创建新班级");
    EXPECT_TRUE(shown<EditInfoViewController>()->textFiled()->text().empty());
    // This name is already in the list. The refusal leaves the editor open and nothing is saved to
    // the profile, so the second attempt types into the same editor.
    saveInEditor("2010级临床医学2班");
    EXPECT_TRUE(waitForToast("已存在同名的班级"));
    EXPECT_TRUE(saves().empty());

    saveInEditor("2010级 临床医学3班");
    ASSERT_TRUE(waitFor([&] { return top() == &profile; })) << "back to the profile";
    // Creating the class sends the year, the faculty and the creator, and the name without its
    // space. Only after that is the name saved to the user's own profile.
    EXPECT_EQ(bodiesTo("/classInfo/insert").back(), (json{{"userId", "10001"},
                                                          {"inYear", "2010"},
                                                          {"facultyId", "3"},
                                                          {"createrName", "2010110101"},
                                                          {"createrId", "10001"},
                                                          {"name", "2010级临床医学3班"}}));
    EXPECT_EQ(saves(),
              (std::vector<json>{{{"userId", "10001"}, {"className", "2010级临床医学3班"}}}));
    EXPECT_TRUE(drive("wait \"2010级临床医学3班\""));
}

TEST_F(ProfileScreenTest, ANewClassWithoutAProfileInTheStackReturnsToTheScreenBelow) {
    // The record is handed to the class list directly, as no profile screen is there to supply it.
    auto info = std::make_shared<UserInfo>(json{{"inYear", "2012"}, {"facultyId", "5"}});
    auto classes = std::make_shared<FacultyViewController>();
    classes->setTypeFlag(FacultyViewController::kClass);
    classes->setMyDetial(info);
    m_shell->mainCtrl()->pushViewController(classes, false);
    ASSERT_TRUE(drive("wait \"2012级护理学1班\"\ntap @newClassBtn"));
    saveInEditor("2012级护理学2班");
    // Elsewhere a new class leads back to the profile. Without one in the stack, the editor closes
    // to the list beneath it, and the class is still saved once.
    ASSERT_TRUE(waitFor([&] { return top() == classes.get(); }));
    EXPECT_EQ(saves().size(), 1u);
}

// Signed out while the editor is open, the profile and the editor leave the settings tab, which
// shows its rows again and stays; an editor that still saves sends nothing and prompts.
TEST_F(ProfileScreenTest, ASignOutWhileTheEditorIsOpenTakesBothAndSendsNothing) {
    openProfile();
    ASSERT_TRUE(tapRow("职务"));
    auto* editor = shown<EditInfoViewController>();
    ASSERT_TRUE(editor);
    // Holds the editor after it leaves the stack, so that its save can still be called below.
    const auto kept = std::static_pointer_cast<EditInfoViewController>(editor->shared_from_this());
    gSetting().setLoginUser(nullptr);
    standin().clearRequests();
    platform::UIDriver::settle();
    EXPECT_TRUE(shown<AboutViewController>());
    // Runs the timers due in the next 1.5 seconds, so a delayed change of tab would have happened
    // before the tab is checked.
    ASSERT_TRUE(test::runTimersDueWithin(1.5));
    EXPECT_EQ(selectedTab(), 2u);
    EXPECT_TRUE(drive("expect-not \"住院医师\""));
    kept->textFiled()->setText("主治医师");
    // Called directly, since the editor is no longer on screen to be tapped. The text is valid, so
    // only the missing user stops the save, and the prompt then moves to tab 1.
    kept->save();
    EXPECT_TRUE(waitForToast("需要登录后才能查看哦~"));
    EXPECT_TRUE(waitFor([this] { return selectedTab() == 1; }));
    EXPECT_TRUE(standin().requests().empty());
}

} // namespace
} // namespace test
