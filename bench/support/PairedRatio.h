#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The wall-clock seconds of one run.
struct Took {
    double wall = 0;
};

Took timed(const std::function<void()>& run);

// A figure taken in interleaved pairs (ours, then the other, again and again), so that a load
// that comes and goes on the machine falls on both sides of a pair alike: the median of the
// pairs' ratios, which one noisy pair cannot move, and their spread (the middle half).
class PairedRatio final {
public:
    enum class Bound { AtMost, AtLeast };

    // what: the figure as printed; target: the ratio it should stay at or below (or above).
    PairedRatio(std::string what, double target, Bound bound = Bound::AtMost)
        : m_what(std::move(what)), m_target(target), m_bound(bound) {}

    // One pair: ours / other.
    void add(double ours, double other);
    void add(const Took& ours, const Took& other) { add(ours.wall, other.wall); }

    // Of the ratios so far; 0 without any.
    double median() const;
    std::size_t pairs() const { return m_ratios.size(); }

    // "what: 1.42 (spread 1.35–1.51), target ≤ 1.5"
    std::string figure() const;
    // Keeps the figure to be printed after the last benchmark.
    void report() const;

private:
    std::string m_what;
    double m_target;
    Bound m_bound;
    std::vector<double> m_ratios;
};

// The figures reported so far, one line each, on standard output.
void printReportedFigures();

} // namespace bench
