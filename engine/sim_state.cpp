// The game state's save, restore, checksum and difference. Save and restore
// are plain copies; the checksum and the difference walk the same list of
// parts and fields, each turned into a number that means the same on every
// machine (see canon below).
#include "engine/sim_state.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/game_clock.h"
#include "core/timer.h"
#include "data/model.h"
#include "engine/behaviours.h"
#include "input/control.h"
#include "sound/random.h"

// Copies the whole live game state into out: the entity pool byte for byte, its bookkeeping, the
// player slots, the level-play state, and the clocks, controls, random state and drawing carry the
// rules read. entity_self is stored as a pool index, -1 when no entity is running, because a
// pointer only means something for the live pool.
void sim_state_save(sim_snapshot* out) {
    // A raw byte copy: pointer fields inside the records (model, animation, link) keep the
    // addresses they hold in the live pool, which is why pool_index_of maps live-pool addresses
    // when it reads a copy.
    std::memcpy(out->pool, entity_pool, sizeof entity_pool);
    out->books = entity_pool_books();
    out->self_index = entity_self ? static_cast<int32_t>(entity_self - entity_pool) : -1;
    std::memcpy(out->slots, player_slots, sizeof player_slots);
    out->level = level_play;
    out->game_time = game_time;
    out->all_newkeys = all_newkeys;
    // Only keys and newkeys of each player's control go into the snapshot.
    for (int p = 0; p < PLAYER_COUNT; ++p) {
        out->control_keys[p] = player_controls[p].keys;
        out->control_newkeys[p] = player_controls[p].newkeys;
    }
    out->timer_start = timer_start_point();
    out->attack_counter = attack_counter_state();
    out->hit_point = hit_point;
    out->random = game_random_state();
    out->drawing = level_draw_state_now();
}

// Puts a snapshot back into the same places sim_state_save read from, each subsystem through the
// setter that mirrors the getter save used, so a save followed by a load leaves the rules seeing
// the same state.
void sim_state_load(const sim_snapshot& in) {
    std::memcpy(entity_pool, in.pool, sizeof entity_pool);
    entity_pool_books() = in.books;
    // Any index outside 0..ENTITY_POOL_CAPACITY-1, including the -1 save writes when no entity was
    // running, restores entity_self as nullptr.
    entity_self = in.self_index >= 0 && in.self_index < ENTITY_POOL_CAPACITY ? &entity_pool[in.self_index] : nullptr;
    std::memcpy(player_slots, in.slots, sizeof player_slots);
    level_play = in.level;
    game_time = in.game_time;
    all_newkeys = in.all_newkeys;
    for (int p = 0; p < PLAYER_COUNT; ++p) {
        player_controls[p].keys = in.control_keys[p];
        player_controls[p].newkeys = in.control_newkeys[p];
    }
    timer_set_start_point(in.timer_start);
    attack_counter_set_state(in.attack_counter);
    hit_point = in.hit_point;
    game_random_set_state(in.random);
    level_draw_set_state(in.drawing);
}

namespace {

// How a field's bytes are read.
enum field_kind {
    // The four number kinds are read as raw bytes at the offset; the pointer kinds are turned into
    // names, slots, behaviour numbers or indices, so two runs whose data sits at different
    // addresses still agree.
    FIELD_I32,
    FIELD_U32,
    FIELD_U16,
    FIELD_F32,
    FIELD_TEXT,    // a NUL-terminated name
    FIELD_MODEL,   // model_def*: the model's name
    FIELD_ANIM,    // anim_def* of the owner's model: its slot
    FIELD_THINK,   // entity_think_fn: its behaviour number
    FIELD_DAMAGE,  // entity_damage_fn: its number
    FIELD_FAMILY,  // const fighter_states*: its number
    FIELD_REMAP,   // const uint8_t* of the owner's model: its colour map index
    FIELD_ENTITY,  // game_entity*: its pool index
};

// One listed field: the name the difference prints, its byte offset from the record passed as
// base, and how its bytes are read.
struct field_desc {
    const char* name;
    std::size_t offset;
    field_kind kind;
};

// The checksum and the difference read the state through these lists: a
// field a struct gains must be listed here too, and the sizes below changed
// with it (they stop the build until it is; the sizes are those of a 64-bit
// build, the one the tests run).
constexpr bool BUILD_64 = sizeof(void*) == 8;
// On a build whose pointers are not 8 bytes these checks pass whatever the sizes, so only a 64-bit
// build catches a struct that grew without its list.
static_assert(!BUILD_64 || sizeof(game_entity) == 280, "game_entity changed: list its new field in ENTITY_FIELDS");
static_assert(!BUILD_64 || sizeof(player_slot) == 64, "player_slot changed: list its new field in SLOT_FIELDS");
static_assert(!BUILD_64 || sizeof(level_play_state) == 88, "level_play_state changed: list its new field in LEVEL_FIELDS");
static_assert(!BUILD_64 || sizeof(level_draw_carry) == 20, "level_draw_carry changed: list its new field in CLOCK_FIELDS");

// Stringizes the member, so ENTITY_FIELD(x, FIELD_F32) becomes {"x", offsetof(game_entity, x),
// FIELD_F32} and the difference reports the field as it is spelled.
#define ENTITY_FIELD(f, kind) {#f, offsetof(game_entity, f), kind}
// This order is the order the checksum mixes fields in and the order in which the difference finds
// the first mismatch; reordering entries changes every checksum.
const field_desc ENTITY_FIELDS[] = {
    ENTITY_FIELD(exists, FIELD_I32),          ENTITY_FIELD(health, FIELD_I32),
    ENTITY_FIELD(shown_health, FIELD_I32),    ENTITY_FIELD(max_health, FIELD_I32),
    ENTITY_FIELD(type, FIELD_I32),            ENTITY_FIELD(player, FIELD_I32),
    ENTITY_FIELD(name, FIELD_TEXT),           ENTITY_FIELD(drop_item, FIELD_TEXT),
    ENTITY_FIELD(drop_2p, FIELD_I32),         ENTITY_FIELD(x, FIELD_F32),
    ENTITY_FIELD(z, FIELD_F32),               ENTITY_FIELD(altitude, FIELD_F32),
    ENTITY_FIELD(x_speed, FIELD_F32),         ENTITY_FIELD(z_speed, FIELD_F32),
    ENTITY_FIELD(base, FIELD_F32),            ENTITY_FIELD(toss_speed, FIELD_F32),
    ENTITY_FIELD(next_fall_tick, FIELD_U32),  ENTITY_FIELD(facing, FIELD_I32),
    ENTITY_FIELD(boss, FIELD_I32),            ENTITY_FIELD(no_grab, FIELD_I32),
    ENTITY_FIELD(state_timer, FIELD_U32),     ENTITY_FIELD(combo_until, FIELD_U32),
    ENTITY_FIELD(combo_count, FIELD_I32),     ENTITY_FIELD(tap_until, FIELD_U32),
    ENTITY_FIELD(tap_key, FIELD_I32),         ENTITY_FIELD(tap_count, FIELD_I32),
    ENTITY_FIELD(release_at, FIELD_U32),      ENTITY_FIELD(jumping, FIELD_I32),
    ENTITY_FIELD(attacking, FIELD_I32),       ENTITY_FIELD(getting, FIELD_I32),
    ENTITY_FIELD(projectile, FIELD_I32),      ENTITY_FIELD(landing_damage, FIELD_I32),
    ENTITY_FIELD(model, FIELD_MODEL),         ENTITY_FIELD(anim, FIELD_ANIM),
    ENTITY_FIELD(frame, FIELD_I32),           ENTITY_FIELD(frame_seen, FIELD_I32),
    ENTITY_FIELD(next_frame_tick, FIELD_U32), ENTITY_FIELD(sprite, FIELD_I32),
    ENTITY_FIELD(anim_step, FIELD_I32),       ENTITY_FIELD(remove_at_end, FIELD_I32),
    ENTITY_FIELD(think, FIELD_THINK),         ENTITY_FIELD(next_think_tick, FIELD_U32),
    ENTITY_FIELD(take_damage, FIELD_DAMAGE),  ENTITY_FIELD(attack_id, FIELD_U32),
    ENTITY_FIELD(hit_by, FIELD_U32),          ENTITY_FIELD(remove_on_hit, FIELD_I32),
    ENTITY_FIELD(invincible_until, FIELD_U32), ENTITY_FIELD(blink, FIELD_I32),
    ENTITY_FIELD(translucent, FIELD_I32),     ENTITY_FIELD(remap, FIELD_REMAP),
    ENTITY_FIELD(link, FIELD_ENTITY),         ENTITY_FIELD(states, FIELD_FAMILY),
};
#undef ENTITY_FIELD

#define SLOT_FIELD(f, kind) {#f, offsetof(player_slot, f), kind}
// Here remap is read as a plain integer, unlike the entity's remap, which is a colour map pointer.
const field_desc SLOT_FIELDS[] = {
    SLOT_FIELD(model, FIELD_MODEL),    SLOT_FIELD(remap, FIELD_I32),     SLOT_FIELD(score, FIELD_U32),
    SLOT_FIELD(lives, FIELD_I32),      SLOT_FIELD(entity, FIELD_ENTITY), SLOT_FIELD(opponent, FIELD_ENTITY),
    SLOT_FIELD(keys, FIELD_U32),       SLOT_FIELD(newkeys, FIELD_U32),   SLOT_FIELD(presses, FIELD_U32),
    SLOT_FIELD(carried_health, FIELD_I32), SLOT_FIELD(joining, FIELD_I32),
};
#undef SLOT_FIELD

#define LEVEL_FIELD(f, kind) {#f, offsetof(level_play_state, f), kind}
const field_desc LEVEL_FIELDS[] = {
    LEVEL_FIELD(scroll_x, FIELD_F32),          LEVEL_FIELD(scroll_pos, FIELD_I32),
    LEVEL_FIELD(scroll_y, FIELD_F32),          LEVEL_FIELD(level_time, FIELD_I32),
    LEVEL_FIELD(level_complete, FIELD_I32),    LEVEL_FIELD(level_over, FIELD_I32),
    LEVEL_FIELD(time_over_shown, FIELD_I32),   LEVEL_FIELD(game_paused, FIELD_I32),
    LEVEL_FIELD(pause_choice, FIELD_I32),      LEVEL_FIELD(spawn_index, FIELD_I32),
    LEVEL_FIELD(spawn_waiting, FIELD_I32),     LEVEL_FIELD(spawn_group_min, FIELD_I32),
    LEVEL_FIELD(spawn_group_max, FIELD_I32),   LEVEL_FIELD(go_arrow_until, FIELD_U32),
    LEVEL_FIELD(quake, FIELD_I32),             LEVEL_FIELD(quake_next_tick, FIELD_U32),
    LEVEL_FIELD(level_update_tick, FIELD_U32), LEVEL_FIELD(neon_next_tick, FIELD_U32),
    LEVEL_FIELD(missiles, FIELD_I32),          LEVEL_FIELD(missiles_unseen, FIELD_I32),
    LEVEL_FIELD(credits, FIELD_I32),           LEVEL_FIELD(free_play, FIELD_I32),
};
#undef LEVEL_FIELD

#define SNAPSHOT_FIELD(f, kind) {#f, offsetof(sim_snapshot, f), kind}
// Fields of the snapshot itself, so base is the whole sim_snapshot; array elements and members of
// nested structs are spelled out with their offsets added by hand.
const field_desc CLOCK_FIELDS[] = {
    SNAPSHOT_FIELD(self_index, FIELD_I32),
    SNAPSHOT_FIELD(game_time, FIELD_U32),
    SNAPSHOT_FIELD(all_newkeys, FIELD_U32),
    {"control_keys[0]", offsetof(sim_snapshot, control_keys), FIELD_U32},
    {"control_keys[1]", offsetof(sim_snapshot, control_keys) + 4, FIELD_U32},
    {"control_newkeys[0]", offsetof(sim_snapshot, control_newkeys), FIELD_U32},
    {"control_newkeys[1]", offsetof(sim_snapshot, control_newkeys) + 4, FIELD_U32},
    SNAPSHOT_FIELD(timer_start, FIELD_U16),
    SNAPSHOT_FIELD(attack_counter, FIELD_U32),
    {"hit_point.x", offsetof(sim_snapshot, hit_point) + offsetof(hit_point_xyz, x), FIELD_F32},
    {"hit_point.z", offsetof(sim_snapshot, hit_point) + offsetof(hit_point_xyz, z), FIELD_F32},
    {"hit_point.altitude", offsetof(sim_snapshot, hit_point) + offsetof(hit_point_xyz, altitude), FIELD_F32},
    SNAPSHOT_FIELD(random, FIELD_U32),
    {"play_y", offsetof(sim_snapshot, drawing) + offsetof(level_draw_carry, play_y), FIELD_I32},
    {"entity_play_y", offsetof(sim_snapshot, drawing) + offsetof(level_draw_carry, entity_play_y), FIELD_I32},
    {"neon_phase", offsetof(sim_snapshot, drawing) + offsetof(level_draw_carry, neon_phase), FIELD_I32},
};
#undef SNAPSHOT_FIELD

// Reads a T from base plus offset through memcpy, so a field at any offset is read without
// alignment or aliasing trouble.
template <class T>
T read_at(const void* base, std::size_t offset) {
    T v;
    std::memcpy(&v, static_cast<const unsigned char*>(base) + offset, sizeof v);
    return v;
}

// Mixes each byte (xor, then multiply) until a NUL or max bytes, whichever comes first; bytes
// after the terminator never count, so leftover text in a reused name buffer does not change the
// hash.
uint64_t text_hash(const char* s, std::size_t max) {
    uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < max && s[i]; ++i) h = (h ^ static_cast<unsigned char>(s[i])) * 1099511628211ull;
    return h;
}

// The index e points at within pool: -1 for nullptr, -2 for an address in neither pool.
int pool_index_of(const game_entity* e, const game_entity* pool) {
    if (!e) return -1;
    if (e < pool || e >= pool + ENTITY_POOL_CAPACITY) {
        // A pointer into the live pool stands for the same index in a copy.
        if (e >= entity_pool && e < entity_pool + ENTITY_POOL_CAPACITY) return static_cast<int>(e - entity_pool);
        return -2;
    }
    return static_cast<int>(e - pool);
}

// The field's value as a number that means the same on every machine.
// owner is the record the field belongs to (for animations and colour maps,
// which are read against its model); pool is the snapshot's pool.
uint64_t canon(const void* base, const field_desc& f, const game_entity* owner, const game_entity* pool) {
    switch (f.kind) {
    // Widened without sign extension: -1 becomes 4294967295, so every value of this kind stays
    // within 32 bits.
    case FIELD_I32: return static_cast<uint32_t>(read_at<int32_t>(base, f.offset));
    case FIELD_U32: return read_at<uint32_t>(base, f.offset);
    case FIELD_U16: return read_at<uint16_t>(base, f.offset);
    // Compared by bit pattern, not by value: 1.0f gives 0x3F800000, and 0.0f and -0.0f count as
    // different.
    case FIELD_F32: return read_at<uint32_t>(base, f.offset);  // the float's bits
    case FIELD_TEXT: return text_hash(static_cast<const char*>(base) + f.offset, ENTITY_NAME_SIZE);
    case FIELD_MODEL: {
        const model_def* m = read_at<const model_def*>(base, f.offset);
        // A model counts by the hash of its name, so the same model loaded at another address
        // gives the same number; no model gives 0.
        return m ? text_hash(m->name, MODEL_NAME_SIZE) : 0;
    }
    case FIELD_ANIM: {
        // The animation's slot in the owner's model plus 1: slot 0 gives 1, nullptr gives 0, and
        // an animation that is none of the model's slots, or an owner without a model, gives
        // UINT64_MAX.
        const anim_def* a = read_at<const anim_def*>(base, f.offset);
        if (!a) return 0;
        if (owner && owner->model)
            for (int i = 0; i < MODEL_ANIM_COUNT; ++i)
                if (owner->model->anim[i] == a) return static_cast<uint64_t>(i + 1);
        return UINT64_MAX;
    }
    // Functions become their behaviour numbers, so the value does not depend on where the code was
    // loaded.
    case FIELD_THINK: return static_cast<uint64_t>(behaviour_think_number(read_at<entity_think_fn>(base, f.offset)));
    case FIELD_DAMAGE: return static_cast<uint64_t>(behaviour_damage_number(read_at<entity_damage_fn>(base, f.offset)));
    case FIELD_FAMILY:
        return static_cast<uint64_t>(behaviour_family_number(read_at<const fighter_states*>(base, f.offset)));
    case FIELD_REMAP: {
        // Same scheme as animations: colour map index plus 1, 0 for none, UINT64_MAX when it is
        // not one of the owner model's maps.
        const uint8_t* r = read_at<const uint8_t*>(base, f.offset);
        if (!r) return 0;
        if (owner && owner->model)
            for (int i = 0; i < MODEL_REMAP_COUNT; ++i)
                if (owner->model->remap[i] == r) return static_cast<uint64_t>(i + 1);
        return UINT64_MAX;
    }
    case FIELD_ENTITY:
        // The int index is sign-extended: nullptr's -1 gives UINT64_MAX and -2 gives UINT64_MAX -
        // 1.
        return static_cast<uint64_t>(static_cast<int64_t>(pool_index_of(read_at<const game_entity*>(base, f.offset), pool)));
    }
    // Reached only for a kind the switch does not list.
    return 0;
}

// The field's value as a person reads it.
std::string shown(const void* base, const field_desc& f, const game_entity* owner, const game_entity* pool) {
    // snprintf cuts any text longer than this buffer.
    char text[96];
    switch (f.kind) {
    case FIELD_I32: std::snprintf(text, sizeof text, "%d", read_at<int32_t>(base, f.offset)); break;
    case FIELD_U32: std::snprintf(text, sizeof text, "%u", read_at<uint32_t>(base, f.offset)); break;
    case FIELD_U16: std::snprintf(text, sizeof text, "%u", read_at<uint16_t>(base, f.offset)); break;
    // Nine significant digits are enough that two floats with different bits print as different
    // text.
    case FIELD_F32: std::snprintf(text, sizeof text, "%.9g", static_cast<double>(read_at<float>(base, f.offset))); break;
    case FIELD_TEXT:
        // Prints at most ENTITY_NAME_SIZE - 1 characters in quotes, so an unterminated name is not
        // read past its buffer.
        std::snprintf(text, sizeof text, "'%.*s'", ENTITY_NAME_SIZE - 1, static_cast<const char*>(base) + f.offset);
        break;
    case FIELD_MODEL: {
        const model_def* m = read_at<const model_def*>(base, f.offset);
        std::snprintf(text, sizeof text, "%s", m ? m->name : "none");
        break;
    }
    case FIELD_THINK: {
        const behaviour_think* b = behaviour_of(read_at<entity_think_fn>(base, f.offset));
        // A think that behaviour_of does not know shows as "?", a null one as "none".
        const bool none = !read_at<entity_think_fn>(base, f.offset);
        std::snprintf(text, sizeof text, "%s", b ? b->name : none ? "none" : "?");
        break;
    }
    case FIELD_DAMAGE:
        std::snprintf(text, sizeof text, "%s", behaviour_damage_name(read_at<entity_damage_fn>(base, f.offset)));
        break;
    case FIELD_FAMILY:
        std::snprintf(text, sizeof text, "%s", behaviour_family_name(read_at<const fighter_states*>(base, f.offset)));
        break;
    case FIELD_ANIM:
    case FIELD_REMAP:
    case FIELD_ENTITY: {
        // These reuse canon's number read back as signed: for an entity, -1 shows "none" and index
        // 5 shows "entity 5"; for an animation or colour map, 0 shows "none", UINT64_MAX (read as
        // -1) shows "?", and 4 shows slot 3.
        const int64_t v = static_cast<int64_t>(canon(base, f, owner, pool));
        if (f.kind == FIELD_ENTITY) std::snprintf(text, sizeof text, v < 0 ? "none" : "entity %lld", static_cast<long long>(v));
        else std::snprintf(text, sizeof text, v == 0 ? "none" : v < 0 ? "?" : "%lld", static_cast<long long>(v - 1));
        break;
    }
    }
    return text;
}

// The parts of the state, as the difference names them.
enum part_kind { PART_ENTITY, PART_SERIAL, PART_POOL, PART_PLAYER, PART_LEVEL, PART_CLOCKS, PART_NEON };

// Names a part for the difference's message; entity labels carry the record's name, so two states
// whose records at one index have different names get different labels.
std::string part_label(part_kind kind, int index, const sim_snapshot& s) {
    char label[64];
    switch (kind) {
    case PART_ENTITY:
        std::snprintf(label, sizeof label, "entity %d (%.*s)", index, ENTITY_NAME_SIZE - 1, s.pool[index].name);
        break;
    case PART_SERIAL: std::snprintf(label, sizeof label, "entity %d serial", index); break;
    case PART_POOL: return "pool";
    case PART_PLAYER: std::snprintf(label, sizeof label, "player %d", index + 1); break;
    case PART_LEVEL: return "level";
    case PART_CLOCKS: return "clocks";
    case PART_NEON: std::snprintf(label, sizeof label, "neon colour %d", index); break;
    }
    return label;
}

// Walks every part of the state in a fixed order: visit(kind, index, base,
// fields, count, owner). Free pool records are left out.
template <class Visit>
void walk(const sim_snapshot& s, Visit&& visit) {
    // Each of these one-field lists reads a lone value at offset 0 of the address visit is given.
    static const field_desc serial = {"serial", 0, FIELD_U32};
    static const field_desc next_serial = {"next_serial", 0, FIELD_U32};
    static const field_desc neon_entry = {"map", 0, FIELD_U32};
    for (int i = 0; i < ENTITY_POOL_CAPACITY; ++i) {
        const game_entity& e = s.pool[i];
        // Free records are skipped, so whatever a freed record still holds never reaches the
        // checksum or the difference; each live record's serial follows straight after it.
        if (!e.exists) continue;
        visit(PART_ENTITY, i, &e, ENTITY_FIELDS, sizeof ENTITY_FIELDS / sizeof ENTITY_FIELDS[0], &e);
        visit(PART_SERIAL, i, &s.books.serial[i], &serial, 1, nullptr);
    }
    visit(PART_POOL, -1, &s.books.next_serial, &next_serial, 1, nullptr);
    for (int p = 0; p < PLAYER_COUNT; ++p)
        visit(PART_PLAYER, p, &s.slots[p], SLOT_FIELDS, sizeof SLOT_FIELDS / sizeof SLOT_FIELDS[0], nullptr);
    visit(PART_LEVEL, -1, &s.level, LEVEL_FIELDS, sizeof LEVEL_FIELDS / sizeof LEVEL_FIELDS[0], nullptr);
    visit(PART_CLOCKS, -1, &s, CLOCK_FIELDS, sizeof CLOCK_FIELDS / sizeof CLOCK_FIELDS[0], nullptr);
    for (int i = 0; i < LEVEL_NEON_COLOURS; ++i) {
        // Copied into a local whose address visit gets; the visitor reads it before the loop moves
        // on.
        const uint32_t v = s.drawing.neon_map[i];
        visit(PART_NEON, i, &v, &neon_entry, 1, nullptr);
    }
}

}  // namespace

// Hashes every value walk visits, in walk's order, into 64 bits, so two snapshots holding the same
// listed state give the same number whichever process or machine made them.
uint64_t sim_state_checksum(const sim_snapshot& state) {
    // One multiply a value, its high bits folded down: integers only, so
    // every machine sums alike.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h = (h ^ v) * 0x100000001b3ull;
        // Folds the high bits down so they also affect the low bits the next multiply works on.
        h ^= h >> 29;
    };
    walk(state, [&](part_kind kind, int index, const void* base, const field_desc* fields, std::size_t count,
                    const game_entity* owner) {
        // Each part's kind and index go in before its fields: PART_LEVEL with index -1 mixes 4 <<
        // 32 | 0xFFFFFFFF, so the same values under another part or entity index hash differently.
        mix(static_cast<uint64_t>(kind) << 32 | static_cast<uint32_t>(index));
        // The snapshot's own pool is the one FIELD_ENTITY pointers are resolved against.
        for (std::size_t f = 0; f < count; ++f) mix(canon(base, fields[f], owner, state.pool));
    });
    return h;
}

namespace {

// One visited field: its part's label, its name, canon's number (what is compared) and shown's
// text (what is printed).
struct walked_field {
    std::string part;
    const char* field;
    uint64_t value;
    std::string text;
};

// Flattens a snapshot into walk's order, one entry per listed field of every part.
std::vector<walked_field> walk_all(const sim_snapshot& s) {
    std::vector<walked_field> out;
    walk(s, [&](part_kind kind, int index, const void* base, const field_desc* fields, std::size_t count,
                const game_entity* owner) {
        const std::string part = part_label(kind, index, s);
        for (std::size_t f = 0; f < count; ++f)
            out.push_back({part, fields[f].name, canon(base, fields[f], owner, s.pool),
                           shown(base, fields[f], owner, s.pool)});
    });
    return out;
}

}  // namespace

// Writes into out the first place, in walk order, where a and b differ and returns true; returns
// false with out empty when everything matches. It compares canon's numbers, the same ones the
// checksum mixes.
bool sim_state_difference(const sim_snapshot& a, const sim_snapshot& b, char* out, std::size_t size) {
    // With size 0 out is never written, here or by the snprintf calls below.
    if (size > 0) out[0] = '\0';
    const std::vector<walked_field> fa = walk_all(a), fb = walk_all(b);
    const std::size_t n = fa.size() < fb.size() ? fa.size() : fb.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Once one state has a live record the other lacks, every later position is shifted, so a
        // label mismatch ends the comparison here: record 3 live only in a puts "entity 3 (...)"
        // in a against whatever part b holds at that position.
        if (fa[i].part != fb[i].part) {
            std::snprintf(out, size, "%s exists in one state and not in the other (%s)", fa[i].part.c_str(),
                          fb[i].part.c_str());
            return true;
        }
        if (fa[i].value != fb[i].value) {
            std::snprintf(out, size, "%s %s: %s vs %s", fa[i].part.c_str(), fa[i].field, fa[i].text.c_str(),
                          fb[i].text.c_str());
            return true;
        }
    }
    // Every shared position matched but one list runs longer: the first extra entry's part is
    // named.
    if (fa.size() != fb.size()) {
        const walked_field& extra = fa.size() > fb.size() ? fa[n] : fb[n];
        std::snprintf(out, size, "%s exists in one state and not in the other", extra.part.c_str());
        return true;
    }
    return false;
}
