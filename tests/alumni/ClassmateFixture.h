#pragma once

#include "app/base/ScreenSettings.h"
#include "tests/support/ReplacedScreens.h"
#include "tests/support/ScreenTest.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/StringPickerSheet.h"
#include "platform/ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace test {

// A screen that other folders provide, standing in under its class name: it keeps the settings
// its opener gave it.
class ScreenDouble final : public platform::ViewController, public ScreenSettings {
public:
    explicit ScreenDouble(std::string className) : m_className(std::move(className)) {}
    void setSetting(const std::string& name, const std::string& value) override {
        settings.emplace_back(name, value);
    }
    const std::string& className() const { return m_className; }
    Values settings;

private:
    std::string m_className;
};

// The alumni search screens over the stand-in main service (accounts, the own profile with the
// faculties and classes, class groups and classmates), signed in as 林晓岚 (10001), on a
// navigation stack whose root stands for the alumni hub. The profile and the member list stand
// in as ScreenDouble.
class ClassmateFixture : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pushes the screen of this class name and lets it load.
    template <class Screen> Screen& open(const char* className) {
        auto screen = platform::ScreenFactory::make(className);
        EXPECT_TRUE(screen) << className;
        auto* typed = dynamic_cast<Screen*>(screen.get());
        m_nav->pushViewController(std::move(screen), false);
        platform::UIDriver::settle();
        return *typed;
    }
    // The screen on top as its class, or nothing.
    template <class Screen> Screen* shown() { return dynamic_cast<Screen*>(top()); }

    // As reply, each answer held until the stand-in's release().
    void holdReplies(const std::string& path, const nlohmann::json& envelope);
    // Chooses the year in the sheet of the screen's year button.
    template <class Screen> bool chooseYear(Screen& screen, const std::string& year) {
        if (!drive("tap @yearBtn\nwait @pickerSheetDone") || !screen.sheetPicker())
            return false;
        return selectInSheet(*screen.sheetPicker(), year) && drive("tap @pickerSheetDone");
    }
    static bool selectInSheet(platform::StringPickerSheet& sheet, const std::string& text);

    std::shared_ptr<platform::NavigationController> m_nav;
    std::shared_ptr<platform::ViewController> m_hub;
    ReplacedScreens m_doubles;
};

} // namespace test
