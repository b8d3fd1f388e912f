// Sound effects and the sequencer's voices.

#include "synth.h"

#include <algorithm>
#include <cmath>

// Builds every sound in float buffers at SYNTH_RATE samples a second. Each oscillator keeps a
// phase in cycles that every sample advances by freq / SYNTH_RATE, envelopes shape the level, and
// a seeded noise generator feeds simple filters. The effect helpers tone and hiss add into a
// silent buffer made by blank, and clip turns that buffer into 16-bit samples through
// synth_finish. The sequencer voices work the same way: each adds into the caller's buffer and
// stops at its end, so notes and effects can overlap freely.
static constexpr float TAU = 6.2831853f;

struct noise {
    uint32_t s;
    // A linear congruential step; the same seed always yields the same sequence, so every effect
    // and drum hit comes out identical on each run.
    float next() {
        s = s * 1664525u + 1013904223u;
        // Reading the state as signed and dividing by 2^31 gives a value in [-1, 1).
        return float(int32_t(s)) / 2147483648.0f;
    }
};

std::vector<int16_t> synth_finish(const std::vector<float>& buf, float gain) {
    std::vector<int16_t> out(buf.size());
    // tanh bends loud samples smoothly towards ±1, and scaling by 30000 keeps the result under the
    // int16 limit of 32767; for example 1.0 at gain 1.2 gives tanh(1.2) ≈ 0.834, or about 25010.
    for (size_t i = 0; i < buf.size(); ++i) out[i] = int16_t(std::tanh(buf[i] * gain) * 30000.0f);
    return out;
}

// For example 0.16 s gives 3528 silent samples.
static std::vector<float> blank(float secs) { return std::vector<float>(size_t(secs * SYNTH_RATE), 0.0f); }

// Attack-decay envelope: rises for a seconds, decays over the rest.
static float env(float t, float a, float len) {
    if (t < a) return t / a;
    // The floor of 0.001 keeps the division finite when len is not longer than a. With a = 0.005
    // and len = 0.12, t = 0.0625 gives d = 0.5 and a level of 0.25.
    float d = (t - a) / std::max(0.001f, len - a);
    return d >= 1 ? 0 : (1 - d) * (1 - d);
}

// Only the fractional part of the phase counts, so duty 0.25 is high for the first quarter of each
// cycle.
static float square(float ph, float duty) { return std::fmod(ph, 1.0f) < duty ? 1.0f : -1.0f; }

// A tone sweeping from f0 to f1 (exponentially), shaped by the envelope.
static void tone(std::vector<float>& b, float start, float len, float f0, float f1, float vol, int wave, float duty = 0.5f) {
    float ph = 0;
    // The sound is mixed into b with +=, and any part that would fall past the end of b is cut
    // off. f0 must not be zero, because it is a divisor.
    size_t s = size_t(start * SYNTH_RATE), n = size_t(len * SYNTH_RATE);
    for (size_t i = 0; i < n && s + i < b.size(); ++i) {
        float t = float(i) / SYNTH_RATE, k = t / len;
        // For example 180 to 50 Hz over 0.12 s is at 180 · (50/180)^0.5 ≈ 95 Hz halfway through.
        float f = f0 * std::pow(f1 / f0, k);
        ph += f / SYNTH_RATE;
        // A wave of 0 gives a sine, 1 a square at the given duty, and any other value a sawtooth.
        float v = wave == 0 ? std::sin(TAU * ph) : (wave == 1 ? square(ph, duty) : 2 * std::fmod(ph, 1.0f) - 1);
        // The attack lasts 5 ms, or a tenth of the tone if that is shorter, so very short beeps
        // still click in cleanly.
        b[s + i] += v * vol * env(t, std::min(0.005f, len * 0.1f), len);
    }
}

// Filtered noise; cutoff sweeps from c0 to c1 (0..1 of the one-pole filter).
static void hiss(std::vector<float>& b, float start, float len, float c0, float c1, float vol, uint32_t seed) {
    noise nz{seed};
    float lp = 0;
    size_t s = size_t(start * SYNTH_RATE), n = size_t(len * SYNTH_RATE);
    for (size_t i = 0; i < n && s + i < b.size(); ++i) {
        float t = float(i) / SYNTH_RATE, k = t / len;
        float c = c0 + (c1 - c0) * k;
        // A one-pole low-pass: a cutoff near 1 lets bright noise through, while one near 0 leaves
        // only a dull rumble.
        lp += c * (nz.next() - lp);
        b[s + i] += lp * vol * env(t, 0.003f, len);
    }
}

static sound_clip clip(const std::vector<float>& b, int bits, float gain = 1.2f) {
    sound_clip c;
    c.samples = synth_finish(b, gain);
    // bits is only recorded here for the file writer; the samples are always 16-bit.
    c.bits = bits;
    return c;
}

void synth_effects(std::vector<std::pair<std::string, sound_clip>>& out) {
    // Each block below makes a buffer a little longer than its parts so that the decay fits. The
    // order of the blocks is the order of the entries appended to out.
    auto add = [&](const char* name, const sound_clip& c) { out.push_back({std::string("data/sounds/") + name, c}); };
    { auto b = blank(0.16f); tone(b, 0, 0.12f, 180, 50, 0.9f, 0); hiss(b, 0, 0.1f, 0.6f, 0.1f, 0.8f, 1); add("beat1.wav", clip(b, 16)); }
    { auto b = blank(0.2f); tone(b, 0, 0.18f, 120, 40, 1.0f, 0); hiss(b, 0, 0.12f, 0.2f, 0.05f, 0.6f, 2); add("indirect.wav", clip(b, 8)); }
    { auto b = blank(0.18f); tone(b, 0, 0.07f, 660, 660, 0.5f, 1); tone(b, 0.07f, 0.1f, 990, 990, 0.5f, 1); add("get.wav", clip(b, 8)); }
    { auto b = blank(0.35f); tone(b, 0, 0.08f, 1320, 1320, 0.45f, 1, 0.25f); tone(b, 0.08f, 0.26f, 1760, 1760, 0.45f, 1, 0.25f); add("money.wav", clip(b, 8)); }
    { auto b = blank(0.3f); tone(b, 0, 0.25f, 90, 35, 1.0f, 0); hiss(b, 0, 0.2f, 0.3f, 0.02f, 0.7f, 3); add("fall.wav", clip(b, 16)); }
    { auto b = blank(0.16f); tone(b, 0, 0.15f, 220, 700, 0.5f, 1, 0.3f); add("jump.wav", clip(b, 8)); }
    { auto b = blank(0.14f); hiss(b, 0, 0.13f, 0.05f, 0.5f, 0.9f, 4); add("punch.wav", clip(b, 8)); }
    {
        auto b = blank(0.6f);
        const float notes[6] = {523, 659, 784, 1047, 784, 1047};
        // The notes start 0.08 s apart but last 0.1 s, so each one overlaps the next by 0.02 s.
        for (int i = 0; i < 6; ++i) tone(b, i * 0.08f, 0.1f, notes[i], notes[i], 0.45f, 1, 0.25f);
        add("1up.wav", clip(b, 8));
    }
    { auto b = blank(1.2f); for (int i = 0; i < 3; ++i) tone(b, i * 0.35f, 0.34f, 440.0f / (1 + i * 0.25f), 330.0f / (1 + i * 0.25f), 0.5f, 2); add("timeover.wav", clip(b, 16)); }
    { auto b = blank(0.05f); tone(b, 0, 0.045f, 880, 880, 0.4f, 1); add("beep.wav", clip(b, 8)); }
    { auto b = blank(0.14f); tone(b, 0, 0.06f, 880, 880, 0.4f, 1); tone(b, 0.06f, 0.08f, 1320, 1320, 0.4f, 1); add("beep2.wav", clip(b, 8)); }
    {
        auto b = blank(0.9f);
        float ph = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            float t = float(i) / SYNTH_RATE;
            // Starts at 55 Hz, reaches 95 Hz after 0.4 s (t · 2.5 = 1), and wobbles by ±4 Hz at 18
            // Hz.
            float f = 55 + 40 * std::min(1.0f, t * 2.5f) + 4 * std::sin(TAU * 18 * t);
            ph += f / SYNTH_RATE;
            // Assigns rather than adds, because this buffer holds nothing yet; the hiss is mixed
            // in afterwards.
            b[i] = (2 * std::fmod(ph, 1.0f) - 1) * 0.6f * env(t, 0.05f, 0.9f);
        }
        hiss(b, 0, 0.9f, 0.1f, 0.1f, 0.15f, 5);
        add("bike.wav", clip(b, 16));
    }
    { auto b = blank(0.12f); hiss(b, 0, 0.11f, 0.4f, 0.08f, 0.7f, 6); add("swing.wav", clip(b, 8)); }
    { auto b = blank(0.3f); hiss(b, 0, 0.25f, 0.9f, 0.05f, 1.0f, 7); tone(b, 0, 0.08f, 300, 80, 0.8f, 0); add("gunshot.wav", clip(b, 16)); }
    { auto b = blank(0.4f); for (int i = 0; i < 4; ++i) hiss(b, i * 0.06f, 0.2f, 0.5f, 0.1f, 0.6f, 8 + i); tone(b, 0, 0.1f, 160, 90, 0.5f, 0); add("break.wav", clip(b, 16)); }
    // death cries: a voice-like buzz falling in pitch, one voice per character
    struct cry { const char* name; float pitch; };
    const cry cries[] = {{"die_bruno.wav", 140}, {"die_kira.wav", 330}, {"die_tank.wav", 95}, {"die_dirk.wav", 190},
                         {"die_rex.wav", 170}, {"die_jax.wav", 240}, {"die_hook.wav", 150}, {"die_kay.wav", 200}, {"die_vargo.wav", 80}};
    for (const cry& c : cries) {
        auto b = blank(0.6f);
        float ph = 0, lp = 0, bp = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            float t = float(i) / SYNTH_RATE;
            // The pitch falls from 1.1 times to 0.8 times the voice's pitch over the 0.6 s, with a
            // 2% wobble at 6 Hz.
            float f = c.pitch * (1.1f - 0.5f * t) * (1 + 0.02f * std::sin(TAU * 6 * t));
            ph += f / SYNTH_RATE;
            float src = 2 * std::fmod(ph, 1.0f) - 1;
            // a two-pole resonance near the vowel's first formant
            float fc = 2 * std::sin(3.14159f * 700.0f / SYNTH_RATE);
            lp += fc * bp;
            bp += fc * (src - lp - 0.3f * bp);
            // The mix is mostly the filtered band, with a little raw sawtooth kept for buzz.
            b[i] = (bp * 0.7f + src * 0.15f) * env(t, 0.02f, 0.6f);
        }
        add(c.name, clip(b, 16, 1.5f));
    }
}

void voice_lead(std::vector<float>& buf, size_t at, size_t n, float freq, float vol, float duty) {
    // The phase restarts at zero for every note.
    float ph = 0;
    for (size_t i = 0; i < n && at + i < buf.size(); ++i) {
        float t = float(i) / SYNTH_RATE, len = float(n) / SYNTH_RATE;
        // A 0.4% vibrato at 5.5 Hz that fades in over the first 0.25 s.
        float vib = 1 + 0.004f * std::sin(TAU * 5.5f * t) * std::min(1.0f, t * 4);
        ph += freq * vib / SYNTH_RATE;
        // The level has a 10 ms rise, then a linear fall that would only reach zero 0.05 s after
        // the note ends, times an accent that starts at 1 and settles to 0.75.
        float e = std::min(1.0f, t / 0.01f) * std::max(0.0f, 1 - t / (len + 0.05f)) * (0.75f + 0.25f * std::exp(-t * 8));
        buf[at + i] += square(ph, duty) * vol * e;
    }
}

void voice_bass(std::vector<float>& buf, size_t at, size_t n, float freq, float vol) {
    float ph = 0;
    for (size_t i = 0; i < n && at + i < buf.size(); ++i) {
        float t = float(i) / SYNTH_RATE;
        ph += freq / SYNTH_RATE;
        // Folds the phase into a triangle: a phase of 0 gives 1, and 0.5 gives -1.
        float tri = 4 * std::fabs(std::fmod(ph, 1.0f) - 0.5f) - 1;
        // A 5 ms rise, then e^(-3t), which is about 0.05 after one second.
        float e = std::min(1.0f, t / 0.005f) * std::exp(-t * 3.0f);
        buf[at + i] += tri * vol * e;
    }
}

void voice_pad(std::vector<float>& buf, size_t at, size_t n, float freq, float vol) {
    float p1 = 0, p2 = 0;
    for (size_t i = 0; i < n && at + i < buf.size(); ++i) {
        float t = float(i) / SYNTH_RATE, len = float(n) / SYNTH_RATE;
        p1 += freq / SYNTH_RATE;
        // The second sawtooth is detuned by 0.6%, so the two beat; at 220 Hz the beat is about 1.3
        // times a second.
        p2 += freq * 1.006f / SYNTH_RATE;
        float v = (2 * std::fmod(p1, 1.0f) - 1) + (2 * std::fmod(p2, 1.0f) - 1);
        // Fades in over 0.15 s and out over the last 0.1 s; the sum of the two saws can reach ±2,
        // which the 0.5 below halves.
        float e = std::min(1.0f, t / 0.15f) * std::min(1.0f, (len - t) / 0.1f);
        buf[at + i] += v * 0.5f * vol * std::max(0.0f, e);
    }
}

void voice_kick(std::vector<float>& buf, size_t at, float vol) {
    float ph = 0;
    // A fixed length of 0.18 s (3969 samples); the caller gives no length.
    for (size_t i = 0; i < size_t(0.18f * SYNTH_RATE) && at + i < buf.size(); ++i) {
        float t = float(i) / SYNTH_RATE;
        // The pitch drops from 165 Hz towards 45 Hz within a few tens of milliseconds, which gives
        // the thump.
        ph += (45 + 120 * std::exp(-t * 30)) / SYNTH_RATE;
        buf[at + i] += std::sin(TAU * ph) * vol * std::exp(-t * 14);
    }
}

void voice_snare(std::vector<float>& buf, size_t at, float vol, uint32_t seed) {
    noise nz{seed};
    float ph = 0;
    for (size_t i = 0; i < size_t(0.16f * SYNTH_RATE) && at + i < buf.size(); ++i) {
        float t = float(i) / SYNTH_RATE;
        ph += 190.0f / SYNTH_RATE;
        // Noise plus a 190 Hz body tone, both decaying as e^(-22t).
        buf[at + i] += (nz.next() * 0.8f + std::sin(TAU * ph) * 0.4f) * vol * std::exp(-t * 22);
    }
}

void voice_hat(std::vector<float>& buf, size_t at, float vol, uint32_t seed) {
    noise nz{seed};
    float prev = 0;
    for (size_t i = 0; i < size_t(0.05f * SYNTH_RATE) && at + i < buf.size(); ++i) {
        float t = float(i) / SYNTH_RATE, x = nz.next();
        // The difference between successive noise samples keeps mostly the high frequencies, and
        // e^(-70t) makes the hit very short.
        buf[at + i] += (x - prev) * 0.5f * vol * std::exp(-t * 70);
        prev = x;
    }
}
