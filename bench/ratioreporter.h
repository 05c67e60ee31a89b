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

// Registers fn(state, arg) as "<operation>/<file>", timed in milliseconds of
// CPU time of the whole process: other work on the machine does not count,
// and large sheets keep two threads busy.
template <typename Arg>
benchmark::internal::Benchmark *registerOperation(const std::string &operation, const std::string &file,
                                                  void (*fn)(benchmark::State &, const Arg *), const Arg *arg)
{
    auto *b = benchmark::RegisterBenchmark((operation + "/" + file).c_str(), fn, arg);
    b->Unit(benchmark::kMillisecond);
    b->MeasureProcessCPUTime();
    return b;
}

// Bytes processed so far, for the throughput column.
void setThroughput(benchmark::State &state, const std::string &bytes);

// The reference: the cheapest pass over every byte, counting line feeds.
void scanNewlines(benchmark::State &state, const std::string &bytes);
inline void memchrNewlines(benchmark::State &state, const std::string *bytes) { scanNewlines(state, *bytes); }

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
