#include "sound/channels.h"

#include <atomic>
#include <cstdint>

#include "sound/mixer.h"
#include "sound/samples.h"

namespace {

// A channel's hand-over word: the play position (20.12 fixed point) in the
// low 32 bits, the playing flag in bit 32 and, above it, a generation that
// the main thread advances each time it takes the channel over. The mixer
// writes its new position back only if the word is still the one it read,
// so a channel the main thread reset meanwhile keeps the new set-up.
constexpr uint64_t PLAYING_BIT = 1ull << 32;
constexpr int GENERATION_SHIFT = 33;

uint64_t make_word(uint64_t generation, bool playing, uint32_t position) {
    return generation << GENERATION_SHIFT | (playing ? PLAYING_BIT : 0) | position;
}

struct mixer_channel {
    std::atomic<uint64_t> word{0};
    std::atomic<int> sample{0};
    std::atomic<uint32_t> priority{0};
    std::atomic<int> left{0}, right{0};
    std::atomic<uint32_t> step{0};
};

struct channel_table {
    mixer_channel channels[SOUND_CHANNELS_MAX];
    std::atomic<int> count{SOUND_CHANNELS_MIN};
};

channel_table table;

bool is_playing(const mixer_channel& c) { return c.word.load(std::memory_order_acquire) & PLAYING_BIT; }

// Main thread: marks the channel free under a new generation, so that a
// block mixing the old sound discards what it would write back. Sequentially
// consistent, so that a later sound_mix_wait sees every block that could
// still have read the old word. Returns the new generation.
uint64_t take_over(mixer_channel& c) {
    uint64_t generation = (c.word.load(std::memory_order_relaxed) >> GENERATION_SHIFT) + 1;
    c.word.store(make_word(generation, false, 0), std::memory_order_seq_cst);
    return generation;
}

int clamp_volume(int v) { return v < 0 ? 0 : v > SOUND_VOLUME_MAX ? SOUND_VOLUME_MAX : v; }

template <int Bits>
int sample_value(const uint8_t* data, uint32_t k) {
    if constexpr (Bits == 8) {
        return (static_cast<int>(data[k]) - 128) * 256;
    } else {
        return static_cast<int16_t>(static_cast<uint16_t>(data[2 * k] | data[2 * k + 1] << 8));
    }
}

// Adds the value at fraction f (of 4096) between samples a and b to frame i
// of sums, scaled by each side's volume.
inline void add_frame(int32_t* sums, int i, int a, int b, uint32_t f, int left, int right) {
    const int v = a + (((b - a) * static_cast<int>(f)) >> 12);
    sums[2 * i] += v * left / 64;
    sums[2 * i + 1] += v * right / 64;
}

// Mixes one channel into sums; returns the final position and sets *ended
// when the sample ran out.
template <int Bits>
uint32_t mix_channel(const wav_sample& s, uint32_t p, uint32_t step, int left, int right, int32_t* sums,
                     int frames, bool* ended) {
    uint32_t length = s.length ? s.length : 1;
    uint32_t end = length * 4096u;
    const uint8_t* data = s.data;
    int i = 0;
    // Most frames fall where the next sample lies inside the data and the
    // position cannot run past the end or wrap: those go without the checks.
    uint32_t inner_end = (length - 1) * 4096u;
    if (step > 0 && p < inner_end && step <= UINT32_MAX - end) {
        uint32_t inner = (inner_end - p + step - 1) / step;
        int fast = inner < static_cast<uint32_t>(frames) ? static_cast<int>(inner) : frames;
        for (; i < fast; ++i) {
            uint32_t k = p >> 12, f = p & 4095u;
            add_frame(sums, i, sample_value<Bits>(data, k), sample_value<Bits>(data, k + 1), f, left, right);
            p += step;
        }
        if (p >= end) {
            *ended = true;
            return p % end;
        }
    }
    for (; i < frames; ++i) {
        uint32_t k = p >> 12, f = p & 4095u;
        add_frame(sums, i, sample_value<Bits>(data, k), sample_value<Bits>(data, k + 1 < length ? k + 1 : 0), f, left,
                  right);
        p += step;
        if (p >= end) {
            *ended = true;
            return p % end;
        }
    }
    return p;
}

}  // namespace

uint32_t channel_step(int speed, uint32_t rate) {
    uint32_t scaled = static_cast<uint32_t>(speed) * 4096u / 100u;
    return scaled * rate / static_cast<uint32_t>(SOUND_OUTPUT_RATE);
}

void channels_reset(int count) {
    for (mixer_channel& c : table.channels) take_over(c);
    table.count.store(count, std::memory_order_release);
}

int channels_count() { return table.count.load(std::memory_order_relaxed); }

void channels_stop_all() {
    for (mixer_channel& c : table.channels) take_over(c);
}

void channels_stop_sample(int sample) {
    int count = channels_count();
    for (int i = 0; i < count; ++i) {
        mixer_channel& c = table.channels[i];
        if (is_playing(c) && c.sample.load(std::memory_order_relaxed) == sample) take_over(c);
    }
}

int sound_play_sample(int sample, uint32_t priority, int left, int right, int speed) {
    if (speed == 0) speed = 100;
    if (!sound_initialised()) return -1;
    const wav_sample* s = sample_slot(sample);
    if (!s) return -1;
    int count = channels_count();
    int channel = -1;
    for (int i = count - 1; i >= 0 && channel < 0; --i)
        if (!is_playing(table.channels[i])) channel = i;
    if (channel < 0) {
        int weakest = 0;
        for (int i = 1; i < count; ++i)
            if (table.channels[i].priority.load(std::memory_order_relaxed) <
                table.channels[weakest].priority.load(std::memory_order_relaxed))
                weakest = i;
        if (priority < table.channels[weakest].priority.load(std::memory_order_relaxed)) return -1;
        channel = weakest;
    }
    mixer_channel& c = table.channels[channel];
    uint64_t generation = take_over(c);
    // Fields after the take-over, the playing word last: a block that reads
    // any new field also sees the word changed and leaves the channel alone.
    std::atomic_thread_fence(std::memory_order_release);
    uint32_t length = s->length ? s->length : 1;
    uint32_t position = (static_cast<uint32_t>(channel) * 4u % length) * 4096u;
    c.sample.store(sample, std::memory_order_relaxed);
    c.step.store(channel_step(speed, s->rate), std::memory_order_relaxed);
    c.left.store(clamp_volume(left), std::memory_order_relaxed);
    c.right.store(clamp_volume(right), std::memory_order_relaxed);
    c.priority.store(priority, std::memory_order_relaxed);
    c.word.store(make_word(generation, true, position), std::memory_order_release);
    return channel;
}

void sound_stop_channel(int channel) {
    if (channel < 0 || channel >= channels_count()) return;
    take_over(table.channels[channel]);
}

int sound_channel_playing(int channel) {
    if (channel < 0 || channel >= channels_count()) return 0;
    return is_playing(table.channels[channel]) ? 1 : 0;
}

channel_view channel_peek(int channel) {
    const mixer_channel& c = table.channels[channel];
    uint64_t w = c.word.load(std::memory_order_acquire);
    return {(w & PLAYING_BIT) != 0,
            c.sample.load(std::memory_order_relaxed),
            c.priority.load(std::memory_order_relaxed),
            c.left.load(std::memory_order_relaxed),
            c.right.load(std::memory_order_relaxed),
            static_cast<uint32_t>(w),
            c.step.load(std::memory_order_relaxed)};
}

void channels_mix(int32_t* sums, int frames) {
    int count = table.count.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i) {
        mixer_channel& c = table.channels[i];
        uint64_t word = c.word.load(std::memory_order_seq_cst);
        if (!(word & PLAYING_BIT)) continue;
        int sample = c.sample.load(std::memory_order_relaxed);
        uint32_t step = c.step.load(std::memory_order_relaxed);
        int left = c.left.load(std::memory_order_relaxed);
        int right = c.right.load(std::memory_order_relaxed);
        // A set-up under way changes the word first: then these fields may
        // be half new, and the channel waits for the next block.
        std::atomic_thread_fence(std::memory_order_acquire);
        if (c.word.load(std::memory_order_relaxed) != word) continue;
        const wav_sample* s = sample_slot(sample);
        if (!s) continue;
        bool ended = false;
        uint32_t position = static_cast<uint32_t>(word);
        position = s->bits == 8 ? mix_channel<8>(*s, position, step, left, right, sums, frames, &ended)
                                : mix_channel<16>(*s, position, step, left, right, sums, frames, &ended);
        uint64_t next = make_word(word >> GENERATION_SHIFT, !ended, position);
        c.word.compare_exchange_strong(word, next, std::memory_order_release, std::memory_order_relaxed);
    }
}
