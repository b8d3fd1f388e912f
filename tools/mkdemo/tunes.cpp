// Tunes. A melody is built from a two-bar motif, answered and varied over
// eight bars (A A' B A''), its notes drawn from the chord of the moment with
// passing steps between them; the bass walks the chord roots; the drums play
// one of a few grooves.

#include "tunes.h"

#include "picture.h"
#include "synth.h"

#include <cmath>

struct tune {
    const char* path;
    const char* title;
    int bpm;
    int root;              // MIDI note of the key
    bool minor;
    std::vector<int> prog; // scale degree of each bar's chord
    int bars;
    int groove;            // 0 driving, 1 half time, 2 none (jingles), 3 four on the floor
    uint32_t seed;
    float duty;
    bool ending;           // ends on a held tonic instead of looping round
};

static float midi_hz(int n) { return 440.0f * std::pow(2.0f, (n - 69) / 12.0f); }

static int scale_note(int root, bool minor, int degree) {
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11}, minr[7] = {0, 2, 3, 5, 7, 8, 10};
    int oct = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    int d = degree - oct * 7;
    return root + oct * 12 + (minor ? minr[d] : major[d]);
}

struct note {
    int slot, len;  // in eighth notes
    int degree;     // scale degree relative to the key
};

// A two-bar motif: rhythm and contour, from the seed.
static std::vector<note> motif(rng& r) {
    static const int rhythms[4][8] = {{2, 0, 1, 1, 2, 0, 2, 0}, {1, 1, 2, 0, 1, 1, 2, 0}, {3, 0, 0, 1, 2, 0, 2, 0}, {2, 0, 2, 0, 1, 1, 1, 1}};
    std::vector<note> m;
    int deg = r.range(2, 4);
    for (int bar = 0; bar < 2; ++bar) {
        const int* rh = rhythms[r.range(0, 3)];
        for (int s = 0; s < 8; ++s)
            if (rh[s]) {
                m.push_back({bar * 8 + s, rh[s], deg});
                deg += r.range(-2, 2);
                if (deg < 0) deg = 1;
                if (deg > 9) deg = 7;
            }
    }
    if (!m.empty()) m.back().len = std::max(m.back().len, 2);
    return m;
}

// Moves a degree to the nearest tone of the chord built on chord_deg.
static int fit_chord(int deg, int chord_deg) {
    for (int d = 0; d < 4; ++d)
        for (int sgn : {1, -1}) {
            int cand = deg + sgn * d, rel = ((cand - chord_deg) % 7 + 7) % 7;
            if (rel == 0 || rel == 2 || rel == 4) return cand;
        }
    return deg;
}

static tune_render render(const tune& t) {
    const int rate = SYNTH_RATE;
    const size_t eighth = size_t(rate * 30.0 / t.bpm);
    const size_t total = eighth * 8 * size_t(t.bars) + (t.ending ? size_t(rate) : 0);
    std::vector<float> mix(total, 0.0f);
    rng r(t.seed);
    std::vector<note> a = motif(r), b = motif(r);
    for (int bar = 0; bar < t.bars; ++bar) {
        int chord = t.prog[size_t(bar) % t.prog.size()];
        size_t bar_at = size_t(bar) * 8 * eighth;
        // pad: the chord, held for the bar
        for (int k : {0, 2, 4}) voice_pad(mix, bar_at, eighth * 8, midi_hz(scale_note(t.root, t.minor, chord + k)), 0.035f);
        // bass: root and fifth in eighths, pumping
        for (int s = 0; s < 8; ++s) {
            if (t.groove == 1 && s % 2) continue;
            int deg = (s == 3 || s == 6) ? chord + 4 : chord;
            voice_bass(mix, bar_at + size_t(s) * eighth, eighth, midi_hz(scale_note(t.root - 24, t.minor, deg)), 0.32f);
        }
        // drums
        for (int s = 0; s < 8; ++s) {
            size_t at = bar_at + size_t(s) * eighth;
            switch (t.groove) {
            case 0:
                if (s == 0 || s == 4 || s == 5) voice_kick(mix, at, 0.8f);
                if (s == 2 || s == 6) voice_snare(mix, at, 0.35f, uint32_t(bar * 8 + s + 1));
                voice_hat(mix, at, s % 2 ? 0.12f : 0.2f, uint32_t(bar * 16 + s + 7));
                break;
            case 1:
                if (s == 0) voice_kick(mix, at, 0.8f);
                if (s == 4) voice_snare(mix, at, 0.35f, uint32_t(bar + 3));
                if (s % 2 == 0) voice_hat(mix, at, 0.12f, uint32_t(bar * 16 + s + 7));
                break;
            case 3:
                if (s % 2 == 0) voice_kick(mix, at, 0.8f);
                if (s % 2 == 1) voice_hat(mix, at, 0.25f, uint32_t(bar * 16 + s + 7));
                if (s == 2 || s == 6) voice_snare(mix, at, 0.25f, uint32_t(bar * 8 + s + 1));
                break;
            default: break;
            }
        }
        // melody: phrase of 8 bars A A' B A''
        int phrase_bar = bar % 8;
        const std::vector<note>& m = (phrase_bar / 2 == 2) ? b : a;
        int shift = (phrase_bar / 2 == 1) ? 1 : ((phrase_bar / 2 == 3) ? -1 : 0);
        for (const note& n : m) {
            if (n.slot / 8 != phrase_bar % 2) continue;
            int deg = n.degree + shift;
            if (n.slot % 4 == 0) deg = fit_chord(deg, chord);  // strong beats land on the chord
            size_t at = bar_at + size_t(n.slot % 8) * eighth;
            voice_lead(mix, at, size_t(n.len) * eighth - eighth / 4, midi_hz(scale_note(t.root + 12, t.minor, deg)), 0.16f, t.duty);
        }
    }
    if (t.ending) {
        size_t at = size_t(t.bars) * 8 * eighth;
        voice_lead(mix, at, size_t(rate * 0.9), midi_hz(t.root + 12), 0.18f, t.duty);
        voice_bass(mix, at, size_t(rate * 0.9), midi_hz(t.root - 24), 0.35f);
        voice_kick(mix, at, 0.8f);
    }
    tune_render out;
    out.path = t.path;
    out.title = t.title;
    out.artist = "The Vyk demo band";
    out.samples = synth_finish(mix, 1.1f);
    out.rate = rate;
    return out;
}

void tunes_render(std::vector<tune_render>& out) {
    const tune tunes[] = {
        {"data/music/remix.vyk", "Vyk Theme", 132, 57, true, {0, 5, 2, 6}, 16, 0, 101, 0.25f, false},
        {"data/music/menu.vyk", "Pick Your Fighter", 112, 60, false, {0, 3, 4, 0}, 8, 1, 202, 0.5f, false},
        {"data/music/complete.vyk", "Stage Clear", 140, 60, false, {0, 3, 4, 4}, 4, 2, 303, 0.25f, true},
        {"data/music/gameover.vyk", "Lights Out", 80, 57, true, {0, 5, 3, 4}, 4, 2, 404, 0.5f, true},
        {"data/music/street.vyk", "Neon Street", 138, 52, true, {0, 0, 5, 6}, 16, 0, 505, 0.25f, false},
        {"data/music/harbour.vyk", "Dusk at the Docks", 120, 55, false, {0, 4, 5, 3}, 16, 1, 606, 0.5f, false},
        {"data/music/club.vyk", "Mirror Floor", 126, 50, true, {0, 6, 5, 6}, 16, 3, 707, 0.125f, false},
        {"data/music/shaft.vyk", "Going Down", 144, 53, true, {0, 1, 0, 6}, 16, 0, 808, 0.25f, false},
        {"data/music/ship.vyk", "High Seas", 116, 58, false, {0, 5, 3, 4}, 16, 1, 909, 0.5f, false},
        {"data/music/boss.vyk", "Vargo", 150, 48, true, {0, 1, 0, 5}, 16, 0, 1010, 0.125f, false},
    };
    for (const tune& t : tunes) out.push_back(render(t));
}
