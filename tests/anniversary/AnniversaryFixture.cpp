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
}

void AnniversaryFixture::open(std::shared_ptr<platform::ViewController> screen) {
    m_root = screen;
    window->setRootViewController(
        std::make_shared<platform::NavigationController>(std::move(screen)));
}

void AnniversaryFixture::TearDown() {
    m_root.reset();
    ScreenTest::TearDown();
    setGNetworkManager(nullptr);
}

void AnniversaryFixture::reply(const std::string& path, const nlohmann::json& envelope) {
    standin().on("/corvane" + path,
                 [text = envelope.dump()](const RecordedRequest&) { return Reply::json(text); });
}

std::vector<nlohmann::json> AnniversaryFixture::bodies(const std::string& path) {
    std::vector<nlohmann::json> found;
    for (const auto& request : requestsTo(standin(), "/corvane" + path)) {
        auto body =
            nlohmann::json::parse(request.field("requestBody").value_or(""), nullptr, false);
        found.push_back(body.is_discarded() ? nlohmann::json() : body);
    }
    return found;
}

} // namespace test
