#include "bench/support/PairedRatio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {

namespace {

std::vector<std::string>& summaries() {
    static std::vector<std::string> reported;
    return reported;
}

} // namespace

void PairedRatio::add(double ours, double other) {
    if (other > 0)
        m_ratios.push_back(ours / other);
}

double PairedRatio::quantile(double q) const {
    if (m_ratios.empty())
        return 0;
    std::vector<double> sorted = m_ratios;
    std::sort(sorted.begin(), sorted.end());
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

double PairedRatio::median() const {
    return quantile(0.5);
}

double PairedRatio::lowerQuartile() const {
    return quantile(0.25);
}

double PairedRatio::upperQuartile() const {
    return quantile(0.75);
}

std::string PairedRatio::summary() const {
    char line[160];
    std::snprintf(line, sizeof line,
                  ": median %.2f (middle half %.2f-%.2f, all %.2f-%.2f, %zu pairs)", median(),
                  lowerQuartile(), upperQuartile(), quantile(0), quantile(1), pairs());
    return m_what + line;
}

void PairedRatio::report() const {
    summaries().push_back(summary());
}

const std::vector<std::string>& reportedRatios() {
    return summaries();
}

} // namespace bench
