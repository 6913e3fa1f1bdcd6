// 1,000 form POSTs to a loopback stand-in: through our request queue against a bare
// QNetworkAccessManager kept at the same width, in interleaved pairs; the figure is ours / bare.
#include "bench/support/PairedRatio.h"
#include "platform/HttpClient.h"
#include "platform/HttpForm.h"
#include "platform/RunLoop.h"
#include "tools/standin/StandinServer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {
constexpr int kRequests = 1000;
// Used as the client's width and as the number of chains in the bare version; they must match for
// the comparison to hold.
constexpr int kWidth = 4;

std::vector<platform::FormField> sampleForm() {
    return {platform::FormField::text(
        "requestBody", R"({"deviceId":"d-1","appVersion":"1.0.0","userId":"1","page":"1"})")};
}

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double throughOurQueue(const std::string& url) {
    platform::HttpClient client(kWidth);
    int done = 0;
    const auto start = std::chrono::steady_clock::now();
    // Hands over all requests at once and leaves the pacing to the client. Building each request
    // and its form is part of the measured time.
    for (int i = 0; i < kRequests; ++i) {
        platform::HttpRequest request;
        request.method = platform::HttpRequest::Method::Post;
        request.url = url;
        request.form = sampleForm();
        // Failures count as done too; otherwise a single failed request would keep the wait below
        // from reaching its total.
        client.send(
            std::move(request), [&](const platform::HttpResponse&) { ++done; },
            [&](const platform::HttpError&) { ++done; });
    }
    platform::RunLoop::runUntil([&] { return done == kRequests; }, 120);
    return seconds(std::chrono::steady_clock::now() - start);
}

// Keeps four requests in flight by chaining: four are started, and each one that finishes starts
// the next. The request and body are built once, before the clock starts.
double throughBareQt(const std::string& url) {
    QNetworkAccessManager manager;
    const platform::HttpForm form(sampleForm());
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    // Asks for the connection to be closed after each reply, so every request pays for a new one.
    request.setRawHeader("Connection", "close");
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray::fromStdString(form.contentType()));
    const QByteArray body = QByteArray::fromStdString(form.body());
    int started = 0;
    int done = 0;
    // A std::function because the lambda has to name itself. The handlers hold it and the counters
    // by reference, so they may run only while this function is still waiting.
    std::function<void()> startOne = [&] {
        QNetworkReply* reply = manager.post(request, body);
        ++started;
        // The reply is captured by value, as the local pointer is gone by the time the signal
        // arrives.
        QObject::connect(reply, &QNetworkReply::finished, reply, [&, reply] {
            reply->readAll();
            // Deferred, because the reply is still emitting the signal that runs this handler.
            reply->deleteLater();
            ++done;
            // Counting at the start keeps the total exact: four first requests plus one from each
            // of the first 996 finishes make 1,000, and the last four finishes start none.
            if (started < kRequests)
                startOne();
        });
    };
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kWidth; ++i)
        startOne();
    platform::RunLoop::runUntil([&] { return done == kRequests; }, 120);
    return seconds(std::chrono::steady_clock::now() - start);
}

void BM_FormPostsThroughQueue(benchmark::State& state) {
    standin::StandinServer server;
    server.on("/corvane/bulletin/list", [](const standin::RecordedRequest&) {
        return standin::Reply::json(R"({"success":"1","code":"0","msg":"","items":[]})");
    });
    const std::string url = server.url("/corvane/bulletin/list");
    bench::PairedRatio ratio("HTTP queue, 1,000 form POSTs: ours / bare Qt", 1.2);
    double ours = 0;
    double bare = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        // alternate the order so that neither side always runs on a warmer machine
        double oursRun = 0;
        double bareRun = 0;
        if (oursFirst) {
            oursRun = throughOurQueue(url);
            bareRun = throughBareQt(url);
        } else {
            bareRun = throughBareQt(url);
            oursRun = throughOurQueue(url);
        }
        // Over the eight iterations each side goes first four times.
        oursFirst = !oursFirst;
        // Drops the 2,000 requests recorded in this iteration so that they don't pile up over the
        // run.
        server.clearRequests();
        ratio.add(oursRun, bareRun);
        ours += oursRun;
        bare += bareRun;
    }
    // The times are means over the iterations, while the ratio is the median of the pairs, so
    // dividing one mean by the other need not give it.
    state.counters["ours_s"] = ours / static_cast<double>(state.iterations());
    state.counters["bare_s"] = bare / static_cast<double>(state.iterations());
    state.counters["ratio"] = ratio.median();
    ratio.report();
}
BENCHMARK(BM_FormPostsThroughQueue)->Iterations(8)->Unit(benchmark::kSecond);
} // namespace
