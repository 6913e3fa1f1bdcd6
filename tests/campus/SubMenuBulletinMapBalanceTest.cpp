/*
 * Exercises campus screens and one card request through the shared fixture. A test pushes a screen
 * or calls the network manager, steers it with tap and expect scripts, then compares the widgets
 * with the requests the fixture's server recorded. Where a reply is due the test polls with
 * waitFor; where nothing should happen it settles first and then checks that nothing changed.
 */
#include "tests/campus/CampusFixture.h"

#include "app/api/CVNetworkManager.h"
#include "app/base/HtmlViewerController.h"
#include "app/campus/BulletinTableController.h"
#include "app/campus/BulletinViewController.h"
#include "app/campus/ChildrenMenuViewController.h"
#include "app/campus/MeetingMapViewController.h"
#include "app/model/Bulletin.h"
#include "app/model/Menu.h"
#include "app/model/OneCard.h"
#include "app/standalone/Cell2.h"
#include "platform/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/PXLibrary/RecordingDelegate.h"

#include <gtest/gtest.h>

using json = nlohmann::json;

namespace test {
namespace {

using SubMenuBulletinMapBalanceTest = CampusFixture;

std::shared_ptr<Menu> module(const std::string& name, const std::string& url,
                             const std::string& icon) {
    return std::make_shared<Menu>(
        json{{"moduleName", name}, {"moduleUrl", url}, {"moduleIco", icon}});
}

TEST_F(SubMenuBulletinMapBalanceTest, TheSubMenuOpensOnlyItsWebModules) {
    auto screen = std::make_shared<ChildrenMenuViewController>();
    // Each entry has another kind of address: a bare path, an ftp address without a name, a secure
    // address, and a page on the fixture's own server.
    screen->setMenus({module("图书馆", "library/index", "/upload/menu/news.png"),
                      module("", "ftp://lcmu.edu.cn", ""),
                      module("校历", "https://127.0.0.1:1/xl", ""),
                      module("选课", m_main.url("/corvane/apps/license.html"), "")});
    auto& menu = push(screen);
    drive("expect \"图书馆\"\nexpect \"校历\"");
    // The empty icon path asks for the service base itself.
    EXPECT_TRUE(waitFor([&] { return !requestsAt("/corvane").empty(); }));
    drive("tap \"图书馆\"");
    EXPECT_EQ(top(), &menu) << "an address without a scheme opens nothing";
    // Only the title is checked here, and it equals the module's name, so the page itself need not
    // load.
    drive("tap \"校历\"");
    EXPECT_EQ(top()->title(), "校历") << "a secure address opens too";
    // The script goes back first because the opened page covers the menu rows.
    drive("back\ntap \"选课\"");
    auto* page = dynamic_cast<HtmlViewerController*>(top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "选课");
    EXPECT_TRUE(waitFor([&] { return !requestsTo("/apps/license.html").empty(); }));
}

TEST_F(SubMenuBulletinMapBalanceTest, TheBulletinScreenListsTheChosenCategory) {
    auto screen = std::make_shared<BulletinViewController>();
    // The type is set before the push, so the first request already carries category 2.
    screen->setType("2");
    auto& bulletins = push(screen);
    EXPECT_EQ(bulletins.title(), "岚大新闻");
    ASSERT_TRUE(waitFor([&] { return bulletins.table()->tableDatas().size() == 20; }));
    ASSERT_EQ(bulletins.typeBtns().size(), 3u);
    EXPECT_EQ(bulletins.typeBtns()[2]->frame().x, 160);
    EXPECT_EQ(bulletins.typeContainer()->contentSize().width, 321) << "a little to scroll";
    // Comparing the whole list of bodies also proves that just one request has gone out so far.
    EXPECT_EQ(bodiesTo("/bulletin/list"),
              (std::vector<json>{json{{"type", "2"}, {"bulletinTypeId", "2"}}}));
    EXPECT_TRUE(bulletins.table()->moreable()) << "a full page offers more";
    // more() is accepted, yet the loading flag drops again without a second request. The count is
    // taken only after that.
    ASSERT_TRUE(bulletins.table()->more());
    EXPECT_TRUE(waitFor([&] { return !bulletins.table()->isMoreing(); }));
    EXPECT_EQ(requestsTo("/bulletin/list").size(), 1u) << "one page only";

    // The category buttons (a row's badge may read the same).
    bulletins.typeBtns()[0]->sendActions(platform::ControlEvent::TouchUpInside);
    // No change is expected, so there is no condition to wait for; settling gives a wrong request
    // time to show up.
    platform::UIDriver::settle();
    EXPECT_EQ(requestsTo("/bulletin/list").size(), 1u) << "the category shown already";
    bulletins.typeBtns()[2]->sendActions(platform::ControlEvent::TouchUpInside);
    // The count falls from 20 to 2, so the old rows cannot satisfy this wait.
    ASSERT_TRUE(waitFor([&] { return bulletins.table()->tableDatas().size() == 2; }));
    EXPECT_EQ(bodiesTo("/bulletin/list")[1].value("bulletinTypeId", ""), "6");
    drive("expect \"校友风采：从岚医走出的院士\"");
}

TEST_F(SubMenuBulletinMapBalanceTest, TheMapRemembersTheCampusChosen) {
    auto& first = push(std::make_shared<MeetingMapViewController>());
    EXPECT_EQ(first.title(), "青桐校区");
    EXPECT_EQ(first.scrollView()->contentSize(), (platform::Size{665, 1010}));
    EXPECT_TRUE(first.imageV()->image());
    EXPECT_TRUE(first.typeTableView()->isHidden());
    first.showArea();
    platform::UIDriver::settle();
    // The map shows a campus by default, but neither row is ticked until the user has chosen one.
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(first.typeTableView()->cellForRowAtIndexPath({0, row})->accessoryType(),
                  platform::TableViewCellAccessoryType::None);
    drive("tap \"云杉校区\"");
    EXPECT_EQ(first.title(), "云杉校区");
    EXPECT_TRUE(first.typeTableView()->isHidden());
    // The scrollable size follows the map: 665 by 1010 for the first campus, 1020 by 504 for this
    // one.
    EXPECT_EQ(first.scrollView()->contentSize(), (platform::Size{1020, 504}));
    drive("back");

    // Reloading before the second screen is built means the choice must come from the stored
    // preferences, not from the first screen.
    platform::Preferences::standard().reload();
    auto& next = push(std::make_shared<MeetingMapViewController>());
    EXPECT_EQ(next.title(), "云杉校区");
    next.showArea();
    platform::UIDriver::settle();
    EXPECT_EQ(next.typeTableView()->cellForRowAtIndexPath({0, 1})->accessoryType(),
              platform::TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(next.imageV()->frame().width, 1020);
}

TEST_F(SubMenuBulletinMapBalanceTest, BalanceRecordsFillTheirCells) {
    // The sign-in comes first because the request sends the account as userName.
    signInAs("2010110101");
    RecordingDelegate delegate;
    gNetworkManager().oneCardData("2026-12", &delegate);
    // The delegate is a local passed by address, so the test has to stay here until the reply has
    // reached it.
    ASSERT_TRUE(waitFor([&] { return delegate.calls() == 1; }));
    // One call in total and one entry in finished mean that the only callback was a successful
    // one.
    ASSERT_EQ(delegate.finished.size(), 1u);
    const auto* groups = delegate.finished[0]->dataList<OneCard>();
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 2u);
    EXPECT_EQ(bodiesTo("/ykttevo/his"),
              (std::vector<json>{json{{"userName", "2010110101"}, {"inputObject", "2026-12"}}}));
    const auto& december = *groups->front();
    EXPECT_EQ(december.key(), "2026-12");
    ASSERT_EQ(december.value().size(), 3u);
    Cell2 cell;
    // The cell is filled directly from the second of December's three records, without a table
    // around it.
    cell.reloadContent(*december.value()[1]);
    EXPECT_EQ(cell.titleLabel()->text(), "2026-12-14 18:20");
    EXPECT_EQ(cell.sysnamelabel()->text(), "学生浴室");
    EXPECT_EQ(cell.expenseLabel()->text(), "-4.5") << "numbers as their decimal text";
    EXPECT_EQ(cell.balanceLabel()->text(), "余额 98.5");
}

} // namespace
} // namespace test
