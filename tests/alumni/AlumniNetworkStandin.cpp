#include "tests/alumni/AlumniNetworkStandin.h"

#include "app/api/CVNetworkManager.h"
#include "app/alumni/AlumniScreens.h"
#include "platform/ui/ScreenFactory.h"
#include "tests/support/ScreenHarness.h"
#include "tests/support/StandinNetwork.h"
#include "tools/standin/AccountService.h"
#include "tools/standin/AssociationService.h"
#include "tools/standin/SettingsService.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// A plain titled screen at the bottom of a test stack.
class TitledScreen final : public platform::ViewController {
public:
    explicit TitledScreen(std::string name) : m_name(std::move(name)) {}

protected:
    void viewDidLoad() override {
        platform::ViewController::viewDidLoad();
        setTitle(m_name);
    }

private:
    std::string m_name;
};

} // namespace

AlumniNetworkStandin::AlumniNetworkStandin() {
    standin::AccountService::install(m_server);
    standin::SettingsService::install(m_server);
    standin::AssociationService::install(m_server);
    useStandinNetwork(m_server);
    AlumniScreens::registerAll();
}

// The server stops before the app-wide manager is cleared, so the next test starts without one
// that points at a dead server.
AlumniNetworkStandin::~AlumniNetworkStandin() {
    m_server.stop();
    setGNetworkManager(nullptr);
}

std::shared_ptr<platform::NavigationController>
AlumniNetworkStandin::stackWith(const std::string& className) const {
    auto nav =
        std::make_shared<platform::NavigationController>(std::make_shared<TitledScreen>("首页"));
    auto screen = platform::ScreenFactory::make(className);
    EXPECT_TRUE(screen) << className;
    // An unknown class name fails the test but still returns a stack, with just the first screen.
    if (screen)
        nav->pushViewController(std::move(screen), false);
    return nav;
}

} // namespace test
