/*
 * Turns timed pairs into ratios and sums them up as one line of text. Each pair adds a ratio,
 * quantile() reads the median and the quartiles from them, and report() puts the finished line in
 * a list shared by the process. printReportedFigures() prints that list without emptying it, so it
 * has to come after the reports.
 */
#include "bench/support/PairedRatio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace bench {
namespace {

std::vector<std::string>& reported() {
    static std::vector<std::string> figures;
    return figures;
}

// Linear between the nearest ranks; 0 without values.
double quantile(std::vector<double> values, double q) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // A fractional rank: for 1, 2, 4, 8 and q = 0.25 it is 0.75, which gives 1 + (2 - 1) * 0.75 =
    // 1.75.
    const double at = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

} // namespace

Took timed(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}

void PairedRatio::add(double ours, double other) {
    // A pair without a positive divisor is dropped, so pairs() may be lower than the number of
    // calls.
    if (other > 0)
        m_ratios.push_back(ours / other);
}

double PairedRatio::median() const {
    return quantile(m_ratios, 0.5);
}

std::string PairedRatio::figure() const {
    char target[64];
    std::snprintf(target, sizeof target, "target %s %g", m_bound == Bound::AtMost ? "≤" : "≥",
                  m_target);
    if (m_ratios.empty())
        return m_what + ": not measured, " + target;
    char text[96];
    std::snprintf(text, sizeof text, "%.2f (spread %.2f–%.2f), ", median(),
                  quantile(m_ratios, 0.25), quantile(m_ratios, 0.75));
    return m_what + ": " + text + target;
}

void PairedRatio::report() const {
    reported().push_back(figure());
}

void printReportedFigures() {
    for (const auto& line : reported())
        std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace bench
