// A reply of 5,000 bulletin records through the API client's parser against parsing the same
// text with bare nlohmann-json, in interleaved pairs; the figure is ours / bare.
#include "app/api/CVNetworkManager.h"
#include "app/model/Bulletin.h"
#include "bench/support/PairedRatio.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {
// Also the number of records the check in the loop expects back.
constexpr int kRecords = 5000;

// The fields vary with the index: the day stays one digit, running from 1 to 9 (record 8 gives 09,
// record 9 gives 01), and only every third record, starting with 0, has a picture path.
std::string bulletinReply() {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < kRecords; ++i) {
        items.push_back(
            {{"bulletinId", 100000 + i},
             {"bulletinTypeId", i % 7},
             {"title", "关于2014年秋季学期教学安排的通知（第" + std::to_string(i) + "号）"},
             {"content", "/bulletin/page/" + std::to_string(i) + ".html"},
             {"createTime", "2014-09-0" + std::to_string(1 + i % 9) + " 08:30:00"},
             {"count", i * 3},
             {"picUrl", i % 3 ? "" : "/upload/pic/" + std::to_string(i) + ".jpg"},
             {"type", "1"}});
    }
    return nlohmann::json{{"success", 1}, {"code", "0"}, {"msg", ""}, {"items", items}}.dump();
}

void BM_BulletinReplyThroughFilter(benchmark::State& state) {
    // Built once, outside the timing, so both sides read the very same text.
    const std::string reply = bulletinReply();
    CVNetworkManager client(ServiceBases{}, "d-1", "1.0.0");
    bench::PairedRatio ratio("reply parser, 5,000 bulletins: ours / bare nlohmann-json", 2.0);
    double ours = 0;
    double bare = 0;
    for (auto _ : state) {
        // A fresh header per iteration, so the check below cannot pass on records left from an
        // earlier round.
        NetworkHeader header;
        bool accepted = false;
        const auto filtered = bench::timed([&] {
            header.setReqType(number(ReqType::BulletinList));
            header.setReqName("getBulletinListByType");
            header.setData(reply);
            accepted = client.filter(header);
        });
        // The record list is looked at only if the reply was accepted, and outside the timed part.
        if (!accepted || header.dataList<Bulletin>()->size() != kRecords)
            state.SkipWithError("the reply was not parsed into every record");

        // This side stops at the JSON tree and makes no Bulletin objects, so the cost of making
        // them counts in the ratio. The tree is freed inside the timed call.
        const auto parsed = bench::timed([&] {
            auto json = nlohmann::json::parse(reply);
            benchmark::DoNotOptimize(json);
        });
        ratio.add(filtered, parsed);
        ours += filtered.wall;
        bare += parsed.wall;
    }
    // Mean wall seconds per iteration; the ratio below is instead the median over the pairs.
    state.counters["ours_s"] = ours / static_cast<double>(state.iterations());
    state.counters["bare_s"] = bare / static_cast<double>(state.iterations());
    state.counters["ratio"] = ratio.median();
    ratio.report();
}
BENCHMARK(BM_BulletinReplyThroughFilter)->Iterations(20)->Unit(benchmark::kMillisecond);
} // namespace
