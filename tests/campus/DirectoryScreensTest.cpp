#include "tests/campus/CampusFixture.h"

#include "app/campus/AddressBookTableController.h"
#include "app/campus/AddressBookViewController.h"
#include "app/campus/YellowPageDetailCell.h"
#include "app/campus/YellowPageDetailViewController.h"
#include "app/campus/YellowPageTableController.h"
#include "app/campus/YellowPageViewController.h"
#include "app/model/AddressBook.h"
#include "app/model/DepPage.h"
#include "app/ui/PhoneHandoff.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/URLHandoff.h"

#include <gtest/gtest.h>

using json = nlohmann::json;

namespace test {
namespace {

class DirectoryScreensTest : public CampusFixture {
protected:
    AddressBookViewController& openAddressBook() {
        return open<AddressBookViewController>("AddressBookViewController");
    }
    // True once the table has stopped reloading, whatever the outcome: a refused or fruitless
    // search also counts as ended, so the caller has to check the rows or the message itself.
    bool search(AddressBookViewController& screen, const std::string& text) {
        screen.searchBar()->setText(text);
        screen.searchBar()->pressSearchButton();
        return waitFor([&] { return !screen.table()->isReloading(); });
    }
    // Every row must be an AddressBook, since the result of the cast is used unchecked.
    static std::vector<std::string> people(const AddressBookViewController& screen) {
        std::vector<std::string> names;
        for (const auto& row : screen.table()->tableDatas())
            names.push_back(std::dynamic_pointer_cast<AddressBook>(row)->xm());
        return names;
    }
};

TEST_F(DirectoryScreensTest, TheAddressBookFindsPeopleToCallAndToWrite) {
    auto& screen = openAddressBook();
    EXPECT_EQ(screen.title(), "通讯录查询");
    EXPECT_TRUE(screen.searchBar()->isFirstResponder());
    ASSERT_TRUE(search(screen, "林"));
    EXPECT_EQ(people(screen), (std::vector<std::string>{"林晓岚", "林建国", "林雨桐"}));
    EXPECT_EQ(bodiesTo("/info/address/book"), (std::vector<json>{json{{"searchStr", "林"}}}));
    // The number the service sent as a number shows as its digits.
    drive("expect \"13957100003\"\nexpect \"linxl@lcmu.edu.cn\"");
    // Both buttons use the same number and differ only in the scheme put before it.
    drive("tap @callBtn\ntap @messgaeBtn");
    EXPECT_EQ(handedOff(), (std::vector<std::string>{"tel://13957100001", "sms://13957100001"}));
    EXPECT_FALSE(screen.table()->moreable()) << "one page";

    // A number with a sign and spaces stays one number; no number dials nothing.
    ASSERT_TRUE(search(screen, "李"));
    drive("tap @callBtn");
    // The plus sign becomes %2B and each space %20, so +86 139 5710 0031 reaches the dialler
    // whole.
    EXPECT_EQ(handedOff().back(), "tel://%2B86%20139%205710%200031");
    ASSERT_TRUE(search(screen, "陈思"));
    // Earlier calls are still in the history; without clearing it the check for no address could
    // not pass.
    platform::URLHandoff::clearHistory();
    drive("tap @callBtn\ntap @messgaeBtn");
    EXPECT_TRUE(handedOff().empty());
}

TEST_F(DirectoryScreensTest, AnEmptyOrFruitlessSearchKeepsTheRowsAndEndsTheRefresh) {
    auto& screen = openAddressBook();
    // Fills the table with three rows first, so the checks below can tell rows that were kept from
    // rows that were never there.
    ASSERT_TRUE(search(screen, "林"));
    ASSERT_TRUE(search(screen, ""));
    EXPECT_EQ(shownAlert(), "请输入查询条件~");
    drive("alert \"确定\"");
    EXPECT_EQ(requestsTo("/info/address/book").size(), 1u) << "nothing sent for an empty text";
    EXPECT_EQ(people(screen).size(), 3u);

    ASSERT_TRUE(search(screen, "赵"));
    EXPECT_TRUE(waitForToast("没有查询到相关信息！"));
    EXPECT_EQ(people(screen).size(), 3u);
    // The table must accept another pull after a search without results, or the user could not try
    // again.
    EXPECT_TRUE(screen.table()->reloadable());
}

TEST_F(DirectoryScreensTest, PhoneAddressesArePercentEncoded) {
    struct Case {
        const char* number;
        const char* tel;
    };
    // Characters with a meaning in an address are encoded: # becomes %23, and & and = become %26
    // and %3D, so "1&body=x" stays part of the number. A dash passes as it is. An empty number
    // gives an empty address, not a bare scheme.
    const Case cases[] = {{"0571-88610201", "tel://0571-88610201"},
                          {"057188610201", "tel://057188610201"},
                          {"601#2", "tel://601%232"},
                          {"1&body=x", "tel://1%26body%3Dx"},
                          {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(PhoneHandoff::address("tel", c.number), c.tel);
    }
}

TEST_F(DirectoryScreensTest, TheYellowPagesListTheFirstCampusAndItsSubDepartments) {
    auto& pages = open<YellowPageViewController>("YellowPageViewController");
    // The rows and the campus names are waited for separately, as having one does not mean the
    // other is there.
    ASSERT_TRUE(waitFor([&] { return pages.table()->tableDatas().size() == 24; }));
    ASSERT_TRUE(waitFor([&] { return pages.campusArr().size() == 3; }));
    EXPECT_EQ(pages.selectTypeBtn()->currentTitle(), "岚川校区");
    EXPECT_EQ(bodiesTo("/sys/common/dep/page"), (std::vector<json>{json{{"departmentId", "2"}}}));
    EXPECT_LT(pages.searchBar()->frame().y, 0) << "kept above the list";

    // The menu relabels the campus button and loads nothing.
    drive("tap @selectTypeBtn\ntap \"云杉校区\"");
    EXPECT_EQ(pages.selectTypeBtn()->currentTitle(), "云杉校区");
    EXPECT_FALSE(pages.campusMenu());
    // Still the one request from opening the screen, which shows that choosing a campus did not
    // ask for its departments.
    EXPECT_EQ(requestsTo("/sys/common/dep/page").size(), 1u);

    // The list has one page: a pull up ends at once.
    ASSERT_TRUE(pages.table()->more());
    EXPECT_TRUE(waitFor([&] { return !pages.table()->isMoreing(); }));
    EXPECT_EQ(requestsTo("/sys/common/dep/page").size(), 1u);

    drive("tap \"后勤管理处\"");
    auto* detail = dynamic_cast<YellowPageDetailViewController*>(top());
    ASSERT_TRUE(detail);
    drive("expect \"物业服务中心\"\nexpect \"电话:13957100301\"\nexpect \"短号:60301\"");
    drive("tap @callBtn1");
    EXPECT_EQ(handedOff(), std::vector<std::string>{"tel://13957100301"});
    drive("back\nexpect @selectTypeBtn");
}

// A cell is 28 high for its name plus 28 for each line of numbers. A short number shares the line
// of a phone: three phones and one short number give 28 + 3 * 28 = 112, not 140. Two short numbers
// alone give 28 + 2 * 28 = 84, and with no number at all the height is 0.
TEST_F(DirectoryScreensTest, YellowPageCellsMeasureTheirNumbers) {
    // What "upDateHeightForRow" carried: the object's text or the user info's height.
    struct Posted {
        std::string object;
        std::string userInfoHeight;
        bool operator==(const Posted&) const = default;
    };
    struct Case {
        const char* name;
        json details;
        int height;
        std::size_t buttons;
        std::vector<Posted> posted;
    };
    // With phones the height is posted once for each of them, in the user info; with short numbers
    // only it is posted once, as the object's text. Listeners have to cope with both forms.
    const Case cases[] = {
        {"three phones, one short number",
         {{"depTel", {"1", "2", "3"}}, {"depShortTel", {"601"}}},
         112,
         3,
         {{"", "112"}, {"", "112"}, {"", "112"}}},
        {"two short numbers only", {{"depShortTel", {"601", "602"}}}, 84, 0, {{"84", ""}}},
        {"nothing", json::object(), 0, 0, {}},
    };
    std::vector<Posted> posted;
    const auto observation = platform::NotificationCenter::defaultCenter().addObserver(
        YellowPageDetailCell::kUpDateHeightForRow, [&](const platform::Notification& note) {
            // The pointer form of any_cast gives null when the object holds no string, where the
            // other form would throw.
            const auto* object = std::any_cast<std::string>(&note.object);
            const auto height = note.userInfo.find(YellowPageDetailCell::kHeightKey);
            posted.push_back(
                {object ? *object : "", height == note.userInfo.end() ? "" : height->second});
        });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The observer stays registered for all cases, so what the previous cell posted has to go
        // first.
        posted.clear();
        YellowPageDetailCell cell;
        cell.reloadContent(
            std::make_shared<DepPage>(json{{"name", "门诊部"}, {"details", c.details}}));
        EXPECT_EQ(cell.cellHight(), c.height);
        EXPECT_TRUE(posted == c.posted);
        ASSERT_EQ(cell.callButtons().size(), c.buttons);
        // The lines start below the name, at 28, 56 and 84. The button's parent is measured
        // because the button sits inside its line.
        for (std::size_t i = 0; i < c.buttons; ++i)
            EXPECT_EQ(cell.callButtons()[i]->superview()->frame().y, 28 + 28 * double(i));
    }
}

TEST_F(DirectoryScreensTest, AnEmptyYellowPagesSearchAsksForACondition) {
    auto& pages = open<YellowPageViewController>("YellowPageViewController");
    pages.searchBar()->setText("");
    pages.searchBar()->pressSearchButton();
    EXPECT_EQ(shownAlert(), "请输入查询条件~");
    drive("alert \"确定\"");
    pages.searchBar()->setText("教务");
    pages.searchBar()->pressSearchButton();
    // The text is only stored in the table. The single request counted below is the one sent when
    // the screen opened.
    EXPECT_EQ(pages.table()->searchStr(), "教务");
    EXPECT_EQ(requestsTo("/sys/common/dep/page").size(), 1u) << "the search sends nothing";
}

} // namespace
} // namespace test
