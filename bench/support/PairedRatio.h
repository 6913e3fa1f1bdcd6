#pragma once

#include <string>
#include <vector>

namespace bench {

// Ratios of timings taken in interleaved pairs (ours, then the other, again and again), so a
// load that comes and goes on the machine falls on both sides of a pair alike. The median of
// the pairs' ratios and their spread are printed after every benchmark has run.
class PairedRatio final {
public:
    // what: the figure and its target, as printed.
    explicit PairedRatio(std::string what) : m_what(std::move(what)) {}

    void add(double ours, double other);

    // Over the pairs added so far; 0 without any.
    double median() const;
    // The middle half of the pairs' ratios: first and third quartiles.
    double lowerQuartile() const;
    double upperQuartile() const;
    std::size_t pairs() const { return m_ratios.size(); }

    // "what: median 1.23 (middle half 1.10-1.35, all 1.02-1.60, 20 pairs)"
    std::string summary() const;
    // Keeps the summary to be printed after the last benchmark.
    void report() const;

private:
    double quantile(double q) const;

    std::string m_what;
    std::vector<double> m_ratios;
};

// The summaries reported so far, in order.
const std::vector<std::string>& reportedRatios();

} // namespace bench
