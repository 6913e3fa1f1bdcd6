#include "tests/home/HomeFixture.h"

#include <string>

namespace test {

void HomeFixture::replyAdverts(const nlohmann::json& items) {
    const std::string text =
        nlohmann::json{{"success", 1}, {"code", "0000"}, {"msg", ""}, {"items", items}}.dump();
    m_main.on("/corvane/ad/getAds", [text](const RecordedRequest&) { return Reply::json(text); });
}

} // namespace test
