// Start of the app to its first drawn frame at the home screen, and its peak memory there,
// against a bare Qt program that opens one 320 × 568 window, in the same run. Each iteration
// starts both processes; the figures are the app's / the bare program's, over the pairs.
#include "bench/support/PairedRatio.h"

#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double seconds = 0;
    long peakKilobytes = 0;
    bool ok = false;
};

Run runProcess(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (auto& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return {};
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKilobytes = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ilanyi-startup.XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path dir = pattern;
    std::ofstream(dir / "quit.txt") << "quit\n";
    const std::vector<std::string> app = {ILANYI_BINARY, "--home", (dir / "home").string(),
                                          "--drive", (dir / "quit.txt").string()};
    const std::vector<std::string> bare = {BARE_WINDOW_BINARY};
    // Both programs start on the one core this benchmark runs on. Free to spread over cores,
    // the bare window took one of two speeds per run, and the ratio jumped between runs with it.
    cpu_set_t allowed, one;
    sched_getaffinity(0, sizeof allowed, &allowed);
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
    double appSeconds = 0, bareSeconds = 0;
    long appPeak = 0, barePeak = 0;
    bench::PairedRatio startTime("start-up to the first frame: app / bare Qt window", 1.3);
    bench::PairedRatio peakMemory("start-up peak memory: app / bare Qt window", 1.5);
    for (auto _ : state) {
        const Run a = runProcess(app);
        const Run b = runProcess(bare);
        if (!a.ok || !b.ok) {
            state.SkipWithError(a.ok ? "the bare window failed" : "the app failed");
            break;
        }
        startTime.add(a.seconds, b.seconds);
        peakMemory.add(double(a.peakKilobytes), double(b.peakKilobytes));
        appSeconds += a.seconds;
        bareSeconds += b.seconds;
        appPeak = std::max(appPeak, a.peakKilobytes);
        barePeak = std::max(barePeak, b.peakKilobytes);
    }
    const double n = double(state.iterations());
    if (n > 0 && bareSeconds > 0 && barePeak > 0) {
        state.counters["app_ms"] = appSeconds / n * 1000;
        state.counters["bare_ms"] = bareSeconds / n * 1000;
        state.counters["time_ratio"] = startTime.median();
        state.counters["app_peak_kb"] = double(appPeak);
        state.counters["bare_peak_kb"] = double(barePeak);
        state.counters["memory_ratio"] = peakMemory.median();
    }
    sched_setaffinity(0, sizeof allowed, &allowed);
    startTime.report();
    peakMemory.report();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
