#include "platform/web/web_sound.h"

#include <emscripten.h>

#include "platform/web/web_page.h"

namespace {

constexpr int FRAMES_PER_PRESENT = PLATFORM_OUTPUT_RATE / 60;  // 800, with the fixed clock
constexpr double LEAD_SECONDS = 0.1;       // sound queued ahead of what plays
constexpr double MAX_LEAD_SECONDS = 0.5;   // with the fixed clock: more is dropped, not queued
constexpr int MAX_FRAMES_PER_PRESENT = PLATFORM_OUTPUT_RATE / 4;  // after a stall: at most this much
constexpr int SILENT_MAX_FRAMES = PLATFORM_OUTPUT_RATE;  // without output: at most a second per present

struct sound_state {
    bool fixed_clock = false;
    bool wanted = false;
    bool has_audio = false;      // the browser has WebAudio
    platform_mixer_fn mixer = nullptr;
    float gain = 1.0f;
    double silent_ms = 0;        // without output: the time mixed up to
    int16_t left[PLATFORM_MIX_BLOCK_MAX], right[PLATFORM_MIX_BLOCK_MAX];
};

sound_state sound;

// Mixes frames and, when queue is set, queues them with the gain applied.
void mix(int frames, bool queue) {
    while (frames > 0) {
        const int n = frames < PLATFORM_MIX_BLOCK_MAX ? frames : PLATFORM_MIX_BLOCK_MAX;
        if (sound.mixer) {
            sound.mixer(sound.left, sound.right, n);
        } else {
            for (int i = 0; i < n; ++i) sound.left[i] = sound.right[i] = 0;
        }
        if (queue) {
            for (int i = 0; i < n; ++i) {
                sound.left[i] = static_cast<int16_t>(sound.left[i] * sound.gain);
                sound.right[i] = static_cast<int16_t>(sound.right[i] * sound.gain);
            }
            vyk_web_sound_queue(sound.left, sound.right, n);
        }
        frames -= n;
    }
}

}  // namespace

void web_sound_open(bool fixed_clock, bool sound_wanted) {
    sound.fixed_clock = fixed_clock;
    sound.wanted = sound_wanted;
    sound.has_audio = vyk_web_open(sound_wanted ? 1 : 0) != 0;
    sound.silent_ms = emscripten_get_now();
}

void web_sound_close() { sound.mixer = nullptr; }

void web_sound_set_mixer(platform_mixer_fn mixer) { sound.mixer = mixer; }
void web_sound_set_gain(float gain) { sound.gain = gain; }

void web_sound_present() {
    const double lead = sound.wanted ? vyk_web_sound_lead() : -1.0;
    if (sound.fixed_clock) {
        // Exactly a 60th of a second, queued only while the output keeps up.
        mix(FRAMES_PER_PRESENT, lead >= 0 && lead < MAX_LEAD_SECONDS);
        return;
    }
    const double now = emscripten_get_now();
    if (lead < 0) {
        // No output yet: the mixer keeps the output's pace and its sound is dropped.
        double due = (now - sound.silent_ms) * PLATFORM_OUTPUT_RATE / 1000.0;
        if (due < 1) return;
        sound.silent_ms += static_cast<int>(due) * 1000.0 / PLATFORM_OUTPUT_RATE;
        if (due > SILENT_MAX_FRAMES) due = SILENT_MAX_FRAMES;
        mix(static_cast<int>(due), false);
        return;
    }
    sound.silent_ms = now;
    int due = static_cast<int>((LEAD_SECONDS - lead) * PLATFORM_OUTPUT_RATE);
    if (due > MAX_FRAMES_PER_PRESENT) due = MAX_FRAMES_PER_PRESENT;
    if (due > 0) mix(due, true);
}

const char* web_sound_problem() {
    if (!sound.wanted) return nullptr;  // the headless page: the mix goes nowhere, at the output's rate
    return sound.has_audio ? nullptr : "this browser has no WebAudio";
}
