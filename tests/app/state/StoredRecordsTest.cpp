#include "app/state/GlobalSetting.h"

#include "platform/Keychain.h"
#include "platform/Preferences.h"

#include <gtest/gtest.h>

#include <string>

using nlohmann::json;

namespace {

TEST(GlobalSetting, AuthCodeRecordKeepsItsCodeOutOfThePreferences) {
    GlobalSetting setting;
    setting.setGetAuthCode(nullptr);
    EXPECT_EQ(setting.getAuthCode(), nullptr);

    auto record = std::make_shared<ResetPassword>();
    record->setSecurityCode("480213");
    record->setUserBindingTel("13912345678");
    setting.setGetAuthCode(record);

    const json stored =
        platform::Preferences::standard().objectForKey("getAuthCode").value_or(json());
    EXPECT_EQ(stored.value("userBindingTel", ""), "13912345678");
    EXPECT_FALSE(stored.contains("securityCode"));
    EXPECT_EQ(stored.dump().find("480213"), std::string::npos);

    const auto read = setting.getAuthCode();
    ASSERT_TRUE(read);
    EXPECT_NE(read, record) << "a new record on every read";
    EXPECT_EQ(read->userBindingTel(), "13912345678");
    EXPECT_EQ(read->securityCode(), "480213") << "from the keychain";

    setting.setGetAuthCode(nullptr);
    EXPECT_EQ(setting.getAuthCode(), nullptr);
    EXPECT_FALSE(platform::Preferences::standard().objectForKey("getAuthCode"));
    EXPECT_FALSE(platform::Keychain::shared().read("getAuthCode.securityCode"));
}

TEST(GlobalSetting, AllMenusRoundTripAndSkipWhatIsNotAMenu) {
    GlobalSetting setting;
    struct Case {
        const char* name;
        json stored; // null: the key is absent
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"absent", nullptr, {}},
        {"empty list", json::array(), {}},
        {"not a list", json{{"moduleName", "新闻"}}, {}},
        {"mixed list",
         json::array({{{"moduleName", "新闻"}}, "x", 3, nullptr, {{"moduleName", 12}}}),
         {"新闻", "12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored.is_null())
            platform::Preferences::standard().removeObjectForKey("allMenus");
        else
            platform::Preferences::standard().setObject("allMenus", c.stored);
        std::vector<std::string> names;
        for (const auto& menu : setting.allMenus())
            names.push_back(menu->moduleName());
        EXPECT_EQ(names, c.names);
    }

    std::vector<std::shared_ptr<Menu>> menus;
    for (const char* name : {"校园卡", "课表"}) {
        menus.push_back(std::make_shared<Menu>());
        menus.back()->setModuleName(name);
        menus.back()->setModuleId(std::string(name) + "-id");
    }
    setting.setAllMenus(menus);
    const json stored = platform::Preferences::standard().objectForKey("allMenus").value_or(json());
    ASSERT_TRUE(stored.is_array());
    EXPECT_EQ(stored, json::array({menus[0]->toDictionary(), menus[1]->toDictionary()}));
    const auto read = setting.allMenus();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1]->moduleName(), "课表");
    EXPECT_EQ(read[1]->moduleId(), "课表-id");
}

} // namespace
