/*
 * Converts mono 16-bit samples between rates by windowed-sinc interpolation. Each output sample is
 * a weighted sum of the input samples within half_width of its position, and the weights come from
 * a Blackman-windowed sinc. That sum is divided by the total weight and clipped to 16 bits.
 */
#include "tools/vykmusic/resample.h"

#include <cmath>

namespace {

constexpr int HALF_TAPS = 24;       // filter half-width, in samples of the lower rate
constexpr double CUTOFF = 0.92;     // of the lower rate's half

// Blackman window over -1..1.
double window(double x) {
    if (x <= -1.0 || x >= 1.0) return 0.0;
    double a = M_PI * (x + 1.0);
    return 0.42 - 0.5 * std::cos(a) + 0.08 * std::cos(2 * a);
}

double sinc(double x) { return x == 0.0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x); }

}  // namespace

std::vector<int16_t> resample(const std::vector<int16_t>& in, uint32_t in_rate, uint32_t out_rate) {
    if (in_rate == out_rate || in.empty()) return in;
    double ratio = static_cast<double>(out_rate) / in_rate;
    // Lowering the rate widens the filter in input samples.
    double scale = (ratio < 1.0 ? ratio : 1.0) * CUTOFF;
    // For example, going from 48000 to 22050 Hz gives a ratio of 0.459 and a scale of 0.423, so
    // about 56.8 input samples on each side.
    double half_width = HALF_TAPS / scale;
    size_t count = static_cast<size_t>(std::floor(static_cast<double>(in.size()) * ratio));
    // Even a very short input yields at least one output sample.
    if (count == 0) count = 1;
    std::vector<int16_t> out(count);
    long last = static_cast<long>(in.size()) - 1;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / ratio;  // position in input samples
        long first = static_cast<long>(std::ceil(t - half_width));
        long end = static_cast<long>(std::floor(t + half_width));
        double sum = 0.0, weight = 0.0;
        for (long j = first; j <= end; ++j) {
            double d = t - static_cast<double>(j);
            double h = scale * sinc(scale * d) * window(d / half_width);
            weight += h;
            // Taps past either end still add to weight but bring no sample, so output near the
            // edges is pulled toward zero.
            if (j >= 0 && j <= last) sum += h * in[static_cast<size_t>(j)];
        }
        double v = weight != 0.0 ? sum / weight : 0.0;
        long r = std::lround(v);
        out[i] = static_cast<int16_t>(r < -32768 ? -32768 : r > 32767 ? 32767 : r);
    }
    return out;
}
