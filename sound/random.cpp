/*
 * Advances one shared 32-bit congruential state per call, which can be reset, read and set.
 */
#include "sound/random.h"

namespace {

constexpr uint32_t RANDOM_START = 1234567890u;

struct random_state {
    uint32_t value = RANDOM_START;
};

random_state rng;

}  // namespace

int32_t game_random() {
    uint64_t t = static_cast<uint64_t>(rng.value) * 1103515245ull + 12345u;
    rng.value = static_cast<uint32_t>(t);
    // Returns bits 16..47 of the full 64-bit sum, not of the stored state.
    return static_cast<int32_t>(static_cast<uint32_t>(t >> 16));
}

void game_random_reset() { rng.value = RANDOM_START; }

uint32_t game_random_state() { return rng.value; }

void game_random_set_state(uint32_t state) { rng.value = state; }
