#include "tests/Oscava/CardScreenTest.h"

#include "Oscava/fees/BuildTypeView.h"
#include "Oscava/fees/FeeNotifications.h"
#include "Oscava/fees/PowerFareSchoolTypeView.h"
#include "Oscava/fees/PowerFareTypeView.h"
#include "Oscava/fees/PowerFareViewController.h"
#include "Oscava/fees/UnitNumberType.h"
#include "Oscava/fees/WaterViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ToastOverlay.h"
#include "tools/standin/CardActionService.h"

using oscava::FeeFormViewController;
using oscava::FeeNotifications;
using oscava::FeeRow;
using standin::CardActionService;
using test::Reply;

namespace {

// Used both to read the payment and to prove that none was sent, also from the water form, which
// must pay under its own path.
const char* const kPowerPay = "/Api/PowerFee/DoPay";

// Turns the form into a map so that a whole request is compared at once: an extra or missing field
// fails the test, while the order of the fields does not matter. A name sent twice would collapse
// into one entry.
std::map<std::string, std::string> fields(const test::RecordedRequest& request) {
    return {request.form.begin(), request.form.end()};
}

class FeeFormTest : public CardScreenTest {
protected:
    // Opens the form of the tile and waits until every level has its first choice.
    template <class Form> Form* open(const std::string& tile) {
        // A failed open is reported here and still returned as null, so each test asserts the
        // pointer before using it.
        auto* form = openTile<Form>(tile);
        EXPECT_TRUE(form);
        if (form) {
            // The building is the last level to load and its request needs the two above it, so
            // its arrival shows that they are there too. A campus without buildings never gets a
            // building item; isBuildType() ends the wait in that case.
            EXPECT_TRUE(waitFor([&] { return form->buildTypeItem() || form->isBuildType(); }));
        }
        return form;
    }
    void type(const std::string& field, const std::string& text) {
        drive("type @" + field + " \"" + text + "\"");
    }
    // Typing replaces what a field held, so this can run in a loop: after eight refused amounts
    // the amount test still reads back exactly "12.50".
    void fill(const std::string& room, const std::string& amount, const std::string& password) {
        type("roomField", room);
        type("amountField", amount);
        type("pwdField", password);
    }
    // Picks a row by its section, whatever text it shows, by calling the form's own selection
    // handler. The form has to be the top screen. A failed assertion leaves just this helper, not
    // the test that called it.
    void tapRow(int section) {
        ASSERT_TRUE(cellAt<platform::TableViewCell>({section, 0}));
        auto tableView = table();
        tableView->selectRowAtIndexPath({section, 0}, false,
                                        platform::TableViewScrollPosition::None);
        top()->view(); // the form stays on top
        dynamic_cast<FeeFormViewController*>(top())->didSelectRowAtIndexPath(*tableView,
                                                                             {section, 0});
        // Lets a pushed picker come up before the next script looks for its rows.
        platform::UIDriver::settle();
    }
    // The confirm row and the alert's button share the title "确定": the driver's tap reaches the
    // row here, and callers answer the alert with its separate alert command.
    void confirm() {
        ASSERT_TRUE(cellAt<platform::TableViewCell>({FeeFormViewController::kConfirmSection, 0}));
        drive("tap \"确定\"");
    }
    // An item holds its code in obj() and its display name in obj1(): for the second building,
    // false gives "102" and true gives "杏林2号". "(none)" keeps a missing choice apart from an empty
    // text.
    static std::string choice(const std::optional<oscava::HttpDataItem>& item, bool name) {
        return item ? FeeRow::text(name ? item->obj1() : item->obj()) : "(none)";
    }
    // "(none)" tells a field that is not on screen from one that was emptied; without it, the
    // checks for a cleared password could pass with no field there.
    std::string fieldText(const std::string& name) const {
        auto field = std::dynamic_pointer_cast<platform::TextField>(driver->find("@" + name));
        return field ? field->text() : "(none)";
    }
};

// Each level is filled from its own request with the first entry, the choice is paid for through
// the driver, and the password is gone afterwards.
TEST_F(FeeFormTest, PaysTheElectricityFeeOfARoom) {
    auto* form = open<oscava::PowerFareViewController>("交电费");
    ASSERT_TRUE(form);
    EXPECT_EQ(choice(form->typeitem(), true), "宿舍电费");
    EXPECT_EQ(choice(form->schoolTypeitem(), true), "岚川");
    EXPECT_EQ(choice(form->buildTypeItem(), true), "杏林1号");
    // These flags mark a level whose list has a single entry and whose row is therefore hidden.
    // This service offers two pay types and, for DF01, two campuses, so both rows stay.
    EXPECT_FALSE(form->isType());
    EXPECT_FALSE(form->isSchoolType());
    // One request per level, each built on the choice above it: DF01 is the first pay type, campus
    // "1" the first campus under it, and the buildings are asked for with both.
    ASSERT_EQ(requestsTo("/Api/PowerFee/GetPayTypeList").size(), 1u);
    const auto campuses = requestsTo("/Api/PowerFee/GetXiaoQu");
    ASSERT_EQ(campuses.size(), 1u);
    EXPECT_EQ(campuses[0].field("paytypecode"), "DF01");
    const auto buildings = requestsTo("/Api/PowerFee/GetBuild");
    ASSERT_EQ(buildings.size(), 1u);
    // The services spell this field differently: "paytypecode" for campuses, "Paytypecode" for
    // buildings and "paytypeCode" in the payment. The checks hold the form to each spelling.
    EXPECT_EQ(buildings[0].field("Paytypecode"), "DF01");
    EXPECT_EQ(buildings[0].field("xiaoqu"), "1");
    EXPECT_EQ(buildings[0].field("iPlanetDirectoryPro"), standin::CardService::kToken);
    // The unit has no default, unlike the three levels above it, so its row still shows the
    // prompt.
    drive("expect \"宿舍电费\"\nexpect \"岚川\"\nexpect \"请选择单元号\"");
    EXPECT_EQ(fieldText("buildField"), "杏林1号");

    // The two leading spaces belong to the row's text. The picker hands over the bare number, so "
    // 2单元" arrives in the form as "2".
    drive("tap \"请选择单元号\"\nwait \"请选择单元号\"\ntap \"  2单元\"");
    platform::UIDriver::settle();
    EXPECT_EQ(form->unitBuild(), "2");
    fill("305", "50.5", CardActionService::kQueryPassword);
    confirm();
    EXPECT_EQ(shownAlert(), "") << "the sentence is the alert's title";
    drive("alert \"确定\"\nwait \"电费缴纳成功，请稍后查看到账情况\"\nalert \"好的\"");
    ASSERT_EQ(requestsTo(kPowerPay).size(), 1u);
    // Campus and building travel twice, as code and as name, while the unit goes as its number.
    // "101" is the code behind the name "杏林1号".
    EXPECT_EQ(fields(requestsTo(kPowerPay)[0]),
              (std::map<std::string, std::string>{
                  {"paytypeCode", "DF01"},
                  {"xiaoquName", "岚川"},
                  {"xiaoqu", "1"},
                  {"unit", "2"},
                  {"build", "101"},
                  {"buildName", "杏林1号"},
                  {"room", "305"},
                  {"amount", "50.5"},
                  {"pwd", CardActionService::kQueryPassword},
                  {"iPlanetDirectoryPro", standin::CardService::kToken}}));
    // The password row has to be on screen, or fieldText() would answer "(none)" instead of the
    // empty text that is expected.
    ASSERT_TRUE(cellAt<platform::TableViewCell>({FeeFormViewController::kInputSection, 2}));
    EXPECT_EQ(fieldText("pwdField"), "") << "the password goes after the outcome";
    EXPECT_EQ(fieldText("roomField"), "305");
    EXPECT_TRUE(form->view()->isUserInteractionEnabled());
}

// The payment carries what the confirmation showed: room, amount and building changed while it is
// up do not reach the request.
TEST_F(FeeFormTest, PaysWhatTheConfirmationShowed) {
    auto* form = open<oscava::PowerFareViewController>("交电费");
    ASSERT_TRUE(form);
    fill("305", "50.5", CardActionService::kQueryPassword);
    confirm();
    // The sentence is put together from campus, building, room and amount as they are at this
    // moment; waiting for it makes sure that the edits below come after it.
    drive("wait \"您是否同意使用校园卡绑定的银行卡对岚川校区杏林1号楼305房间充值50.5元吗\"");
    type("roomField", "999");
    type("amountField", "88");
    // Value 0 is the code and value 1 the name, the layout that choice() reads. Posting the item
    // does what a tap in the building picker would do.
    oscava::HttpDataItem other;
    other.setValue(0, "109");
    other.setValue(1, "杏林9号");
    platform::NotificationCenter::defaultCenter().post(FeeNotifications::kBuildTapped, other);
    // Without this check the test could pass for the wrong reason: a form that never heard the
    // notification would send building "101" as well.
    ASSERT_EQ(choice(form->buildTypeItem(), true), "杏林9号") << "the form heard the change";
    drive("alert \"确定\"");
    ASSERT_TRUE(waitFor([&] { return !requestsTo(kPowerPay).empty(); }));
    const auto sent = requestsTo(kPowerPay).at(0);
    EXPECT_EQ(sent.field("room"), "305");
    EXPECT_EQ(sent.field("amount"), "50.5");
    EXPECT_EQ(sent.field("build"), "101");
    EXPECT_EQ(sent.field("buildName"), "杏林1号");
    drive("wait \"电费缴纳成功，请稍后查看到账情况\"\nalert \"好的\"");
}

// A campus without buildings turns the building row into a typed field; the sentence and the
// payment carry the typed number, an empty building name and unit 0.
TEST_F(FeeFormTest, CampusWithoutBuildingsTakesATypedBuilding) {
    auto* form = open<oscava::PowerFareViewController>("交电费");
    ASSERT_TRUE(form);
    tapRow(FeeFormViewController::kSchoolSection);
    drive("wait \"临江\"\ntap \"临江\"");
    // There is no building item to wait for on this campus, so the typed-building flag is the sign
    // that its empty list has arrived.
    ASSERT_TRUE(waitFor([&] { return form->isBuildType(); }));
    EXPECT_FALSE(form->buildTypeItem());
    EXPECT_TRUE(form->buildField()->isUserInteractionEnabled());
    EXPECT_EQ(form->buildField()->placeholder(), "请输入楼栋号");
    // With a typed building the unit row opens no picker. The unit stays unset, which the payment
    // below sends as "0".
    tapRow(FeeFormViewController::kUnitSection);
    drive("expect-not \"  1单元\"");
    // The service refuses this password. The refusal comes after the request was sent, so the
    // fields can still be inspected.
    fill("12", "20", "000000");
    platform::ToastOverlay::clearShownStatuses();
    confirm();
    // Room, amount and password are filled in, so the missing building is the one thing left to
    // refuse. Comparing the whole list also shows that a single toast came up.
    EXPECT_EQ(platform::ToastOverlay::shownStatuses(), (std::vector<std::string>{"请输入楼栋号"}));
    type("buildField", "8");
    confirm();
    drive("wait \"您是否同意使用校园卡绑定的银行卡对临江校区8楼12房间充值20元吗\"\nalert \"确定\"");
    drive("wait \"查询密码错误，请重新输入\"\nalert \"好的\"");
    // The first recorded payment is the one with building "8"; had the refused confirmation above
    // sent anything, that request would stand here instead.
    const auto sent = requestsTo(kPowerPay).at(0);
    EXPECT_EQ(sent.field("build"), "8");
    // The field must be present and empty. A field left out would come back as an empty optional,
    // which does not equal "".
    EXPECT_EQ(sent.field("buildName"), "");
    EXPECT_EQ(sent.field("unit"), "0");
    EXPECT_EQ(sent.field("xiaoqu"), "2");
}

// A new pay type keeps the campus and the building that its lists still hold; lists seen before
// come from the form's cache without a request.
TEST_F(FeeFormTest, UpperChoicesKeepWhatTheNewListsHold) {
    auto* form = open<oscava::PowerFareViewController>("交电费");
    ASSERT_TRUE(form);
    // The second building is chosen on purpose: had the first one stayed, keeping the choice and
    // falling back to the default would look the same.
    tapRow(FeeFormViewController::kBuildSection);
    drive("wait \"杏林2号\"\ntap \"杏林2号\"");
    EXPECT_EQ(choice(form->buildTypeItem(), false), "102");
    tapRow(FeeFormViewController::kTypeSection);
    drive("wait \"空调电费\"\ntap \"空调电费\"");
    // DF02 has not been seen yet, so its buildings need a second request even though the campus is
    // the same.
    ASSERT_TRUE(waitFor([&] { return requestsTo("/Api/PowerFee/GetBuild").size() == 2; }));
    ASSERT_TRUE(waitFor([&] { return choice(form->buildTypeItem(), true) == "杏林2号"; }));
    EXPECT_EQ(choice(form->typeitem(), false), "DF02");
    EXPECT_EQ(choice(form->schoolTypeitem(), true), "岚川");
    EXPECT_TRUE(form->isSchoolType()) << "a single campus hides its row";
    // A hidden row stays in the table with height 0, so the section numbers of the rows below it
    // do not shift.
    EXPECT_EQ(table()->rectForRowAtIndexPath({FeeFormViewController::kSchoolSection, 0}).height, 0);

    tapRow(FeeFormViewController::kTypeSection);
    drive("wait \"宿舍电费\"\ntap \"宿舍电费\"");
    // No request is expected on the way back to DF01, so there is none to wait for; settling gives
    // an unwanted one the chance to show up in the counts below.
    platform::UIDriver::settle();
    EXPECT_EQ(requestsTo("/Api/PowerFee/GetXiaoQu").size(), 2u) << "DF01's campuses are cached";
    EXPECT_EQ(requestsTo("/Api/PowerFee/GetBuild").size(), 2u) << "DF01&1's buildings too";
    EXPECT_EQ(choice(form->buildTypeItem(), true), "杏林2号");
    EXPECT_FALSE(form->isSchoolType());
}

// Refusals before anything is sent, in the order the form checks them.
TEST_F(FeeFormTest, RefusesIncompleteOrBadInput) {
    // The reply is set before the form opens, since opening it starts the loading. openTile() is
    // used below because open() would wait for a building that cannot arrive without a campus.
    card.on("/Api/PowerFee/GetXiaoQu",
            [](const test::RecordedRequest&) { return Reply::json(R"({"obj":null})"); });
    auto* form = openTile<oscava::PowerFareViewController>("交电费");
    ASSERT_TRUE(form);
    ASSERT_TRUE(waitFor([&] { return form->typeitem().has_value(); }));
    ASSERT_TRUE(waitForToast("数据加载失败")) << "a campus list without rows nor msg";
    struct Case {
        const char* room;
        const char* amount;
        const char* toast;
    };
    // The first case lacks both a room and a campus and gets the toast about empty input, which
    // shows that this check comes first. With the room filled in, the missing campus is reported.
    const Case cases[] = {
        {.room = "", .amount = "10", .toast = "输入不能为空"},
        {.room = "3", .amount = "10", .toast = "请选择校区"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        fill(c.room, c.amount, "1");
        platform::ToastOverlay::clearShownStatuses();
        confirm();
        EXPECT_EQ(platform::ToastOverlay::shownStatuses(), (std::vector<std::string>{c.toast}));
    }
    platform::ToastOverlay::clearShownStatuses();
    // A lower level cannot be picked before the one above it: the building row asks for a campus
    // and the unit row for a building. The order of the toasts follows the two taps.
    tapRow(FeeFormViewController::kBuildSection);
    tapRow(FeeFormViewController::kUnitSection);
    EXPECT_EQ(platform::ToastOverlay::shownStatuses(),
              (std::vector<std::string>{"请选择校区", "请选择楼栋号"}));
    EXPECT_TRUE(requestsTo(kPowerPay).empty());
}

TEST_F(FeeFormTest, AmountsMustBeMoneyAboveZero) {
    auto* form = open<oscava::PowerFareViewController>("交电费");
    ASSERT_TRUE(form);
    // The text itself is judged, not a number parsed from it: "1e3" would parse as 1000 and ".5"
    // as a half, yet both are refused. "12.345" has three decimals, "12." has none after its
    // point, and "0.00" is well formed but zero.
    for (const char* amount : {"0", "0.00", "12.345", "12abc", "-5", "1e3", ".5", "12."}) {
        SCOPED_TRACE(amount);
        // Room and password are filled in, so the amount alone can cause the refusal.
        fill("305", amount, "1");
        platform::ToastOverlay::clearShownStatuses();
        confirm();
        EXPECT_EQ(platform::ToastOverlay::shownStatuses(),
                  (std::vector<std::string>{"转账金额只能是数字且只能有两位小数点!"}));
    }
    EXPECT_TRUE(requestsTo(kPowerPay).empty());
    // A payment that could not be sent: the form's failure text
    serverDown();
    // The lists were loaded before the service went down, so the form can still confirm and the
    // payment is the one request that fails.
    fill("305", "12.50", CardActionService::kQueryPassword);
    confirm();
    drive("alert \"确定\"");
    ASSERT_TRUE(waitForToast("数据获取失败"));
    ASSERT_TRUE(cellAt<platform::TableViewCell>({FeeFormViewController::kInputSection, 2}));
    // The password goes after a failed payment as it does after a paid one, while the amount stays
    // for another try.
    EXPECT_EQ(fieldText("pwdField"), "");
    EXPECT_EQ(fieldText("amountField"), "12.50");
    EXPECT_TRUE(form->view()->isUserInteractionEnabled());
}

// The water form: a single pay type hides its row; numbers in the lists travel as their text.
TEST_F(FeeFormTest, PaysTheWaterFeeOfARoom) {
    auto* form = open<oscava::WaterViewController>("交水费");
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isType());
    // The type's own name must not appear, because the row that would show it is hidden.
    drive("expect \"交水费\"\nexpect-not \"宿舍水费\"");
    EXPECT_EQ(requestsTo("/Api/WaterFee/GetXiaoQu").at(0).field("paytypecode"), "3");
    fill("101", "8", CardActionService::kQueryPassword);
    confirm();
    drive("alert \"确定\"\nwait \"水费缴纳成功，请稍后查看到账情况\"\nalert \"好的\"");
    // No unit was picked in this test, so "0" goes out here as well.
    const auto sent = requestsTo("/Api/WaterFee/DoPay").at(0);
    EXPECT_EQ(sent.field("paytypeCode"), "3");
    EXPECT_EQ(sent.field("xiaoqu"), "1");
    EXPECT_EQ(sent.field("build"), "201");
    EXPECT_EQ(sent.field("unit"), "0");
    EXPECT_TRUE(requestsTo(kPowerPay).empty());
}

// Only the form on screen hears the pickers: a form covered by another screen keeps its choice.
TEST_F(FeeFormTest, OnlyTheFormOnScreenHearsThePickers) {
    auto* form = open<oscava::PowerFareViewController>("交电费");
    ASSERT_TRUE(form);
    oscava::HttpDataItem other;
    other.setValue(0, "DF09");
    other.setValue(1, "别处的类型");
    // A plain screen on top is enough to cover the form. Settling lets the change of screen finish
    // before anything is posted.
    stack()->pushViewController(std::make_shared<platform::ViewController>(), false);
    platform::UIDriver::settle();
    platform::NotificationCenter::defaultCenter().post(FeeNotifications::kTypeTapped, other);
    // The unit travels as a std::string, not as an item or a literal: a std::any has to be read
    // back with the exact type that was put in.
    platform::NotificationCenter::defaultCenter().post(FeeNotifications::kUnitTapped,
                                                       std::string("3"));
    EXPECT_EQ(choice(form->typeitem(), false), "DF01");
    EXPECT_FALSE(form->unitBuild());
    stack()->popViewControllerAnimated(false);
    platform::UIDriver::settle();
    // The same notification that was ignored a moment ago now takes effect, so the form listens
    // again after coming back. count() gives the posted "3" as a number.
    platform::NotificationCenter::defaultCenter().post(FeeNotifications::kUnitTapped,
                                                       std::string("3"));
    EXPECT_EQ(form->count(), 3);
}

// The pickers alone, against replies of every kind: what they post and what they show.
class FeePickerTest : public CardScreenTest {
protected:
    // No form is opened here, so the server address and the session token that the pickers'
    // requests need are set by hand.
    void SetUp() override {
        CardScreenTest::SetUp();
        platform::Preferences::standard().setObject("Server", card.url());
        oscava::CardServer::setSessionToken(standin::CardService::kToken);
        // Names are recorded in the order they are posted. An empty list proves silence for the
        // names given here, not for other notifications.
        for (const char* name :
             {FeeNotifications::kTypeTapped, FeeNotifications::kTypeIsOnly,
              FeeNotifications::kSchoolListShown, FeeNotifications::kBuildListShown,
              FeeNotifications::kBuildIsNull, FeeNotifications::kUnitTapped}) {
            observations.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, [this](const platform::Notification& n) { posted.push_back(n.name); }));
        }
    }
    // Asking for the view starts the loading, and the activity indicator stops on success and on
    // failure alike. A time-out is not reported here; the checks of the caller have to notice it.
    template <class Picker> std::shared_ptr<Picker> load(std::shared_ptr<Picker> picker) {
        picker->view();
        waitFor([&] { return !picker->aiv()->isAnimating(); });
        return picker;
    }
    std::vector<platform::Observation> observations;
    std::vector<std::string> posted;
};

TEST_F(FeePickerTest, SinglePayTypeIsPostedThenAnnouncedAsTheOnlyOne) {
    // The second entry is not an object and is dropped, which leaves one row and makes the type
    // the only one.
    card.on("/Api/PowerFee/GetPayTypeList", [](const test::RecordedRequest&) {
        return Reply::json(R"({"success":"1","obj":[{"Code":7,"Name":"电费"},"junk"]})");
    });
    auto picker = load(std::make_shared<oscava::PowerFareTypeView>());
    // The order matters: the choice is handed over first, then the news that there is nothing else
    // to choose.
    EXPECT_EQ(posted, (std::vector<std::string>{FeeNotifications::kTypeTapped,
                                                FeeNotifications::kTypeIsOnly}));
    EXPECT_EQ(picker->dataArray().size(), 1u);
    EXPECT_FALSE(picker->tableView()->isHidden());
}

TEST_F(FeePickerTest, RetryButtonTitleComesFromItsFirstNeed) {
    struct Case {
        const char* name;
        std::vector<Reply> replies;
        const char* title;
    };
    // In the second case the retry fails in another way than the first load, yet the button keeps
    // the title it was first given.
    const Case cases[] = {
        {"empty list", {Reply::json(R"({"success":0,"msg":"无校区","obj":[]})")}, "数据为空"},
        {"failure, then no rows", {dropped(), Reply::json(R"({"obj":null})")}, "加载失败,点击重试"},
        {"not JSON", {Reply::text("<html>")}, "加载失败,点击重试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler uses up the replies in turn and repeats the last one. With two replies the
        // first request is dropped and later ones get the null list. The shared pointer lets the
        // handler change a list that it captured by value.
        auto replies = std::make_shared<std::vector<Reply>>(c.replies);
        card.on("/Api/PowerFee/GetXiaoQu", [replies](const test::RecordedRequest&) {
            auto reply = replies->front();
            if (replies->size() > 1)
                replies->erase(replies->begin());
            return reply;
        });
        auto picker = std::make_shared<oscava::PowerFareSchoolTypeView>();
        picker->setPaytypecode("DF01");
        load(picker);
        // load() has used the first reply, so counting starts at 1: cases with one reply skip the
        // loop and the case with two retries once.
        for (std::size_t retry = 1; retry < c.replies.size(); ++retry) {
            ASSERT_TRUE(picker->failedButton());
            picker->downLoadFailedClicked();
            waitFor([&] { return !picker->aiv()->isAnimating(); });
        }
        ASSERT_TRUE(picker->failedButton());
        EXPECT_FALSE(picker->failedButton()->isHidden());
        EXPECT_EQ(picker->failedButton()->currentTitle(), c.title);
        EXPECT_TRUE(posted.empty());
    }
}

TEST_F(FeePickerTest, CachedListsAreShownWithoutARequest) {
    // Buildings are cached under pay type and campus joined by "&", here "DF01&1". A picker has to
    // be given both parts before its view is asked for.
    auto cache = std::make_shared<std::map<std::string, oscava::FeeRows>>();
    (*cache)["DF01&1"] = {nlohmann::json{{"Value", "9"}, {"Name", "缓存楼"}}};
    auto picker = std::make_shared<oscava::BuildTypeView>();
    picker->setPaytypecode("DF01");
    picker->setXiaoqu("1");
    picker->setCheckmark("9");
    picker->setCache(cache);
    // view() is called without waiting: a cached list is shown and announced within this call.
    picker->view();
    EXPECT_EQ(posted, (std::vector<std::string>{FeeNotifications::kBuildListShown}));
    EXPECT_TRUE(requestsTo("/Api/PowerFee/GetBuild").empty());
    auto cell = picker->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    // The row is ticked because its Value equals the "9" given to setCheckmark().
    EXPECT_EQ(cell->accessoryType(), platform::TableViewCellAccessoryType::Checkmark);

    posted.clear();
    // "DF01&2" is not in the cache, so this picker asks the service, which has no buildings for
    // that campus. It announces that in place of a shown list.
    auto empty = std::make_shared<oscava::BuildTypeView>();
    empty->setPaytypecode("DF01");
    empty->setXiaoqu("2");
    empty->setCache(cache);
    load(empty);
    EXPECT_EQ(posted, (std::vector<std::string>{FeeNotifications::kBuildIsNull}));
    EXPECT_FALSE(empty->failedButton()) << "no error is shown for a campus without buildings";
}

TEST_F(FeePickerTest, UnitRowsPostTheirNumber) {
    auto picker = std::make_shared<oscava::UnitNumberType>();
    auto tableView = std::dynamic_pointer_cast<platform::TableView>(picker->view()->subviews()[0]);
    ASSERT_TRUE(tableView);
    std::vector<std::string> units;
    // The fixture's observers keep names alone; this one reads the unit that comes with the
    // notification.
    auto observation = platform::NotificationCenter::defaultCenter().addObserver(
        FeeNotifications::kUnitTapped, [&](const platform::Notification& n) {
            units.push_back(std::any_cast<std::string>(n.object));
        });
    for (int row = 0; row < oscava::UnitNumberType::kRows; ++row)
        picker->didSelectRowAtIndexPath(*tableView, {0, row});
    // Row number and unit agree, from "0" for no unit up to "4". The list also pins kRows to five.
    EXPECT_EQ(units, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(picker->cellForRowAtIndexPath(*tableView, {0, 0})->textLabel()->text(), "  无单元");
    EXPECT_EQ(picker->cellForRowAtIndexPath(*tableView, {0, 3})->textLabel()->text(), "  3单元");
}

} // namespace
