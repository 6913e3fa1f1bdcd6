#include "tests/Oscava/CardScreenTest.h"

#include "Oscava/account/BasicInfoViewController.h"
#include "Oscava/records/ClassUtils.h"
#include "Oscava/account/EaccInfoViewController.h"
#include "Oscava/account/InfoCell.h"
#include "platform/ui/ImageView.h"
#include "tests/support/Barriers.h"

using nlohmann::json;
using standin::CardService;
using test::Reply;

namespace {

// In the retry test this also answers the home menu, so it has to carry the owner's numbers that
// openTile waits for.
const char* const kOwner =
    R"({"name":"林晓岚","sno":"2013010237","cardno":100237,"state":0,"frozen":"0"})";

// The owner goes in unquoted, so it must be JSON text itself: "msg" then holds an object and not a
// string.
std::string ownerReply(const std::string& owner) {
    return R"({"success":1,"msg":)" + owner + "}";
}

// Builds the model straight from JSON, which lets the row tests run without a server or a screen.
oscava::BasicInfoModel owner(const json& fields) {
    return oscava::ClassUtils::getModel<oscava::BasicInfoModel>(fields);
}

TEST(BasicInfoRowsTest, AmountsInHundredthsAndNoneForEmptyTexts) {
    // Amounts may come as numbers or as text: 12345 reads "123.45" and "500" reads "5.00". The
    // student number is a number here and must come out without any change of form.
    const auto full = owner(json::parse(R"({"sno":2013010237,"cardbalance":12345,
        "bankno":"6222 0212","tmpbalance":"500","pretmpbalance":0,"standingname":"本科生",
        "deptname":"药学院"})"));
    const char* const expected[] = {"2013010237", "123.45", "6222 0212", "5.00",
                                    "0.00",       "本科生", "药学院"};
    for (std::size_t row = 0; row < 7; ++row)
        EXPECT_EQ(oscava::BasicInfoViewController::rowValue(full, row), expected[row]) << row;

    // A missing amount counts as zero, while an empty or null text reads "无".
    const auto sparse = owner(json::parse(R"({"standingname":"","deptname":null})"));
    EXPECT_EQ(oscava::BasicInfoViewController::rowValue(sparse, 1), "0.00");
    EXPECT_EQ(oscava::BasicInfoViewController::rowValue(sparse, 3), "0.00");
    EXPECT_EQ(oscava::BasicInfoViewController::rowValue(sparse, 5), "无");
    EXPECT_EQ(oscava::BasicInfoViewController::rowValue(sparse, 6), "无");
    // Row 7 is one past the last row and gives empty text.
    EXPECT_EQ(oscava::BasicInfoViewController::rowValue(sparse, 7), "");
}

TEST(BasicInfoRowsTest, BankAndDepartmentRowsGrowWithTheirText) {
    const auto shortText = owner(json{{"deptname", "药学院"}, {"bankno", "1"}});
    const auto longText = owner(
        json{{"deptname", "岚川医科大学药学院药物化学与分子药理学系药物化学与分子药理学教研室"},
             {"bankno", "6222 0212 0400 8816 372 6222 0212 0400 8816 372 6222 0212 0400"}});
    // Rows 2 and 6 hold the bank number and the department. The margin of 10 asks for real growth,
    // not a rounding difference.
    for (std::size_t row : {2u, 6u}) {
        SCOPED_TRACE(row);
        EXPECT_GT(oscava::BasicInfoViewController::rowHeight(longText, row),
                  oscava::BasicInfoViewController::rowHeight(shortText, row) + 10);
    }
    // The model with both long texts is used here too, so growth in one row must not spread to the
    // others.
    for (std::size_t row : {0u, 1u, 3u, 4u, 5u})
        EXPECT_EQ(oscava::BasicInfoViewController::rowHeight(longText, row), 44) << row;
}

class CardDetailsTest : public CardScreenTest {
protected:
    // Null while no view of that name is on screen, so callers test the result before they read
    // the image.
    std::shared_ptr<platform::ImageView> photo() const {
        return std::dynamic_pointer_cast<platform::ImageView>(driver->find("@headImage"));
    }
    // Pictures are compared by their PNG bytes. A null image gives an empty string, which lets a
    // case expect that no picture is shown.
    static std::string pixels(const platform::Image& image) {
        return image.isNull() ? std::string() : image.pngData();
    }
};

TEST_F(CardDetailsTest, ShowsTheOwnerWithThePhoto) {
    auto* details = openTile<oscava::BasicInfoViewController>("基本信息");
    ASSERT_NE(details, nullptr);
    drive("wait \"林晓岚\"\nexpect \"未挂失\"\nexpect \"未冻结\"");
    // The photo comes with a request of its own, so the owner's name on screen does not mean that
    // it has arrived.
    ASSERT_TRUE(waitFor([this] { return photo() && !photo()->image().isNull(); }));
    EXPECT_EQ(details->dataArray().size(), 1u);

    const auto info = requestsTo("/Api/Card/GetCardInfo");
    ASSERT_EQ(info.size(), 2u) << "the home menu's and the details'";
    EXPECT_EQ(info[1].field("iPlanetDirectoryPro"), CardService::kToken);
    const auto photos = requestsTo("/api/card/getmyphoto");
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0].field("sno"), "2013010237");
    EXPECT_FALSE(photos[0].field("iPlanetDirectoryPro")) << "the photo goes without the token";

    drive("tap @backButton");
    platform::UIDriver::settle();
    EXPECT_EQ(dynamic_cast<oscava::BasicInfoViewController*>(top()), nullptr);
}

// The badges read the text form of "state" and "frozen"; the photo area shows what the photo
// reply brings.
TEST_F(CardDetailsTest, BadgesAndPhotoFollowTheReplies) {
    // The owner is the raw JSON object for ownerReply. An empty shownPhoto means a null image, and
    // a null banner means that no failure text is awaited.
    struct Case {
        const char* name;
        std::string owner;
        std::function<Reply()> photo;
        const char* lossBadge;
        const char* frozenBadge;
        std::string shownPhoto; // pixels of the picture shown
        const char* banner;
    };
    const auto noPhoto = pixels(platform::Image::named("jbxx_photo_nophoto"));
    const auto failed = pixels(platform::Image::named("faildImage"));
    // State 1 and even "x" read as lost, and "0" does not; frozen "1" and true read as frozen, and
    // 0 does not. An empty photo body brings the no-photo picture, bytes that are no picture leave
    // the image null, and a dropped connection brings the failure picture with a banner.
    const Case cases[] = {
        {"empty photo", R"({"name":"甲","sno":"1","state":1,"frozen":"1"})",
         [] { return Reply::text(""); }, "已挂失", "已冻结", noPhoto, nullptr},
        {"photo that is no picture", R"({"name":"乙","sno":"1","state":"x","frozen":0})",
         [] { return Reply::text("not a picture"); }, "已挂失", "未冻结", "", nullptr},
        {"photo failed", R"({"name":"丙","sno":"1","state":"0","frozen":true})", dropped, "未挂失",
         "已冻结", failed, "头像加载失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler refers to an element of cases, which outlives the loop, and each pass
        // replaces the handler of the one before.
        card.on("/Api/Card/GetCardInfo",
                [&c](const test::RecordedRequest&) { return Reply::json(ownerReply(c.owner)); });
        card.on("/api/card/getmyphoto", held(c.photo));
        card.clearRequests();
        // These owners have no "cardno", so false keeps openTile from waiting for a stored
        // account.
        ASSERT_NE(openTile<oscava::BasicInfoViewController>("基本信息", false), nullptr);
        releaseHeld();
        drive(std::string("wait \"") + c.lossBadge + "\"\nexpect \"" + c.frozenBadge + "\"");
        if (c.banner)
            ASSERT_TRUE(waitForShown(c.banner));
        else
            ASSERT_TRUE(test::runRoundTrip(card));
        ASSERT_TRUE(photo());
        EXPECT_EQ(pixels(photo()->image()), c.shownPhoto);
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }
}

TEST_F(CardDetailsTest, FailedCardDataShowsRetryAndATapAsksAgain) {
    // Counts the requests for card data across both screens: the home menu makes the first, the
    // details the second and the tap the third.
    int calls = 0;
    card.on("/Api/Card/GetCardInfo", [this, &calls](const test::RecordedRequest&) {
        // The details' first request fails once the screen stands; the retry succeeds.
        if (++calls != 2)
            return Reply::json(ownerReply(kOwner));
        // Only this call is held, so the home menu gets its answer and releaseHeld finds exactly
        // the details' request waiting.
        card.holdUntilReleased();
        return dropped();
    });
    // The default wait for the stored account also fixes the order: the home menu's request is
    // answered before the details send theirs.
    ASSERT_NE(openTile<oscava::BasicInfoViewController>("基本信息"), nullptr);
    releaseHeld();
    ASSERT_TRUE(waitForShown("数据加载失败"));
    // The retry picture has to be there before the tap and gone once the owner is shown.
    drive("expect @faildImage\ntap @faildImage\nwait \"林晓岚\"\nexpect-not @faildImage");
    EXPECT_EQ(calls, 3);
}

// A table position with the texts expected in its left and right labels.
struct Row {
    platform::IndexPath indexPath;
    const char* name;
    const char* data;
};

// The rows are two-column cells whose labels follow the row's height.
void expectRows(const std::vector<Row>& rows,
                const std::function<std::shared_ptr<oscava::InfoCell>(platform::IndexPath)>& cell,
                const std::function<double(const Row&)>& height) {
    // The cells come through a callback because cellAt is a protected member of the fixture, out
    // of reach for a free function.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto shown = cell(row.indexPath);
        // A missing cell ends the helper here, before its labels are read through a null pointer.
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->nameLabel()->text(), row.name);
        EXPECT_EQ(shown->dataLabel()->text(), row.data);
        EXPECT_EQ(shown->frame().height, height(row));
        EXPECT_EQ(shown->dataLabel()->frame().height, shown->frame().height);
    }
}

TEST_F(CardDetailsTest, OwnerRowsShowTheCardData) {
    auto* details = openTile<oscava::BasicInfoViewController>("基本信息");
    ASSERT_NE(details, nullptr);
    drive("wait \"林晓岚\"\nwait \"校园卡余额\"\nexpect \"123.45\"");
    ASSERT_EQ(table()->numberOfSections(), 1);
    ASSERT_EQ(table()->numberOfRowsInSection(0), 7);
    // The row numbers are the same indexes that rowValue and rowHeight take.
    const std::vector<Row> rows = {
        {{0, 0}, "学工号", "2013010237"},
        {{0, 1}, "校园卡余额", "123.45"},
        {{0, 2}, "银行卡号", "6222 0212 0400 8816 372"},
        {{0, 3}, "当前过渡余额", "5.00"},
        {{0, 4}, "上次过渡余额", "0.00"},
        {{0, 5}, "身份类型", "本科生"},
        {{0, 6}, "部门名称", "岚川医科大学药学院药物化学与分子药理学系"},
    };
    // The expected heights are computed from the model the screen holds, so a wrapped row is
    // measured against its own text.
    const auto& owner = details->dataArray().at(0);
    expectRows(
        rows, [this](platform::IndexPath p) { return cellAt<oscava::InfoCell>(p); },
        [&owner](const Row& row) {
            return oscava::BasicInfoViewController::rowHeight(
                owner, static_cast<std::size_t>(row.indexPath.row));
        });
    // The heights above would also agree if rowHeight gave 44 for every row, so the growth is
    // checked separately.
    EXPECT_GT(table()->rectForRowAtIndexPath({0, 6}).height, 44) << "the long department wraps";
}

TEST_F(CardDetailsTest, CardDataWithoutOwnerShowsTheReplyMessage) {
    struct Case {
        const char* reply;
        const char* shown;
    };
    // A refusal shows its message. A success whose "msg" is an array brings no owner, and the
    // array is shown as JSON text. A body that is not JSON leaves the notice empty.
    const Case cases[] = {
        {R"({"success":0,"msg":"登录已过期"})", "登录已过期"},
        {R"({"success":1,"msg":[1,2]})", "[1,2]"},
        {"<html>502</html>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        card.on("/Api/Card/GetCardInfo",
                [&c](const test::RecordedRequest&) { return Reply::json(c.reply); });
        // The home menu gets the same reply without an owner, so waiting for a stored account
        // would be in vain.
        auto* details = openTile<oscava::BasicInfoViewController>("基本信息", false);
        ASSERT_NE(details, nullptr);
        ASSERT_TRUE(waitFor([this] { return driver->find("@noticeLabel") != nullptr; }));
        // The "?" stands in when the notice has no text at all, which keeps that apart from the
        // empty text the last case expects.
        EXPECT_EQ(driver->find("@noticeLabel")->displayedText().value_or("?"), c.shown);
        EXPECT_TRUE(details->dataArray().empty());
        EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
        EXPECT_FALSE(driver->find("@headImage"));
        // The photo is asked for by student number, so without an owner no request may go out.
        EXPECT_TRUE(requestsTo("/api/card/getmyphoto").empty());
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }
}

TEST_F(CardDetailsTest, AccountsListTheirTypeNameAndBalance) {
    auto* accounts = openTile<oscava::EaccInfoViewController>("电子账户");
    ASSERT_NE(accounts, nullptr);
    drive("expect \"电子账户信息\"");
    ASSERT_TRUE(waitFor([&] { return accounts->dataArray().size() == 2; }));
    const auto request = requestsTo("/Api/Card/GetEaccInfo").at(0);
    // This number was stored by the home menu; openTile waits for it before the tap, so the
    // request can carry it.
    EXPECT_EQ(request.field("account"), "100237");
    EXPECT_EQ(request.field("iPlanetDirectoryPro"), CardService::kToken);
    using oscava::EaccInfoViewController;
    EXPECT_EQ(EaccInfoViewController::rowValue(accounts->dataArray()[0], 0), "现金账户");
    EXPECT_EQ(EaccInfoViewController::rowValue(accounts->dataArray()[0], 1), "林晓岚");
    EXPECT_EQ(EaccInfoViewController::rowValue(accounts->dataArray()[0], 2), "123.45");
    // An amount below one unit keeps its leading zeros.
    EXPECT_EQ(EaccInfoViewController::rowValue(accounts->dataArray()[1], 2), "0.05");
    drive("expect-not @noticeLabel");
}

TEST_F(CardDetailsTest, AccountsShowAsSectionsOfThreeRows) {
    ASSERT_NE(openTile<oscava::EaccInfoViewController>("电子账户"), nullptr);
    drive("wait \"现金账户\"\nexpect \"账户余额\"");
    // Each account is a section of its own, so {1, 2} is the balance of the second account.
    ASSERT_EQ(table()->numberOfSections(), 2);
    const std::vector<Row> rows = {
        {{0, 0}, "账户类型", "现金账户"}, {{0, 1}, "账户名称", "林晓岚"},
        {{0, 2}, "账户余额", "123.45"},   {{1, 0}, "账户类型", "补助账户"},
        {{1, 2}, "账户余额", "0.05"},
    };
    // Unlike the owner's rows, these are expected to stay at a fixed height of 44.
    expectRows(
        rows, [this](platform::IndexPath p) { return cellAt<oscava::InfoCell>(p); },
        [](const Row&) { return 44.0; });
}

TEST_F(CardDetailsTest, AccountsEmptyOrFailed) {
    struct Case {
        const char* name;
        std::function<Reply()> reply;
        const char* shown;
        bool retry = false;
    };
    // The first three replies arrive whole but hold no usable list, so they all read as no
    // records. Only the dropped connection counts as a failure and offers a retry.
    const Case cases[] = {
        {"no accounts", [] { return Reply::json(R"({"success":1,"obj":[]})"); },
         "没有您要查询的记录"},
        {"obj of the wrong kind", [] { return Reply::json(R"({"success":1,"obj":{"a":1}})"); },
         "没有您要查询的记录"},
        {"not JSON", [] { return Reply::text("oops"); }, "没有您要查询的记录"},
        {"service down", dropped, "数据获取失败", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the account request is held, so the home menu can still store the owner's number
        // that openTile waits for.
        card.on("/Api/Card/GetEaccInfo", held(c.reply));
        ASSERT_NE(openTile<oscava::EaccInfoViewController>("电子账户"), nullptr);
        releaseHeld();
        ASSERT_TRUE(waitForShown(c.shown));
        // The picture must also be absent after an empty result, where asking again is not
        // offered.
        drive(c.retry ? "expect @faildImage" : "expect-not @faildImage");
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }
}

} // namespace
