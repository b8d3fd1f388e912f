#pragma once
// Changes the sampling rate of a mono recording with a windowed-sinc filter
// whose cut-off sits below the lower of the two rates' halves, so lowering
// the rate does not fold high notes back as noise.

#include <cstdint>
#include <vector>

std::vector<int16_t> resample(const std::vector<int16_t>& in, uint32_t in_rate, uint32_t out_rate);
