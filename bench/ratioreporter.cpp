#include "ratioreporter.h"

#include <cstdio>
#include <cstring>
#include <ostream>

namespace velmora::bench {

void setThroughput(benchmark::State &state, const std::string &bytes)
{
    // Total bytes across all iterations; the library divides this by the measured time to give
    // bytes_per_second.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void scanNewlines(benchmark::State &state, const std::string &bytes)
{
    for (auto _ : state) {
        size_t lines = 0;
        const char *at = bytes.data();
        const char *end = at + bytes.size();
        // memchr searches only the bytes still left, and stepping past each hit stops the same
        // line feed being found again; only '\n' counts, so "a\r\nb" gives 1.
        while ((at = static_cast<const char *>(std::memchr(at, '\n', size_t(end - at)))) != nullptr) {
            ++lines;
            ++at;
        }
        // Keeps the count alive so the loop is not removed as unused work.
        benchmark::DoNotOptimize(lines);
    }
    setThroughput(state, bytes);
}

RatioReporter::RatioReporter(std::vector<std::string> operations, std::vector<std::string> files,
                             std::string baselineFile, OutputOptions options)
    : ConsoleReporter(options)
    , m_operations(std::move(operations))
    , m_files(std::move(files))
    , m_baselineFile(std::move(baselineFile))
{
}

void RatioReporter::ReportRuns(const std::vector<Run> &reports)
{
    ConsoleReporter::ReportRuns(reports);
    for (const Run &run : reports) {
        if (run.error_occurred)
            continue;
        // With repetitions, the median stands for the whole group.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!single && !median)
            continue;
        auto counter = run.counters.find("bytes_per_second");
        if (counter == run.counters.end())
            continue;
        // The counter is per second of the time measured (CPU time here).
        const std::string &name = run.run_name.function_name;
        m_throughput[name] = counter->second.value;
        // The counter is per CPU second; multiplying by cpu/real time converts it to wall time.
        // Example: 100 MB/s over 2 s CPU and 1 s real gives 200 MB/s wall. Skipped when real time
        // is zero.
        if (run.real_accumulated_time > 0)
            m_wallThroughput[name] = counter->second.value * run.cpu_accumulated_time / run.real_accumulated_time;
    }
}

double RatioReporter::bytesPerSecond(const std::string &operation, const std::string &file) const
{
    // A name that was never recorded gives 0, which Finalize treats as not measured and leaves its
    // row out.
    auto found = m_throughput.find(operation + "/" + file);
    return found == m_throughput.end() ? 0.0 : found->second;
}

double RatioReporter::wallBytesPerSecond(const std::string &operation, const std::string &file) const
{
    auto found = m_wallThroughput.find(operation + "/" + file);
    return found == m_wallThroughput.end() ? 0.0 : found->second;
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::ostream &out = GetOutputStream();
    // snprintf cuts any table line longer than this buffer, such as one with a very long file
    // name.
    char line[256];
    auto mbps = [](double bytesPerSecond) { return bytesPerSecond / 1e6; };

    out << "\nThroughput beside the memchr scan of the same bytes (MB = 10^6 bytes; ratio = operation time / memchr "
           "time)\n";
    out << "(MB/s per second of CPU time of the whole process; wall MB/s per second waited)\n";
    std::snprintf(line, sizeof line, "%-16s %-10s %12s %12s %10s %12s\n", "file", "operation", "MB/s", "memchr MB/s",
                  "ratio", "wall MB/s");
    out << line;
    for (const std::string &file : m_files) {
        const double reference = bytesPerSecond(kReferenceOperation, file);
        for (const std::string &operation : m_operations) {
            const double speed = bytesPerSecond(operation, file);
            // A ratio of reference/speed: memchr at 10000 MB/s and the operation at 500 MB/s
            // prints 20.0, meaning twenty times the time per byte.
            if (speed <= 0 || reference <= 0)
                continue;
            std::snprintf(line, sizeof line, "%-16s %-10s %12.1f %12.1f %10.1f %12.1f\n", file.c_str(),
                          operation.c_str(), mbps(speed), mbps(reference), reference / speed,
                          mbps(wallBytesPerSecond(operation, file)));
            out << line;
        }
    }

    out << "\nPer-byte cost relative to " << m_baselineFile
        << " (1.0 = the same cost per byte; above 1 grows faster than the size), in CPU time, then in wall-clock "
           "time\n";
    for (const std::string &file : m_files) {
        if (file == m_baselineFile)
            continue;
        for (const std::string &operation : m_operations) {
            const double speed = bytesPerSecond(operation, file);
            const double baseline = bytesPerSecond(operation, m_baselineFile);
            const double wallSpeed = wallBytesPerSecond(operation, file);
            const double wallBaseline = wallBytesPerSecond(operation, m_baselineFile);
            // A ratio of baseline/speed: 200 MB/s on the baseline and 100 MB/s here prints 2.00,
            // meaning each byte costs twice as much.
            if (speed <= 0 || baseline <= 0 || wallSpeed <= 0 || wallBaseline <= 0)
                continue;
            std::snprintf(line, sizeof line, "per-byte %-10s %-16s %8.2f %8.2f\n", operation.c_str(), file.c_str(),
                          baseline / speed, wallBaseline / wallSpeed);
            out << line;
        }
    }
    out.flush();
}

} // namespace velmora::bench
