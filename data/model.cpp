/*
 * Reads model files into model_def records and keeps the pool of anim_def records that their
 * animations use. model_load first finds the model's path in the model cache and reads that file.
 * It then adds a zeroed model to the model table and runs the file's lines through model_file_kind
 * with a model_reader. That reader's frame_state carries delay, offset, boxes, power, drop, kind
 * and move from line to line, and each "frame" line turns them into one frame of the current
 * animation through anim_add_frame. The pool holds at most 500 records, and a reload can set them
 * aside, take them back or drop them.
 */
#include "data/model.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>

#include "core/console.h"
#include "core/exit.h"
#include "data/model_list.h"
#include "data/script.h"
#include "gfx/remap.h"
#include "gfx/sprite_table.h"
#include "pak/pack.h"
#include "sound/mixer.h"

static_assert(MODEL_REMAP_COUNT == REMAP_SLOTS, "a model holds as many colour maps as remap_from_images fills");

namespace {

// records[0] to records[count - 1] are owned here; the later slots are nullptr.
struct anim_pool_state {
    anim_def* records[ANIM_POOL_CAPACITY] = {};
    int count = 0;
};

anim_pool_state pool;
anim_pool_state pool_aside;  // the records a reload set aside
// True from anim_pool_set_aside until anim_pool_take_back or anim_pool_drop_aside.
bool pool_aside_active = false;

void free_records(anim_pool_state* records) {
    for (int i = 0; i < records->count; ++i) {
        delete records->records[i];
        records->records[i] = nullptr;
    }
    records->count = 0;
}

// Animation names by slot; slot 20 has none.
const char* const anim_names[MODEL_ANIM_COUNT] = {
    "idle",       "walk",   "jump",       "land",        "pain",  "fall",    "rise",   "attack1",
    "attack2",    "attack3", "upper",     "slide",       "jumpattack", "jumpattack2", "get", "grab",
    "grabattack", "grabattack2", "throw", "special",     nullptr, "freespecial",
};

struct type_keyword {
    const char* word;
    int32_t value;
};

// set_type assigns the matching value, so a later "type" line replaces an earlier one and never
// combines bits.
const type_keyword type_keywords[] = {
    {"none", MODEL_TYPE_NONE},   {"player", MODEL_TYPE_PLAYER},     {"enemy", MODEL_TYPE_ENEMY},
    {"item", MODEL_TYPE_ITEM},   {"obstacle", MODEL_TYPE_OBSTACLE}, {"steamer", MODEL_TYPE_STEAMER},
};

// Sums and differences of values read from a file stay inside 32 bits.
int32_t clamp32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// The values a model file sets and every following "frame" line takes.
struct frame_state {
    anim_def* anim = nullptr;  // current animation
    int frames = 0;            // frame counter of the current animation
    int32_t delay = 0;
    int32_t offset_x = 0, offset_y = 0;
    int32_t bbox[4] = {};    // x, y, w, h in picture coordinates
    int32_t attack[4] = {};  // x, y, w, h in picture coordinates
    int32_t power = 0, drop = 0, kind = 0, move = 0;
};

// One model file being read: its model, its path and the sticky values.
struct model_reader {
    model_def* model;
    const char* path;
    frame_state state;

    void start_anim(const char* name);
    void add_frame(const char* picture);
    anim_def* current_anim(const char* command);
    void set_attack(const char* line, int32_t drop, int32_t kind);
};

// After reporting, it returns nullptr, and every caller then skips the line.
anim_def* model_reader::current_anim(const char* command) {
    if (!state.anim) script_problem("Can't set %s: no animation specified in file '%s'!", command, path);
    return state.anim;
}

void model_reader::start_anim(const char* name) {
    // The pool record is taken before the name is checked, so even an invalid name uses one of the
    // 500 records. A full pool or failed allocation ends the program. If an animation name
    // repeats, the slot points at the new record and the earlier one stays in the pool.
    anim_def* anim = anim_alloc();
    if (!anim) Shutdown("Not enough memory for animations!");
    int slot = -1;
    for (int i = 0; i < MODEL_ANIM_COUNT; ++i)
        if (anim_names[i] && script_word_is(name, anim_names[i])) slot = i;
    // Read on past a wrong name, the lines that follow fill a record no slot
    // holds, as if the animation were not there.
    if (slot < 0) script_problem("Invalid animation name '%s'", name);
    else model->anim[slot] = anim;
    // An animation starts with no box, no offset, no power and no move; the
    // delay, drop flag and attack kind carry over from what came before.
    state.anim = anim;
    state.frames = 0;
    std::memset(state.bbox, 0, sizeof state.bbox);
    std::memset(state.attack, 0, sizeof state.attack);
    state.offset_x = state.offset_y = 0;
    state.power = 0;
    state.move = 0;
    // anim_alloc zeroed the record, so loop and soundframe start at 0; range, the three frame
    // markers and sound get their own defaults here.
    anim->range_min = -10;
    anim->range_max = 80;
    anim->throwframe = anim->shootframe = anim->jumpframe = -1;
    anim->sound = -1;
}

void model_reader::add_frame(const char* picture) {
    if (!state.anim) return script_problem("Cannot add frame: animation not specified!");
    // The offset is handed to sprite_load as the picture's hot spot.
    int sprite = sprite_load(picture, state.offset_x, state.offset_y);
    // Boxes are kept relative to the hot spot.
    int32_t body[4], hit[4];
    // Example: bbox 10 20 30 40 with offset 25 60 gives body -15 -40 15 0. A bbox of width or
    // height 0 makes x2 equal x1 or y2 equal y1, so anim_add_frame stores no body box for that
    // frame.
    body[0] = clamp32(int64_t{state.bbox[0]} - state.offset_x);
    body[1] = clamp32(int64_t{state.bbox[1]} - state.offset_y);
    body[2] = clamp32(int64_t{body[0]} + state.bbox[2]);
    body[3] = clamp32(int64_t{body[1]} + state.bbox[3]);
    hit[0] = clamp32(int64_t{state.attack[0]} - state.offset_x);
    hit[1] = clamp32(int64_t{state.attack[1]} - state.offset_y);
    hit[2] = clamp32(int64_t{hit[0]} + state.attack[2]);
    hit[3] = clamp32(int64_t{hit[1]} + state.attack[3]);
    // The file's delay is doubled, so "delay 7" is stored as 14. On a full animation
    // anim_add_frame returns 32 and the frame is dropped without a report.
    state.frames = anim_add_frame(state.anim, sprite, clamp32(int64_t{state.delay} * 2), body, hit, state.power,
                                  state.drop, state.kind, state.move);
}

void model_reader::set_attack(const char* line, int32_t drop, int32_t kind) {
    // Arguments 1 to 4 are the box and argument 5 the power. The caller chooses drop and kind:
    // "attack" reads drop from argument 6, while "blast" and "burn" always set drop to 1.
    for (int i = 0; i < 4; ++i) state.attack[i] = script_number(script_arg(line, i + 1));
    state.power = script_number(script_arg(line, 5));
    state.drop = drop;
    state.kind = kind;
}

model_reader& as_model(void* reader) { return *static_cast<model_reader*>(reader); }

void set_type(model_reader& r, const char* word) {
    bool known = false;
    for (const type_keyword& t : type_keywords) {
        if (script_word_is(word, t.word)) {
            r.model->type = t.value;
            known = true;
        }
    }
    if (!known) script_problem("Model '%s' has invalid type: '%s'", r.path, word);
}

// The commands of a model file. Values that "frame" lines take (delay,
// offset, boxes, power, move) stay set until they are set again.
const script_command model_commands[] = {
    {"name", "NAME",
     [](void* r, const char* line) {
         const char* name = script_arg(line, 1);
         // On a duplicate the model keeps its earlier name, which is empty if no "name" line came
         // before, and stays in the table.
         if (model_find(name)) return script_problem("Duplicate model name '%s'", name);
         script_copy(as_model(r).model->name, MODEL_NAME_SIZE, name);
     }},
    {"health", "N", [](void* r, const char* line) { as_model(r).model->health = script_arg_number(line, 1); }},
    {"score", "N", [](void* r, const char* line) { as_model(r).model->score = script_arg_number(line, 1); }},
    {"secret", "N", [](void* r, const char* line) { as_model(r).model->secret = script_arg_number(line, 1); }},
    {"speed", "N",
     [](void* r, const char* line) {
         // Example: 25 gives 2.5, 3 gives 0.3 and is raised to 0.5, and 400 gives 40 and is
         // lowered to 30. Without a "speed" line the 1.0 set by model_load remains.
         float speed = static_cast<float>(script_arg_number(line, 1)) / 10.0f;
         if (speed < 0.5f) speed = 0.5f;
         if (speed > 30.0f) speed = 30.0f;
         as_model(r).model->speed = speed;
     }},
    {"shadow", "N", [](void* r, const char* line) { as_model(r).model->shadow = script_arg_number(line, 1); }},
    {"diesound", "SOUND|none",
     [](void* r, const char* line) { as_model(r).model->diesound = sound_sample_by_name(script_arg(line, 1)); }},
    {"icon", "PICTURE",
     [](void* r, const char* line) {
         model_reader& m = as_model(r);
         // model_load starts icon at -1, so only a second "icon" line is refused.
         if (m.model->icon >= 0) return script_problem("Error: model '%s' has multiple icons defined", m.path);
         m.model->icon = sprite_load(script_arg(line, 1), 0, 0);
     }},
    {"type", "none|player|enemy|item|obstacle|steamer",
     [](void* r, const char* line) { set_type(as_model(r), script_arg(line, 1)); }},
    {"subtype", "biker",
     [](void* r, const char* line) {
         const char* word = script_arg(line, 1);
         if (!script_word_is(word, "biker"))
             return script_problem("Model '%s' has invalid subtype: '%s'", as_model(r).path, word);
         as_model(r).model->subtype = MODEL_SUBTYPE_BIKER;
     }},
    {"remap", "PICTURE PICTURE",
     [](void* r, const char* line) {
         const char* base = script_arg(line, 1);
         const char* remap = script_arg(line, 2);
         if (!remap_from_images(as_model(r).model->remap, base, remap))
             script_problem("Failed to create colourmap from images\n\t'%s'\nand\n\t'%s'.", base, remap);
     }},
    {"load", "MODEL", [](void*, const char* line) { model_load(script_arg(line, 1)); }},
    {"anim", "ANIMATION", [](void* r, const char* line) { as_model(r).start_anim(script_arg(line, 1)); }},
    {"loop", "N",
     [](void* r, const char* line) {
         frame_state& state = as_model(r).state;
         if (!state.anim) return script_problem("Can't set loop: no animation specified!");
         state.anim->loop = script_arg_number(line, 1);
     }},
    {"delay", "N", [](void* r, const char* line) { as_model(r).state.delay = script_arg_number(line, 1); }},
    {"offset", "X Y",
     [](void* r, const char* line) {
         frame_state& state = as_model(r).state;
         state.offset_x = script_arg_number(line, 1);
         state.offset_y = script_arg_number(line, 2);
     }},
    {"throwframe", "N",
     [](void* r, const char* line) {
         if (anim_def* anim = as_model(r).current_anim("throwframe")) anim->throwframe = script_arg_number(line, 1);
     }},
    {"shootframe", "N",
     [](void* r, const char* line) {
         if (anim_def* anim = as_model(r).current_anim("shootframe")) anim->shootframe = script_arg_number(line, 1);
     }},
    {"jumpframe", "N",
     [](void* r, const char* line) {
         if (anim_def* anim = as_model(r).current_anim("jumpframe")) anim->jumpframe = script_arg_number(line, 1);
     }},
    {"sound", "SOUND",
     [](void* r, const char* line) {
         anim_def* anim = as_model(r).current_anim("sound");
         if (!anim) return;
         // The sound belongs to the frame that comes next.
         anim->soundframe = anim->numframes;
         anim->sound = sound_sample_by_name(script_arg(line, 1));
     }},
    {"bbox", "X Y W H",
     [](void* r, const char* line) {
         for (int i = 0; i < 4; ++i) as_model(r).state.bbox[i] = script_arg_number(line, i + 1);
     }},
    {"attack", "X Y W H POWER DROP",
     [](void* r, const char* line) { as_model(r).set_attack(line, script_arg_number(line, 6), ATTACK_NORMAL); }},
    {"blast", "X Y W H POWER", [](void* r, const char* line) { as_model(r).set_attack(line, 1, ATTACK_BLAST); }},
    {"burn", "X Y W H POWER", [](void* r, const char* line) { as_model(r).set_attack(line, 1, ATTACK_BURN); }},
    {"move", "N", [](void* r, const char* line) { as_model(r).state.move = script_arg_number(line, 1); }},
    {"range", "MIN MAX",
     [](void* r, const char* line) {
         frame_state& state = as_model(r).state;
         if (!state.anim) return script_problem("Cannot set range: no animation!");
         state.anim->range_min = script_arg_number(line, 1);
         state.anim->range_max = script_arg_number(line, 2);
     }},
    {"frame", "PICTURE", [](void* r, const char* line) { as_model(r).add_frame(script_arg(line, 1)); }},
};

void model_unknown(void* r, const char* line) {
    script_problem("Command '%s' not understood in file '%s'!", script_arg(line, 0), as_model(r).path);
}

}  // namespace

const script_kind model_file_kind = {"model file", model_commands, static_cast<int>(std::size(model_commands)),
                                    model_unknown};

void model_load(const char* requested) {
    // The name and path are copied: the name may live in the splitter's
    // buffer and the cache entry moves when other entries are removed.
    char name[SCRIPT_LINE_SIZE];
    script_copy(name, sizeof name, requested);
    // A model that is already loaded makes this a no-op, so repeated "load" lines cost nothing.
    if (model_find(name)) return;
    const char* cached = model_cache_path(name);
    // A missing cache entry is reported through script_problem, not Shutdown, and loading goes on
    // without the model.
    if (!cached) return script_problem("Fatal: no cache entry for '%s'", name);
    char path[MODEL_CACHE_PATH_SIZE];
    script_copy(path, sizeof path, cached);
    if (model_count() >= MODEL_TABLE_CAPACITY) Shutdown("Cannot load model from '%s' - too many models", path);
    console_print("Loading model %s...\n", path);

    script_text text;
    int size = 0;
    switch (script_read_file(path, pack_name, &text, &size)) {
    case SCRIPT_READ_OK: break;
    case SCRIPT_READ_NOT_FOUND: Shutdown("Unable to open file '%s'", path);
    case SCRIPT_READ_NO_MEMORY: Shutdown("Unable to create buffer for file '%s' (%i bytes)", path, size);
    case SCRIPT_READ_SHORT: Shutdown("Read error accessing file '%s'", path);
    }

    model_def* model = new (std::nothrow) model_def;
    if (!model) Shutdown("Out of memory loading model from '%s'", path);
    // Zeroing leaves every remap and anim slot nullptr and diesound 0; speed and icon then get
    // their defaults.
    std::memset(model, 0, sizeof *model);
    model->speed = 1.0f;
    model->icon = -1;
    // The model joins the table before its lines are read (its name stays
    // empty until a "name" line), so the table owns it on every way out.
    model_table_append(model, path);

    model_reader reader{model, path, {}};
    script_run(path, text, model_file_kind, &reader);
    // The cache entry is removed only after every line has run, so the path copied above stays
    // valid for the whole run.
    model_cache_remove(name);
}

const char* anim_slot_name(int slot) {
    if (slot < 0 || slot >= MODEL_ANIM_COUNT || !anim_names[slot]) return "";
    return anim_names[slot];
}

// Returns nullptr on a full pool or failed allocation instead of ending the program; start_anim is
// the caller that turns this into a Shutdown.
anim_def* anim_alloc() {
    if (pool.count >= ANIM_POOL_CAPACITY) return nullptr;
    anim_def* anim = new (std::nothrow) anim_def;
    if (!anim) return nullptr;
    std::memset(anim, 0, sizeof *anim);
    pool.records[pool.count++] = anim;
    return anim;
}

int anim_add_frame(anim_def* anim, int sprite, int delay, const int32_t bbox[4], const int32_t attack[4], int power,
                   int drop, int kind, int move) {
    if (anim->numframes >= ANIM_FRAME_CAPACITY) return ANIM_FRAME_CAPACITY;
    int f = anim->numframes;
    anim->sprite[f] = sprite;
    anim->delay[f] = delay;
    // When the test fails, bbox_on stays 0 from anim_alloc's zeroing. The attack box, power and
    // the rest are stored for every frame.
    if (bbox[2] != bbox[0] && bbox[3] != bbox[1]) {
        anim->bbox_on[f] = 1;
        for (int i = 0; i < 4; ++i) anim->bbox[f][i] = bbox[i];
    }
    for (int i = 0; i < 4; ++i) anim->attack[f][i] = attack[i];
    anim->power[f] = power;
    anim->drop[f] = drop;
    anim->kind[f] = kind;
    anim->move[f] = move;
    return ++anim->numframes;
}

int anim_pool_count() { return pool.count; }

// Also frees any records that were set aside, so nothing is left in either pool.
void anim_pool_free() {
    free_records(&pool);
    anim_pool_drop_aside();
}

// Dropping first keeps only one set of records aside. Copying the state moves the pointers, and
// resetting pool makes it empty without freeing anything.
void anim_pool_set_aside() {
    anim_pool_drop_aside();
    pool_aside = pool;
    pool = anim_pool_state{};
    pool_aside_active = true;
}

// Frees only what was allocated after set_aside, then restores the old records with their count.
void anim_pool_take_back() {
    if (!pool_aside_active) return;
    free_records(&pool);
    pool = pool_aside;
    pool_aside = anim_pool_state{};
    pool_aside_active = false;
}

// Safe to call repeatedly: free_records sees a zero count after the first call.
void anim_pool_drop_aside() {
    free_records(&pool_aside);
    pool_aside_active = false;
}
