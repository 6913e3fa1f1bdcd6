#include "tests/alumni/ClassmateFixture.h"

#include "app/alumni/AlumniScreens.h"
#include "app/alumni/NamedScreen.h"
#include "app/api/CVNetworkManager.h"
#include "app/state/GlobalSetting.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/StringPickerSheet.h"
#include "tests/support/FreshPreferences.h"
#include "tests/support/SampleUsers.h"
#include "tests/support/StandinNetwork.h"
#include "tools/standin/AccountService.h"
#include "tools/standin/ClassmateService.h"
#include "tools/standin/SettingsService.h"

namespace test {

void ClassmateFixture::SetUp() {
    ScreenTest::SetUp();
    test::freshPreferences();
    standin::AccountService::install(standin());
    standin::SettingsService::install(standin());
    standin::ClassmateService::install(standin());
    useService(standin(), "/corvane", {"deviceId", "appVersion", "userId"});
    useStandinNetwork(standin());
    ASSERT_TRUE(SampleUsers::signIn("2010110101"));
    AlumniScreens::registerAll();
    for (const char* className : {NamedScreen::kProfile, NamedScreen::kMembers})
        m_doubles.replace(className,
                          [className] { return std::make_shared<ScreenDouble>(className); });
    m_hub = std::make_shared<platform::ViewController>();
    m_hub->setTitle("校友");
    m_nav = std::make_shared<platform::NavigationController>(m_hub);
    window->setRootViewController(m_nav);
    platform::UIDriver::settle();
}

void ClassmateFixture::TearDown() {
    gSetting().setLoginUser(nullptr);
    m_nav.reset();
    m_hub.reset();
    ScreenTest::TearDown();
    setGNetworkManager(nullptr);
}

void ClassmateFixture::holdReplies(const std::string& path, const nlohmann::json& envelope) {
    // The handler runs after this call has returned, so it owns a copy of the text.
    const std::string text = envelope.dump();
    auto* server = &standin();
    standin().on("/corvane" + path, [text, server](const RecordedRequest&) {
        server->holdUntilReleased();
        return standin::Reply::json(text);
    });
}

// Moves the wheel to the first row whose text matches exactly and leaves the sheet open; the
// caller still taps done. False when no row matches.
bool ClassmateFixture::selectInSheet(platform::StringPickerSheet& sheet, const std::string& text) {
    auto& wheel = *sheet.pickerView();
    for (int row = 0; row < wheel.numberOfRowsInComponent(0); ++row)
        if (wheel.titleForRow(row, 0) == text) {
            wheel.selectRow(row, 0, false);
            return true;
        }
    return false;
}

} // namespace test
