/*
 * Collects each run's time per iteration by benchmark name while the console report goes on.
 * Figures are only registered at first, by name. Finalize() looks the names up once the base class
 * has finished its own output.
 */
#include "bench/support/RatioReporter.h"

#include <iostream>

void RatioReporter::addRatio(std::string what, std::string a, std::string b) {
    m_figures.push_back(
        {.what = std::move(what), .a = std::move(a), .b = std::move(b), .seconds = 0});
}

void RatioReporter::addSpeed(std::string what, std::string name, double seconds) {
    m_figures.push_back(
        {.what = std::move(what), .a = std::move(name), .b = {}, .seconds = seconds});
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const auto& run : runs)
        if (run.iterations > 0)
            m_seconds[run.benchmark_name()] =
                run.real_accumulated_time / static_cast<double>(run.iterations);
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    for (const auto& f : m_figures) {
        const auto a = m_seconds.find(f.a);
        // A benchmark that did not run, such as one filtered out, leaves its figure unprinted.
        if (a == m_seconds.end() || a->second <= 0)
            continue;
        if (f.b.empty()) {
            // 60 seconds handled in 0.5 seconds per iteration prints 120.
            std::cout << f.what << ": " << f.seconds / a->second << "\n";
            continue;
        }
        const auto b = m_seconds.find(f.b);
        if (b != m_seconds.end() && b->second > 0)
            std::cout << f.what << ": " << a->second / b->second << "\n";
    }
}
