#pragma once
// A small synthesizer: oscillators, envelopes and noise, from which the
// demo's sound effects are made, and the voices the sequencer plays.

#include <cstdint>
#include <string>
#include <vector>

constexpr int SYNTH_RATE = 22050;

// A finished sound: mono samples, the bit depth of its file and its rate.
struct sound_clip {
    std::vector<int16_t> samples;
    int bits = 16;
    int rate = SYNTH_RATE;
};

// Every sound effect of the game by pack path ("data/sounds/beat1.wav").
void synth_effects(std::vector<std::pair<std::string, sound_clip>>& out);

// Voices for the sequencer; each adds into buf from sample at for n samples.
void voice_lead(std::vector<float>& buf, size_t at, size_t n, float freq, float vol, float duty);
void voice_bass(std::vector<float>& buf, size_t at, size_t n, float freq, float vol);
void voice_pad(std::vector<float>& buf, size_t at, size_t n, float freq, float vol);
void voice_kick(std::vector<float>& buf, size_t at, float vol);
void voice_snare(std::vector<float>& buf, size_t at, float vol, uint32_t seed);
void voice_hat(std::vector<float>& buf, size_t at, float vol, uint32_t seed);
// Converts to 16-bit with a soft limit so loud passages never wrap.
std::vector<int16_t> synth_finish(const std::vector<float>& buf, float gain);
