#include "ratioreporter.h"

#include <cstdio>
#include <ostream>

namespace velmora::bench {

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
        if (counter != run.counters.end())
            m_throughput[run.run_name.function_name] = counter->second.value;
    }
}

double RatioReporter::bytesPerSecond(const std::string &operation, const std::string &file) const
{
    auto found = m_throughput.find(operation + "/" + file);
    return found == m_throughput.end() ? 0.0 : found->second;
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::ostream &out = GetOutputStream();
    char line[256];
    auto mbps = [](double bytesPerSecond) { return bytesPerSecond / 1e6; };

    out << "\nThroughput beside the memchr scan of the same bytes (MB = 10^6 bytes; ratio = operation time / memchr "
           "time)\n";
    std::snprintf(line, sizeof line, "%-16s %-10s %12s %12s %10s\n", "file", "operation", "MB/s", "memchr MB/s",
                  "ratio");
    out << line;
    for (const std::string &file : m_files) {
        const double reference = bytesPerSecond(kReferenceOperation, file);
        for (const std::string &operation : m_operations) {
            const double speed = bytesPerSecond(operation, file);
            if (speed <= 0 || reference <= 0)
                continue;
            std::snprintf(line, sizeof line, "%-16s %-10s %12.1f %12.1f %10.1f\n", file.c_str(), operation.c_str(),
                          mbps(speed), mbps(reference), reference / speed);
            out << line;
        }
    }

    out << "\nPer-byte cost relative to " << m_baselineFile
        << " (1.0 = the same cost per byte; above 1 grows faster than the size)\n";
    for (const std::string &file : m_files) {
        if (file == m_baselineFile)
            continue;
        for (const std::string &operation : m_operations) {
            const double speed = bytesPerSecond(operation, file);
            const double baseline = bytesPerSecond(operation, m_baselineFile);
            if (speed <= 0 || baseline <= 0)
                continue;
            std::snprintf(line, sizeof line, "per-byte %-10s %-16s %8.2f\n", operation.c_str(), file.c_str(),
                          baseline / speed);
            out << line;
        }
    }
    out.flush();
}

} // namespace velmora::bench
