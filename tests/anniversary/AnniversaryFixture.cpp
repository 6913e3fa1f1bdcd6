#include "tests/anniversary/AnniversaryFixture.h"

#include "tests/support/StandinNetwork.h"
#include "tools/standin/AnniversaryService.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace test {

void AnniversaryFixture::SetUp() {
    ScreenTest::SetUp();
    standin::AnniversaryService::install(standin(), streamBase());
    useStandinNetwork(standin());
    useService(standin(), "/corvane");
}

void AnniversaryFixture::open(std::shared_ptr<platform::ViewController> screen) {
    m_root = screen;
    window->setRootViewController(
        std::make_shared<platform::NavigationController>(std::move(screen)));
}

void AnniversaryFixture::TearDown() {
    // Released first, so that the fixture does not keep the screen alive while the base class
    // tears down.
    m_root.reset();
    ScreenTest::TearDown();
    setGNetworkManager(nullptr);
}

} // namespace test
