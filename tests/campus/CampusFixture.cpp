#include "tests/campus/CampusFixture.h"

#include "app/campus/CampusScreens.h"
#include "platform/ui/URLHandoff.h"
#include "tools/standin/CampusService.h"
#include "tools/standin/InfoService.h"

namespace test {

void CampusFixture::SetUp() {
    ShellFixture::SetUp();
    standin::InfoService::install(m_main);
    standin::CampusService::install(m_main);
    CampusScreens::registerAll();
    platform::URLHandoff::clearHistory();
    showHome();
    // The adverts' reply sets the home's bar: let it come before another screen is pushed.
    drive("wait @advert0");
}

void CampusFixture::TearDown() {
    platform::URLHandoff::clearHistory();
    ShellFixture::TearDown();
}

std::vector<std::string> CampusFixture::handedOff() {
    std::vector<std::string> urls;
    for (const auto& record : platform::URLHandoff::history())
        urls.push_back(record.url);
    return urls;
}

} // namespace test
