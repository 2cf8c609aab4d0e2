// A console reporter for the benchmark programs that keeps each run's real
// time per iteration, so that a program can print its figures as ratios
// against the baseline it measures in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) _times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Prints "  name: time / base time"; nothing when either did not run.
    void PrintRatio(const std::string& name, const std::string& base) const
    {
        auto a = _times.find(name), b = _times.find(base);
        if (a == _times.end() || b == _times.end() || b->second <= 0) return;
        std::cout << "  " << name << ": " << a->second / b->second << "\n";
    }

private:
    std::map<std::string, double> _times;
};
