// The music header and stream. The first input byte sets the loop flag (bit
// 0) and how many bytes each read finds at hand (bits 1-7: 0 = all, else
// that times 13), so slow discs and looping are covered too; the rest is
// the music file. The stream is updated and mixed for 30 frames.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/mixer.h"
#include "sound/music.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = sound_init(2) && sound_start(16, 22050);
    if (!ready || size < 1) return 0;
    byte_source source = source_from_memory(data + 1, size - 1);
    source.available_per_read = (data[0] >> 1) * 13;
    if (!music_open_source(source, 64 + (data[0] >> 1), data[0] & 1)) return 0;
    std::vector<int16_t> left(800), right(800);
    for (int frame = 0; frame < 30; ++frame) {
        music_update();
        if (frame == 10) music_set_volume(512, 0);
        sound_mix(left.data(), right.data(), 800);
    }
    music_stop();
    return 0;
}
