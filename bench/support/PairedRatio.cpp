#include "bench/support/PairedRatio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace bench {
namespace {

std::vector<std::string>& summaries() {
    static std::vector<std::string> reported;
    return reported;
}

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Linear between the nearest ranks; 0 without values.
double quantile(std::vector<double> values, double q) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

std::string spread(const std::vector<double>& ratios) {
    char text[128];
    std::snprintf(text, sizeof text, "median %.2f (middle half %.2f-%.2f, all %.2f-%.2f)",
                  quantile(ratios, 0.5), quantile(ratios, 0.25), quantile(ratios, 0.75),
                  quantile(ratios, 0), quantile(ratios, 1));
    return text;
}

} // namespace

Took timed(const std::function<void()>& run) {
    const double cpu = cpuSeconds();
    const auto wall = std::chrono::steady_clock::now();
    run();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(),
            cpuSeconds() - cpu};
}

void PairedRatio::add(const Took& ours, const Took& other) {
    if (other.wall > 0)
        m_wall.push_back(ours.wall / other.wall);
    if (other.cpu > 0)
        m_cpu.push_back(ours.cpu / other.cpu);
}

double PairedRatio::median() const {
    return quantile(m_wall, 0.5);
}

std::string PairedRatio::summary() const {
    return m_what + ": " + spread(m_wall) + ", " + std::to_string(pairs()) +
           " pairs; CPU time: " + spread(m_cpu);
}

void PairedRatio::report() const {
    summaries().push_back(summary());
}

const std::vector<std::string>& reportedRatios() {
    return summaries();
}

} // namespace bench
