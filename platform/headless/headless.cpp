/*
 * Gives the headless backend's function table. open resets the present count and pads and, when an
 * audio output path is set, opens a WAV file with a header of zero sizes. Each present counts one
 * 60 Hz frame and runs the mixer for 800 frames on the caller's thread, appending samples to that
 * file. close rewrites the header with the final sizes. The timer comes only from the present
 * count and the pads only from headless_set_pads, so nothing outside the calls made into it
 * changes a run.
 */
#include "platform/headless/headless.h"

#include <atomic>
#include <cstdio>
#include <vector>

#include "core/console.h"

namespace {

constexpr int FRAMES_PER_PRESENT = PLATFORM_OUTPUT_RATE / 60;  // 800

struct headless_state {
    uint64_t presents = 0;
    frame_input pads{};
    platform_mixer_fn mixer = nullptr;
    float gain = 1.0f;
    std::FILE* wav = nullptr;
    uint32_t wav_frames = 0;
};

headless_state headless;

// Stores v least significant byte first, as WAV fields are stored; for example 48000 (0xBB80)
// gives 80 BB 00 00.
void put_u32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The WAV header for the frames written so far (48,000 Hz, 16-bit stereo).
void write_wav_header() {
    uint8_t h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2, 0};
    // Four bytes a frame (two 16-bit channels), so one present of 800 frames adds 3,200 data
    // bytes; the RIFF size at offset 4 adds the 36 header bytes that follow that field.
    uint32_t bytes = headless.wav_frames * 4;
    put_u32(h + 4, 36 + bytes);
    put_u32(h + 24, PLATFORM_OUTPUT_RATE);
    put_u32(h + 28, PLATFORM_OUTPUT_RATE * 4);
    h[32] = 4;
    h[34] = 16;
    h[36] = 'd', h[37] = 'a', h[38] = 't', h[39] = 'a';
    put_u32(h + 40, bytes);
    // Overwrites the header in place, then returns to the end so the next frames append after the
    // data already written.
    std::fseek(headless.wav, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, headless.wav);
    std::fseek(headless.wav, 0, SEEK_END);
}

bool open_backend(std::string* error) {
    headless.presents = 0;
    headless.pads = {};
    headless.wav_frames = 0;
    const std::string& path = platform_get_options().audio_out_path;
    if (!path.empty()) {
        headless.wav = std::fopen(path.c_str(), "wb");
        if (!headless.wav) {
            *error = "cannot write audio file '" + path + "'";
            return false;
        }
        // Written now with zero sizes so the samples start at byte 44; close_backend writes it
        // again with the real frame count.
        write_wav_header();
    }
    return true;
}

void close_backend() {
    if (headless.wav) {
        write_wav_header();
        std::fclose(headless.wav);
        headless.wav = nullptr;
    }
    headless.mixer = nullptr;
}

void mix_one_frame() {
    int16_t left[FRAMES_PER_PRESENT] = {}, right[FRAMES_PER_PRESENT] = {};
    // Without a mixer the zeroed buffers give silence. The mixer runs even with no file open, so
    // sound-timed engine code advances the same with or without --audio-out.
    if (headless.mixer) headless.mixer(left, right, FRAMES_PER_PRESENT);
    if (!headless.wav) return;
    uint8_t out[FRAMES_PER_PRESENT * 4];
    for (int i = 0; i < FRAMES_PER_PRESENT; ++i) {
        int l = static_cast<int>(left[i] * headless.gain), r = static_cast<int>(right[i] * headless.gain);
        // Each gain-scaled sample goes out as 16-bit little-endian, left then right.
        out[i * 4] = static_cast<uint8_t>(l), out[i * 4 + 1] = static_cast<uint8_t>(l >> 8);
        out[i * 4 + 2] = static_cast<uint8_t>(r), out[i * 4 + 3] = static_cast<uint8_t>(r >> 8);
    }
    std::fwrite(out, 1, sizeof out, headless.wav);
    headless.wav_frames += FRAMES_PER_PRESENT;
}

void present(const uint8_t*, int, int, const uint8_t*, int, int) {
    ++headless.presents;
    mix_one_frame();
}

void poll(frame_input* input) {
    input->pads[0] = headless.pads.pads[0];
    input->pads[1] = headless.pads.pads[1];
    input->events = headless.pads.events;
}

// 15,750 counts a second at 60 presents a second: 262.5 counts per present.
uint16_t timer_now() { return static_cast<uint16_t>(headless.presents * 525 / 2); }

void set_mixer(platform_mixer_fn mixer) { headless.mixer = mixer; }
void set_gain(float gain) { headless.gain = gain; }

void set_mode(int, int) {}
// The mix goes to --audio-out, or nowhere, at exactly the output's rate.
const char* sound_problem() { return nullptr; }

const platform_backend backend = {
    "headless", open_backend, close_backend, present, poll, timer_now, set_mixer, set_gain, set_mode, sound_problem,
};

}  // namespace

const platform_backend* headless_backend() { return &backend; }

// Kept until changed; every later poll reports the same pads and events.
void headless_set_pads(uint16_t pad0, uint16_t pad1, uint8_t events) {
    headless.pads.pads[0] = pad0;
    headless.pads.pads[1] = pad1;
    headless.pads.events = events;
}
