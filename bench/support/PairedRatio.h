#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

// The wall-clock and process CPU time of one run, in seconds.
struct Took {
    double wall = 0;
    double cpu = 0;
};

Took timed(const std::function<void()>& run);

// Ratios of timings taken in interleaved pairs (ours, then the other, again and again), so a
// load that comes and goes on the machine falls on both sides of a pair alike. The median of
// the pairs' ratios and their spread, in wall-clock and in CPU time, are printed after every
// benchmark has run.
class PairedRatio final {
public:
    // what: the figure and its target, as printed.
    explicit PairedRatio(std::string what) : m_what(std::move(what)) {}

    void add(const Took& ours, const Took& other);

    // Of the wall-clock ratios so far; 0 without any.
    double median() const;
    std::size_t pairs() const { return m_wall.size(); }

    // "what: median 1.23 (middle half 1.10-1.35, all 1.02-1.60, 20 pairs); CPU time: median ..."
    std::string summary() const;
    // Keeps the summary to be printed after the last benchmark.
    void report() const;

private:
    std::string m_what;
    std::vector<double> m_wall;
    std::vector<double> m_cpu;
};

// The summaries reported so far, in order.
const std::vector<std::string>& reportedRatios();

} // namespace bench
