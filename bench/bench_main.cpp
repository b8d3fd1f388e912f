// The benchmark binary's main: runs the selected benchmarks with the usual
// console output, then prints the ratio of every registered pair and the
// share of a frame of every benchmark measured against one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_ratio.h"

namespace {

struct ratio_pair {
    std::string label, ours, peer;
};

std::vector<ratio_pair>& ratio_pairs() {
    static std::vector<ratio_pair> pairs;
    return pairs;
}

struct frame_share {
    std::string label, ours;
};

std::vector<frame_share>& frame_shares() {
    static std::vector<frame_share> shares;
    return shares;
}

// Console output as usual, and each benchmark's CPU time per iteration
// (steadier than wall time on a shared machine) kept by name: the median
// when repetitions give one, else the single run.
class ratio_reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    std::map<std::string, bool> from_median;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name != "median") continue;
                times[name] = run.GetAdjustedCPUTime();
                from_median[name] = true;
            } else if (!from_median[name]) {
                times[name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

bool bench_ratio(const char* label, const char* ours, const char* peer) {
    ratio_pairs().push_back({label, ours, peer});
    return true;
}

bool bench_frame_share(const char* label, const char* ours) {
    frame_shares().push_back({label, ours});
    return true;
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool header = false;
    for (const ratio_pair& p : ratio_pairs()) {
        auto ours = reporter.times.find(p.ours), peer = reporter.times.find(p.peer);
        if (ours == reporter.times.end() || peer == reporter.times.end() || ours->second <= 0) continue;
        if (!header) {
            std::printf("\nRatios (peer CPU time / our CPU time; above 1 means ours is faster)\n");
            header = true;
        }
        std::printf("  %-50s ours %12.0f ns  peer %12.0f ns  ratio %6.3g\n", p.label.c_str(), ours->second,
                    peer->second, peer->second / ours->second);
    }
    header = false;
    for (const frame_share& f : frame_shares()) {
        auto ours = reporter.times.find(f.ours);
        if (ours == reporter.times.end()) continue;
        if (!header) {
            std::printf("\nAgainst a frame (CPU time; a frame at 60 per second is %.1f ms)\n", BENCH_FRAME_NS / 1e6);
            header = true;
        }
        std::printf("  %-50s ours %12.0f ns  %6.2f %% of a frame\n", f.label.c_str(), ours->second,
                    100.0 * ours->second / BENCH_FRAME_NS);
    }
    return 0;
}
