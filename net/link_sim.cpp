/*
 * Sits between a session and the channel below it and degrades the traffic. Seeded random chances
 * delay, lose, duplicate or hold back each send, and queue it with a due time. Every send and poll
 * first releases whatever has fallen due, earliest first, to the channel below. link_sim_parse
 * reads comma-separated key=value text; link_sim_start checks the result and resets the queue,
 * random state and counters. A lost reliable datagram is delayed rather than dropped, and reliable
 * datagrams keep their send order.
 */
#include "net/link_sim.h"

#include <cstdlib>
#include <cstring>

namespace {

// Extra time a datagram picked for reordering is held back: enough to let
// the next one or two of a frame's worth of sends pass it.
constexpr int REORDER_HOLD_MS = 25;

// One key of the configuration text.
struct config_key {
    const char* name;
    // A pointer to member, so parsing and link_sim_start read and write each setting through the
    // one table.
    int link_sim_config::*field;
    int max;
};

const config_key CONFIG_KEYS[] = {
    {"latency", &link_sim_config::latency_ms, LINK_SIM_LATENCY_MAX},
    {"jitter", &link_sim_config::jitter_ms, LINK_SIM_JITTER_MAX},
    {"loss", &link_sim_config::loss_percent, LINK_SIM_PERCENT_MAX},
    {"dup", &link_sim_config::duplicate_percent, LINK_SIM_PERCENT_MAX},
    {"reorder", &link_sim_config::reorder_percent, LINK_SIM_PERCENT_MAX},
};

// splitmix64: small, and the same sequence on every build.
uint64_t next_random(link_sim* sim) {
    // The state steps by a fixed amount on each call, so the seed alone fixes every later draw.
    uint64_t z = (sim->random += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// A whole number from 0 to n - 1.
int below_n(link_sim* sim, int n) { return n <= 0 ? 0 : static_cast<int>(next_random(sim) % static_cast<uint64_t>(n)); }

// A zero percent draws nothing, so a disabled setting leaves the other settings' draws unchanged.
bool chance(link_sim* sim, int percent) { return percent > 0 && below_n(sim, 100) < percent; }

// One trip's delay: the latency moved by up to the jitter either way.
uint64_t trip_ms(link_sim* sim) {
    int jitter = sim->config.jitter_ms;
    // With latency 50 and jitter 10, the draw is 0..20 minus 10, a delay of 40..60 ms. A latency
    // below the jitter can go negative, and that is clamped to 0.
    int delay = sim->config.latency_ms + (jitter > 0 ? below_n(sim, 2 * jitter + 1) - jitter : 0);
    return delay < 0 ? 0 : static_cast<uint64_t>(delay);
}

bool queue_one(link_sim* sim, const uint8_t* data, int size, bool reliable, uint64_t due) {
    if (sim->count == LINK_SIM_QUEUE_MAX) return false;
    link_sim_datagram& item = sim->queue[sim->count++];
    item.due_ms = due;
    item.order = sim->next_order++;
    item.reliable = reliable;
    item.size = size;
    std::memcpy(item.data, data, static_cast<size_t>(size));
    return true;
}

bool sim_send(void* self, const uint8_t* data, int size, bool reliable) {
    auto* sim = static_cast<link_sim*>(self);
    if (size < 1 || size > NET_DATAGRAM_MAX) return false;
    // Releasing what is already due frees queue room first and sends older datagrams ahead of this
    // one.
    link_sim_release(sim);
    uint64_t now = net_now(sim->clock);
    const link_sim_config& c = sim->config;
    ++sim->counts.sent;
    if (reliable) {
        uint64_t due = now + trip_ms(sim);
        // A lost reliable datagram is sent again after a round trip.
        if (chance(sim, c.loss_percent)) {
            ++sim->counts.lost;
            // A loss costs one extra worst-case round trip: latency 50 with jitter 10 adds 120 ms.
            due += 2 * static_cast<uint64_t>(c.latency_ms + c.jitter_ms);
        }
        // No reliable datagram falls due before an earlier one; on equal due times, the order
        // counter keeps send order.
        if (due < sim->last_reliable_due) due = sim->last_reliable_due;
        if (!queue_one(sim, data, size, true, due)) return false;
        sim->last_reliable_due = due;
        return true;
    }
    if (chance(sim, c.loss_percent)) {
        ++sim->counts.lost;
        return true;
    }
    uint64_t due = now + trip_ms(sim);
    if (chance(sim, c.reorder_percent)) {
        ++sim->counts.reordered;
        due += REORDER_HOLD_MS + static_cast<uint64_t>(c.jitter_ms);
    }
    if (!queue_one(sim, data, size, false, due)) return false;
    if (chance(sim, c.duplicate_percent)) {
        ++sim->counts.duplicated;
        // The copy draws its own trip, so it can arrive before the original; a full queue drops
        // the copy silently.
        queue_one(sim, data, size, false, now + trip_ms(sim));
    }
    return true;
}

bool sim_poll(void* self, net_event* event) {
    auto* sim = static_cast<link_sim*>(self);
    link_sim_release(sim);
    return sim->below.poll(sim->below.self, event);
}

}  // namespace

bool link_sim_parse(const char* text, link_sim_config* out, std::string* error) {
    link_sim_config config;
    bool seen[6] = {};
    const char* at = text;
    while (*at) {
        const char* end = std::strchr(at, ',');
        if (!end) end = at + std::strlen(at);
        std::string word(at, end);
        // An empty piece, as in 'loss=5,,dup=1', becomes an empty key and fails as unknown.
        at = *end ? end + 1 : end;
        std::size_t eq = word.find('=');
        std::string key = word.substr(0, eq);
        std::string value = eq == std::string::npos ? "" : word.substr(eq + 1);
        char* stop = nullptr;
        long number = value.empty() ? -1 : std::strtol(value.c_str(), &stop, 10);
        // The value must parse to its end and carry no sign, so '5ms', '-5' and '+5' are refused.
        // A word without '=' has an empty value and is refused too.
        bool is_number = !value.empty() && *stop == '\0' && value[0] != '-' && value[0] != '+';
        int index = -1;
        for (int i = 0; i < 5; ++i)
            if (key == CONFIG_KEYS[i].name) index = i;
        if (key == "seed") index = 5;
        if (index < 0) {
            *error = "unknown link setting '" + word + "' (latency, jitter, loss, dup, reorder, seed)";
            return false;
        }
        if (seen[index]) {
            *error = "link setting '" + key + "' given twice";
            return false;
        }
        seen[index] = true;
        if (index == 5) {
            // The seed has no table entry, so it is bounded by the 32-bit range instead of a table
            // max.
            if (!is_number || number > 0xFFFFFFFFL) {
                *error = "link setting '" + word + "': the seed is a whole number from 0 to 4294967295";
                return false;
            }
            config.seed = static_cast<uint32_t>(number);
            continue;
        }
        const config_key& k = CONFIG_KEYS[index];
        if (!is_number || number > k.max) {
            *error = "link setting '" + word + "': " + k.name + " is a whole number from 0 to " + std::to_string(k.max);
            return false;
        }
        config.*k.field = static_cast<int>(number);
    }
    *out = config;
    return true;
}

bool link_sim_start(link_sim* sim, const link_sim_config& config, net_channel below, net_clock clock,
                    std::string* error) {
    // Configurations built in code get the same bounds as parsed ones; the seed needs no check.
    for (const config_key& k : CONFIG_KEYS) {
        int value = config.*k.field;
        if (value < 0 || value > k.max) {
            *error = std::string("link ") + k.name + " " + std::to_string(value) + " outside 0 to " + std::to_string(k.max);
            return false;
        }
    }
    sim->config = config;
    sim->below = below;
    sim->clock = clock;
    sim->random = config.seed;
    sim->next_order = 0;
    sim->last_reliable_due = 0;
    sim->count = 0;
    sim->counts = {};
    return true;
}

net_channel link_sim_channel(link_sim* sim) { return {sim_poll, sim_send, sim}; }

int link_sim_release(link_sim* sim) {
    uint64_t now = net_now(sim->clock);
    int released = 0;
    for (;;) {
        // The earliest due datagram, first sent among equals.
        int pick = -1;
        for (int i = 0; i < sim->count; ++i) {
            const link_sim_datagram& d = sim->queue[i];
            if (d.due_ms > now) continue;
            if (pick < 0 || d.due_ms < sim->queue[pick].due_ms ||
                (d.due_ms == sim->queue[pick].due_ms && d.order < sim->queue[pick].order))
                pick = i;
        }
        if (pick < 0) return released;
        link_sim_datagram& d = sim->queue[pick];
        // delivered counts only what the channel below accepted, while released counts every
        // datagram taken off the queue.
        if (sim->below.send(sim->below.self, d.data, d.size, d.reliable)) ++sim->counts.delivered;
        ++released;
        // The last entry fills the freed slot, so positions lose send order; that is why the pick
        // compares due time and order rather than index.
        if (pick != sim->count - 1) d = sim->queue[sim->count - 1];
        --sim->count;
    }
}
