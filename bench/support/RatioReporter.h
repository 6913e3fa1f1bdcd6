#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, then the figures of the run: one benchmark's time against another's, or
// against the seconds of sound or video it handled.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    // Prints "what: time of a / time of b".
    void addRatio(std::string what, std::string a, std::string b);
    // Prints "what: seconds / time of name" (how many times faster than real time).
    void addSpeed(std::string what, std::string name, double seconds);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Figure {
        std::string what;
        std::string a;
        std::string b;  // empty for a speed
        double seconds; // of a speed
    };
    std::vector<Figure> m_figures;
    std::map<std::string, double> m_seconds; // per iteration, by run name
};
