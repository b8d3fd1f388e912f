/*
 * Fills the sound output's blocks: sound_mix adds the music and then the channels into the mix
 * buffer and clips the sums to 16 bits, while main-thread calls initialise, start, stop and tear
 * the mixer down around it. The initialised and started flags and a block sequence number are
 * shared with the output thread. sound_exit unregisters the mixer, clears started and waits out a
 * running block before it frees the buffer. sound_elapsed_ms turns mixed frames into milliseconds.
 */
#include "sound/mixer.h"

#include <atomic>
#include <cstring>
#include <new>
#include <thread>

#include "sound/channels.h"
#include "sound/music.h"
#include "sound/output.h"
#include "sound/samples.h"

namespace {

// Two ints per frame, so one pass mixes at most 32768 frames and longer requests are split.
constexpr int MIX_FRAMES_MAX = SOUND_MIX_BUFFER_INTS / 2;

struct mixer_state {
    std::atomic<bool> initialised{false};
    std::atomic<bool> started{false};
    int32_t* mix_buffer = nullptr;  // SOUND_MIX_BUFFER_INTS sums, from sound_init
    // Output frames mixed and not yet reported by sound_elapsed_ms.
    std::atomic<uint64_t> frames_mixed{0};
    // Advanced at the start and at the end of every block: odd while a block
    // is being mixed. sound_mix_wait watches it.
    std::atomic<uint32_t> block_sequence{0};
};

mixer_state mixer;

int16_t clip(int32_t sum) {
    // Sums are quartered before clamping: a sum of 140000 gives 35000, which clips to 32767.
    int32_t v = sum >> 2;
    return static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

}  // namespace

bool sound_initialised() { return mixer.initialised.load(std::memory_order_acquire); }
bool sound_started() { return mixer.started.load(std::memory_order_acquire); }

int sound_init(int channel_count) {
    if (channel_count < SOUND_CHANNELS_MIN) channel_count = SOUND_CHANNELS_MIN;
    if (channel_count > SOUND_CHANNELS_MAX) channel_count = SOUND_CHANNELS_MAX;
    // Re-initialising frees the old buffer and samples first; if allocation then fails, the mixer
    // stays uninitialised.
    sound_exit();
    mixer.mix_buffer = new (std::nothrow) int32_t[SOUND_MIX_BUFFER_INTS];
    if (!mixer.mix_buffer) return 0;
    channels_reset(channel_count);
    samples_clear();
    mixer.frames_mixed.store(0);
    mixer.started.store(false);
    mixer.initialised.store(true, std::memory_order_release);
    sound_output_set_mixer(sound_mix);
    return 1;
}

void sound_exit() {
    sound_output_set_mixer(nullptr);
    sound_stop();
    // The output no longer calls the mixer; a caller that drives sound_mix
    // itself may still be inside a block.
    mixer.started.store(false, std::memory_order_seq_cst);
    sound_mix_wait();
    delete[] mixer.mix_buffer;
    mixer.mix_buffer = nullptr;
    samples_clear();
    mixer.initialised.store(false, std::memory_order_release);
}

int sound_start(int bits, int frequency) {
    if (!sound_initialised()) return 0;
    sound_stop();
    // The arguments are checked only after stopping, so bad ones leave the mixer stopped.
    if (bits != 8 && bits != 16) return 0;
    if (frequency != 11025 && frequency != 22050 && frequency != 44100) return 0;
    channels_stop_all();
    mixer.frames_mixed.store(0);
    mixer.started.store(true, std::memory_order_seq_cst);
    return 1;
}

void sound_stop() {
    if (!sound_initialised() || !sound_started()) return;
    music_stop();
    channels_stop_all();
    mixer.started.store(false, std::memory_order_seq_cst);
}

void sound_mix(int16_t* left, int16_t* right, int frames) {
    // The count is odd from here to the end of the block. As this and the stores to started are
    // sequentially consistent, either this block sees the mixer stopped or sound_mix_wait sees the
    // odd count and waits.
    mixer.block_sequence.fetch_add(1, std::memory_order_seq_cst);
    if (mixer.started.load(std::memory_order_seq_cst)) {
        int32_t* sums = mixer.mix_buffer;
        for (int done = 0; done < frames;) {
            int n = frames - done < MIX_FRAMES_MAX ? frames - done : MIX_FRAMES_MAX;
            std::memset(sums, 0, sizeof(int32_t) * 2 * static_cast<std::size_t>(n));
            music_mix(sums, n);
            channels_mix(sums, n);
            for (int i = 0; i < n; ++i) {
                left[done + i] = clip(sums[2 * i]);
                right[done + i] = clip(sums[2 * i + 1]);
            }
            done += n;
        }
        if (frames > 0) mixer.frames_mixed.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
    } else {
        // A stopped mixer hands out silence: the output may not clear its
        // arrays itself.
        for (int i = 0; i < frames; ++i) left[i] = right[i] = 0;
    }
    mixer.block_sequence.fetch_add(1, std::memory_order_release);
}

void sound_mix_wait() {
    uint32_t seen = mixer.block_sequence.load(std::memory_order_seq_cst);
    // An even count means no block is running; otherwise any change of the count means that block
    // has finished.
    if (!(seen & 1)) return;
    while (mixer.block_sequence.load(std::memory_order_acquire) == seen) std::this_thread::yield();
}

uint32_t sound_elapsed_ms() {
    if (!sound_started()) return SOUND_NOT_STARTED;
    uint64_t frames = mixer.frames_mixed.load(std::memory_order_relaxed);
    uint64_t ms = frames * 1000u / SOUND_OUTPUT_RATE;
    // Only whole milliseconds are taken off: 1000 frames give 20 ms, 960 frames are subtracted and
    // 40 stay for the next call. Frames added in the meantime survive the subtraction.
    mixer.frames_mixed.fetch_sub(ms * SOUND_OUTPUT_RATE / 1000u, std::memory_order_relaxed);
    return static_cast<uint32_t>(ms);
}
