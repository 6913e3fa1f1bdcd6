// Start of the app to its first drawn frame at the home screen, and its peak memory over the run,
// against a plain Qt program that draws the same first frame and sends the same first request
// (support/SameWorkHome.cpp), and beside it against a bare Qt program that opens one empty
// 320 × 568 window, in the same run. Each program says on standard error when its first frame is
// drawn. Each iteration starts the three processes in turn on one core; the figures are the
// app's / the other program's, over the iterations.
#include "bench/support/PairedRatio.h"

#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

// Each program writes this line to standard error once its first frame is drawn.
constexpr std::string_view kFirstFrameDrawn = "first frame drawn";

struct Run {
    double seconds = 0; // from the start to the line saying the first frame is drawn
    long peakKilobytes = 0;
    bool ok = false;
};

// Starts the program with its standard error on a pipe, reads it to the end and times the line
// that says its first frame is drawn.
Run runProcess(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (auto& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::optional<std::chrono::steady_clock::time_point> drawn;
    std::string text;
    char buffer[4096];
    for (ssize_t got; spawned == 0 && (got = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (!drawn) {
            text.append(buffer, std::size_t(got));
            if (text.find(kFirstFrameDrawn) != std::string::npos)
                drawn = std::chrono::steady_clock::now();
            else // keep only what may hold the start of the line
                text.erase(0, text.size() - std::min(text.size(), kFirstFrameDrawn.size()));
        }
    }
    close(pipeEnds[0]);
    if (spawned != 0)
        return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return {};
    Run run;
    run.seconds = drawn ? std::chrono::duration<double>(*drawn - start).count() : 0;
    run.peakKilobytes = usage.ru_maxrss;
    run.ok = drawn && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    const std::vector<std::string> sameWork = {SAME_WORK_BINARY};
    const std::vector<std::string> bare = {BARE_WINDOW_BINARY};
    // Both programs start on the one core this benchmark runs on. Free to spread over cores,
    // the bare window took one of two speeds per run, and the ratio jumped between runs with it.
    cpu_set_t allowed, one;
    sched_getaffinity(0, sizeof allowed, &allowed);
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
    double appSeconds = 0, sameWorkSeconds = 0, bareSeconds = 0;
    long appPeak = 0, sameWorkPeak = 0, barePeak = 0;
    bench::PairedRatio startTime("start-up to the first frame: app / same-work Qt program", 1.0);
    bench::PairedRatio peakMemory("start-up peak memory: app / same-work Qt program", 1.1);
    // What the same work costs over an empty window, for comparison with earlier figures.
    bench::PairedRatio bareTime("start-up to the first frame: app / bare Qt window", 1.5);
    bench::PairedRatio barePeakMemory("start-up peak memory: app / bare Qt window", 1.5);
    for (auto _ : state) {
        const Run a = runProcess(app);
        const Run s = runProcess(sameWork);
        const Run b = runProcess(bare);
        if (!a.ok || !s.ok || !b.ok) {
            state.SkipWithError(!a.ok   ? "the app failed"
                                : !s.ok ? "the same-work program failed"
                                        : "the bare window failed");
            break;
        }
        startTime.add(a.seconds, s.seconds);
        peakMemory.add(double(a.peakKilobytes), double(s.peakKilobytes));
        bareTime.add(a.seconds, b.seconds);
        barePeakMemory.add(double(a.peakKilobytes), double(b.peakKilobytes));
        appSeconds += a.seconds;
        sameWorkSeconds += s.seconds;
        bareSeconds += b.seconds;
        appPeak = std::max(appPeak, a.peakKilobytes);
        sameWorkPeak = std::max(sameWorkPeak, s.peakKilobytes);
        barePeak = std::max(barePeak, b.peakKilobytes);
    }
    const double n = double(state.iterations());
    if (n > 0 && sameWorkSeconds > 0 && bareSeconds > 0 && sameWorkPeak > 0 && barePeak > 0) {
        state.counters["app_ms"] = appSeconds / n * 1000;
        state.counters["same_work_ms"] = sameWorkSeconds / n * 1000;
        state.counters["bare_ms"] = bareSeconds / n * 1000;
        state.counters["time_ratio"] = startTime.median();
        state.counters["app_peak_kb"] = double(appPeak);
        state.counters["same_work_peak_kb"] = double(sameWorkPeak);
        state.counters["bare_peak_kb"] = double(barePeak);
        state.counters["memory_ratio"] = peakMemory.median();
    }
    sched_setaffinity(0, sizeof allowed, &allowed);
    startTime.report();
    bareTime.report();
    peakMemory.report();
    barePeakMemory.report();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(21)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
