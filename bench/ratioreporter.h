#pragma once
// A console reporter that also prints, after the usual table, each
// benchmark's throughput as a ratio to the memchr scan of the same file
// measured in the same run.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace velmora::bench {

// Benchmark names are "<operation>/<file>"; the reference operation of each
// file is kReferenceOperation.
inline constexpr const char *kReferenceOperation = "memchr_newlines";

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::vector<std::string> operations, std::vector<std::string> files, std::string baselineFile,
                  OutputOptions options);

    void ReportRuns(const std::vector<Run> &reports) override;
    void Finalize() override;

private:
    double bytesPerSecond(const std::string &operation, const std::string &file) const;
    double wallBytesPerSecond(const std::string &operation, const std::string &file) const;

    std::vector<std::string> m_operations; // compared with the reference, in order
    std::vector<std::string> m_files;
    std::string m_baselineFile; // per-byte cost of the others is given relative to it
    // "<operation>/<file>" -> bytes per second of CPU time and of wall-clock
    // time (the median when repeated)
    std::map<std::string, double> m_throughput;
    std::map<std::string, double> m_wallThroughput;
};

} // namespace velmora::bench
