// The news screen handed a reply of many categories, from the reply's text to its first frame:
// the reply through the API client's parser, the screen's tab strip, and the window drawn. Two
// figures: 100,000 categories against 10,000 in interleaved pairs (no faster growth than the
// count: at most 10), and the seconds 100,000 take (at most 2).
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/campus/NewsViewController.h"
#include "bench/support/PairedRatio.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {
using namespace platform;

std::string categoriesReply(int count) {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        items.push_back({{"bulletinTypeId", 20 + i}, {"name", "分类" + std::to_string(i)}});
    return nlohmann::json{{"success", 1}, {"code", "0"}, {"msg", ""}, {"items", items}}.dump();
}

// The screen on show, its reply handed over, and the window drawn once.
bench::Took firstFrame(Window& window, const std::string& reply) {
    auto screen = std::make_shared<NewsViewController>();
    screen->setSetting("type", "2");
    window.setRootViewController(std::make_shared<NavigationController>(screen));
    const bench::Took took = bench::timed([&] {
        auto header = std::make_shared<NetworkHeader>();
        header->setReqType(number(ReqType::BulletinTypeList));
        header->setReqName("getBulletinTypeListByType");
        header->setData(reply);
        if (gNetworkManager().filter(*header))
            screen->networkFinished(header);
        benchmark::DoNotOptimize(window.snapshot());
    });
    const bool shown = screen->typeScroll() && !screen->typeScroll()->subviews().empty();
    window.setRootViewController(nullptr);
    return shown ? took : bench::Took{};
}

void BM_NewsScreenWithManyCategories(benchmark::State& state) {
    // Nothing answers there: the screen's own requests fail at once and change nothing.
    setGNetworkManager(std::make_unique<CVNetworkManager>(
        ServiceBases{"http://127.0.0.1:1", "http://127.0.0.1:1", "http://127.0.0.1:1"}, "d-1",
        "1.0.0"));
    const std::string large = categoriesReply(100000);
    const std::string small = categoriesReply(10000);
    Window window;
    window.makeKeyAndVisible();
    bench::PairedRatio growth("news screen, reply to first frame: 100,000 / 10,000 categories",
                              10.0);
    bench::PairedRatio seconds("news screen, reply to first frame: 100,000 categories, seconds",
                               2.0);
    for (auto _ : state) {
        const bench::Took many = firstFrame(window, large);
        const bench::Took fewer = firstFrame(window, small);
        if (many.wall == 0 || fewer.wall == 0)
            state.SkipWithError("the categories showed no tabs");
        growth.add(many, fewer);
        seconds.add(many.wall, 1.0);
    }
    state.counters["ratio"] = growth.median();
    state.counters["seconds"] = seconds.median();
    growth.report();
    seconds.report();
}
BENCHMARK(BM_NewsScreenWithManyCategories)->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace
