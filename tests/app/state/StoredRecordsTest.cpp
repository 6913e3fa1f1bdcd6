/*
 * Checks how GlobalSetting turns records into preferences entries and back. Each test compares
 * both sides: the JSON under the key, and the objects the getters build from it. The auth code
 * record is the special case, since its code goes to the keychain while the rest stays in the
 * preferences. The preferences and the keychain are shared objects, so a separate GlobalSetting in
 * each test does not separate their data.
 */
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"

#include "platform/Keychain.h"
#include "platform/Preferences.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using nlohmann::json;

namespace {

// The record is split on writing and joined on reading. Clearing it must remove both halves, or a
// code would stay in the keychain after its record is gone.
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
    // Searching the whole serialized text also catches the code under another key or inside a
    // nested value.
    EXPECT_EQ(stored.dump().find("480213"), std::string::npos);

    const auto read = setting.getAuthCode();
    ASSERT_TRUE(read);
    // Pointers are compared here, so handing back the object that was set would fail even with
    // equal fields.
    EXPECT_NE(read, record) << "a new record on every read";
    EXPECT_EQ(read->userBindingTel(), "13912345678");
    EXPECT_EQ(read->securityCode(), "480213") << "from the keychain";

    setting.setGetAuthCode(nullptr);
    EXPECT_EQ(setting.getAuthCode(), nullptr);
    EXPECT_FALSE(platform::Preferences::standard().objectForKey("getAuthCode"));
    EXPECT_FALSE(platform::Keychain::shared().read("getAuthCode.securityCode"));
}

// A signed-in user as the store holds it reads back whole and is written back unchanged.
TEST(GlobalSetting, StoredLoginUserReadsBackWholeAndIsWrittenBackUnchanged) {
    GlobalSetting setting;
    // Every value is distinct, so a getter that reads the wrong key shows up in the loop below.
    const json stored = {
        {"userId", "10001"},
        {"account", "2010110101"},
        {"name", "林晓岚"},
        {"head", "/upload/head/10001.png"},
        {"sex", "女"},
        {"inYear", "2010"},
        {"roleType", "1"},
        {"registerType", "0"},
        {"createTime", "2014-09-01"},
        {"updateTime", "2015-03-02"},
        {"cookiesID", "ck-10001-1"},
        {"mailuserid", "lxl"},
        {"domain", "lanchuan.edu.cn"},
    };
    // Written straight to the store, not through setLoginUser, so that reading is tested apart
    // from the app's own writing.
    platform::Preferences::standard().setObject("loginUser", stored);
    platform::Preferences::standard().reload();

    const auto user = setting.loginUser();
    ASSERT_TRUE(user);
    const std::pair<const char*, std::string> read[] = {
        {"userId", user->userId()},
        {"account", user->account()},
        {"name", user->name()},
        {"head", user->head()},
        {"sex", user->sex()},
        {"inYear", user->inYear()},
        {"roleType", user->roleType()},
        {"registerType", user->registerType()},
        {"createTime", user->createTime()},
        {"updateTime", user->updateTime()},
        {"cookiesID", user->cookiesID()},
        {"mailuserid", user->mailuserid()},
        {"domain", user->domain()},
    };
    for (const auto& [key, value] : read)
        EXPECT_EQ(value, stored.at(key).get<std::string>()) << key;

    setting.setLoginUser(user);
    platform::Preferences::standard().reload();
    // JSON equality covers the full set of keys. A field dropped on the way fails, and so does one
    // added, such as an empty password.
    EXPECT_EQ(platform::Preferences::standard().objectForKey("loginUser").value_or(json()), stored);
    // The store outlives this test's GlobalSetting, so the user is signed out explicitly.
    setting.setLoginUser(nullptr);
}

TEST(GlobalSetting, AllMenusRoundTripAndSkipWhatIsNotAMenu) {
    GlobalSetting setting;
    struct Case {
        const char* name;
        json stored; // null: the key is absent
        std::vector<std::string> names;
    };
    // A value that is not an array gives no menus at all, while a bad element costs only itself.
    // In the mixed list the text, the 3 and the null are skipped, and the numeric name 12 is read
    // as the text "12", leaving two menus in their original order.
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
        // The key is removed rather than set to null, so this case really tests a missing entry.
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
        // The id differs from the name, so mixing up the two fields would be noticed.
        menus.back()->setModuleId(std::string(name) + "-id");
    }
    setting.setAllMenus(menus);
    const json stored = platform::Preferences::standard().objectForKey("allMenus").value_or(json());
    ASSERT_TRUE(stored.is_array());
    // The stored form is a plain array of the menus' dictionaries, in the order given.
    EXPECT_EQ(stored, json::array({menus[0]->toDictionary(), menus[1]->toDictionary()}));
    const auto read = setting.allMenus();
    // Stops the test here if the count is wrong, because the next lines index element 1.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1]->moduleName(), "课表");
    EXPECT_EQ(read[1]->moduleId(), "课表-id");
}

} // namespace
