#pragma once
// Benchmarks measured against a peer in the same run. A file registers each
// pair once (at static initialisation); after every benchmark has run, the
// benchmark main prints one line per pair with both CPU times and the ratio
// peer / ours (above 1: ours is faster). With --benchmark_repetitions the
// medians are compared.

// Pairs the benchmark named ours with the one named peer under label.
// Returns true so that it can initialise a static.
bool bench_ratio(const char* label, const char* ours, const char* peer);

// The length of a displayed frame at 60 frames a second, in nanoseconds.
constexpr double BENCH_FRAME_NS = 1e9 / 60;

// Measures the benchmark named ours against the time of one frame: after
// the run, its CPU time (the median with repetitions) is printed under
// label with the share of a frame it takes. Returns true, as bench_ratio.
bool bench_frame_share(const char* label, const char* ours);
