/*
 * Checks what a home tile built from a menu record shows, what the two ready-made menus hold, and
 * the way from the card entry screen to the card module. The first two tests work on plain
 * objects; the last puts its screen into a navigation stack in the fixture's window and taps
 * through the scripted driver. There the UI settles once before the tap and once more before the
 * stack is read.
 */
#include "app/home/MenuItemController.h"
#include "app/home/OneCardNewViewController.h"
#include "app/model/Menu.h"

#include "Oscava/entry/OscavaViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/FreshPreferences.h"
#include "tests/support/ScreenTest.h"

#include <gtest/gtest.h>

namespace {

// Each test begins with an empty preferences store: no card token of an earlier sign-in.
class MenuTileAndCardEntryTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        test::freshPreferences();
    }
};

TEST_F(MenuTileAndCardEntryTest, AMenuTileShowsTheIconAndLabelOfItsCode) {
    struct Case {
        const char* code;
        const char* icon; // "" for none
        const char* label;
    };
    // Each row sends the same module name, so a different label must come from the code: LIBRARY,
    // CAMPUS and ONECARD bring their own text, the others keep the name sent.
    const Case cases[] = {
        {"LIBRARY", "/upload/menu/x.png", "班车时刻表"},
        {"CAMPUS", "", "我的日程"},
        {"NEWS", "/upload/menu/news.png", "模块"},
        {"NEWS", "http://host/news.png", "模块"},
        {"BULLETIN", "https://host/b.png", "模块"},
        {"ONECARD", "", "一卡通"},
        {"MAIL", "", "模块"},
        {"UNKNOWN", "", "模块"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.icon);
        auto menu = std::make_shared<Menu>(
            nlohmann::json{{"moduleCode", c.code}, {"moduleName", "模块"}, {"moduleIco", c.icon}});
        auto tile = std::make_shared<MenuItemController>();
        tile->setMenu(menu);
        tile->reloadData();
        EXPECT_EQ(tile->name()->text(), c.label);
        const bool shown =
            std::string(c.code) != "UNKNOWN" && std::string(c.icon).rfind("http", 0) != 0;
        EXPECT_EQ(!tile->icon()->image().isNull(), shown);
    }
}

TEST_F(MenuTileAndCardEntryTest, FixedMenus) {
    const auto campus = Menu::campusMenu();
    EXPECT_EQ(campus->moduleCode(), "CAMPUS");
    EXPECT_EQ(campus->moduleName(), "社团详情");
    const auto book = Menu::addressBookMenu();
    EXPECT_EQ(book->moduleCode(), "ADDRESSBOOK");
    EXPECT_EQ(book->moduleName(), "通讯录");
    EXPECT_TRUE(book->childrenList().empty());
}

TEST_F(MenuTileAndCardEntryTest, TheCardEntryScreenPushesTheModuleWithTheStoredToken) {
    auto entry = std::make_shared<OneCardNewViewController>();
    auto stack = std::make_shared<platform::NavigationController>(entry);
    window->setRootViewController(stack);
    platform::UIDriver::settle();
    EXPECT_EQ(entry->title(), "一卡通");
    ASSERT_TRUE(run("tap @doAction").ok);
    platform::UIDriver::settle();
    // The entry stays at index 0 and the pushed module is at index 1; the assertion stops the test
    // before that index could be out of range.
    ASSERT_EQ(stack->viewControllers().size(), 2u);
    auto* module = dynamic_cast<oscava::OscavaViewController*>(stack->viewControllers()[1].get());
    ASSERT_TRUE(module);
    EXPECT_EQ(module->ID(), "OscMain");
}

} // namespace
