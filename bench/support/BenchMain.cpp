// Google Benchmark main of every benchmark: an offscreen QApplication and a fresh data root;
// the figures of the run are printed last.
#include "bench/support/PairedRatio.h"
#include "platform/Paths.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    std::string pattern = (std::filesystem::temp_directory_path() / "ilanyi-bench.XXXXXX").string();
    const char* home = mkdtemp(pattern.data());
    if (!home)
        return 2;
    platform::Paths::setHome(home);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::printReportedFigures();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return 0;
}
