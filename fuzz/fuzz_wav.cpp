// WAV loading: any bytes either load as a sample or give -1; a loaded
// sample is then played at a speed taken from the input and mixed, so its
// length and rate reach the mixer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = sound_init(4) && sound_start(16, 22050);
    if (!ready) return 0;
    int id = sound_load_sample_memory(data, size);
    if (id < 0) return 0;
    int speed = size > 0 ? data[size - 1] * 4 : 100;
    for (int i = 0; i < 4; ++i) sound_play_sample(id, static_cast<uint32_t>(i), 64, 32, speed + i * 50);
    std::vector<int16_t> left(1024), right(1024);
    sound_mix(left.data(), right.data(), 1024);
    sound_unload_sample(id);
    return 0;
}
