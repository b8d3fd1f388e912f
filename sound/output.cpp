/*
 * Keeps a started flag and passes the mixer and a gain on to the platform backend, skipping each
 * call when there is no backend; starting sets the gain to full.
 */
#include "sound/output.h"

#include "core/console.h"

namespace {

struct sound_output_state {
    bool started = false;
};

sound_output_state sound_output;

}  // namespace

void sound_output_start() {
    console_print("Starting playing thread...\n");
    sound_output.started = true;
    if (const platform_backend* backend = platform_get_backend()) backend->set_gain(1.0f);
}

void sound_output_set_mixer(platform_mixer_fn mixer) {
    if (mixer) console_print("Waking up playing thread.\n");
    if (const platform_backend* backend = platform_get_backend()) backend->set_mixer(mixer);
}

float sound_output_gain(int value) {
    if (value <= 0) return 0.0f;
    // Value 2047 (setting 1) gives 2047 / 30705, a fifteenth; values from 30705 up are capped at
    // 1.
    float gain = static_cast<float>(value) / (15.0f * 2047.0f);
    return gain > 1.0f ? 1.0f : gain;
}

void sound_output_set_volume(int value) {
    if (const platform_backend* backend = platform_get_backend()) backend->set_gain(sound_output_gain(value));
}
