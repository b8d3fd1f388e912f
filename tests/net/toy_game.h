#pragma once
// A small deterministic game for the session tests: a few integers stepped
// by both players' pads, saved, loaded and checksummed through the
// callbacks a real game gives a session.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "net/game_callbacks.h"

struct toy_state {
    int32_t frame;
    int32_t x[2];
    int32_t y[2];
    uint32_t random;
    int32_t score;
};

struct toy_game {
    toy_state state{};
    toy_state slots[NET_STATE_SLOTS]{};
    int drift_from = -1;       // from this frame on, this side's game plays differently
    long played = 0;           // frames played for the first time
    long played_again = 0;     // frames played with resimulating set
    std::vector<uint64_t> sum_at;  // the checksum each frame's state was last saved with
    bool leaky = false;        // keeps a counter outside the saved state (a sync test must catch it)
    int32_t unsaved = 0;
};

inline uint64_t toy_checksum(const toy_state& s) {
    // FNV-1a over the fields.
    uint64_t h = 1469598103934665603ULL;
    auto mix = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 1099511628211ULL;
        }
    };
    mix(static_cast<uint32_t>(s.frame));
    for (int p = 0; p < 2; ++p) {
        mix(static_cast<uint32_t>(s.x[p]));
        mix(static_cast<uint32_t>(s.y[p]));
    }
    mix(s.random);
    mix(static_cast<uint32_t>(s.score));
    return h;
}

inline uint64_t toy_save(void* context, int slot, int frame) {
    auto* g = static_cast<toy_game*>(context);
    g->slots[slot] = g->state;
    uint64_t sum = toy_checksum(g->state);
    if (frame >= 0) {
        if (static_cast<size_t>(frame) >= g->sum_at.size()) g->sum_at.resize(frame + 1, 0);
        g->sum_at[frame] = sum;
    }
    return sum;
}

inline void toy_load(void* context, int slot, int) {
    auto* g = static_cast<toy_game*>(context);
    g->state = g->slots[slot];
}

inline void toy_advance(void* context, const uint16_t pads[2], bool resimulating) {
    auto* g = static_cast<toy_game*>(context);
    toy_state& s = g->state;
    for (int p = 0; p < 2; ++p) {
        if (pads[p] & 0x8000) --s.x[p];
        if (pads[p] & 0x2000) ++s.x[p];
        if (pads[p] & 0x1000) --s.y[p];
        if (pads[p] & 0x4000) ++s.y[p];
        if (pads[p] & 0x0080) s.score += s.x[p] - s.x[1 - p];
    }
    s.random = s.random * 1103515245u + 12345u + pads[0] * 3u + pads[1];
    if (g->drift_from >= 0 && s.frame >= g->drift_from) s.score += 1;
    if (g->leaky) {
        ++g->unsaved;
        if (g->unsaved % 50 == 0) s.score += 1;
    }
    ++s.frame;
    if (resimulating)
        ++g->played_again;
    else
        ++g->played;
}

inline void toy_describe(void* context, int first_slot, int second_slot, std::string* out) {
    auto* g = static_cast<toy_game*>(context);
    const toy_state& a = g->slots[first_slot];
    const toy_state& b = g->slots[second_slot];
    if (a.score != b.score) *out = "score: " + std::to_string(a.score) + " vs " + std::to_string(b.score);
    else if (a.random != b.random) *out = "random: " + std::to_string(a.random) + " vs " + std::to_string(b.random);
}

inline net_game_callbacks toy_callbacks(toy_game* game) {
    return {game, toy_save, toy_load, toy_advance, toy_describe};
}

// A player's pad on a frame: a direction or an attack held for stretches of
// twelve frames, different for each side and seed, the same every run.
inline uint16_t toy_pad(int side, int frame, uint32_t seed = 1) {
    static const uint16_t moves[] = {0, 0x8000, 0x2000, 0x1000, 0x4000, 0x2080, 0x0080, 0x9000};
    uint32_t stretch = static_cast<uint32_t>(frame) / 12u;
    uint32_t h = (stretch + 1) * 2654435761u ^ (static_cast<uint32_t>(side) + 1) * 40503u ^ seed * 97u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return moves[h % 8];
}
