/*
 * Keeps two fixed-capacity collections in one file-level state: a cache of name and path pairs
 * that the model list's "know" and "load" lines fill through the script command table, and a table
 * of loaded models with the file each came from, in load order. A second state holds the table and
 * cache a reload set aside; moving between the two copies owning pointers, so models keep their
 * addresses. The player walk cycles through the table with wrap-around, filtered by the secrets
 * flag, which stays with the live state across every swap.
 */
#include "data/model_list.h"

#include <iterator>
#include <new>

#include "core/console.h"
#include "core/exit.h"
#include "data/model.h"
#include "data/script.h"
#include "gfx/remap.h"
#include "pak/pack.h"

namespace {

// Both fields are fixed buffers; script_copy truncates the name to 20 characters and the path to
// 255.
struct cache_entry {
    char name[MODEL_CACHE_NAME_SIZE];
    char path[MODEL_CACHE_PATH_SIZE];
};

// Both arrays hold owning pointers. Assigning one state to another copies the pointers only, so
// ownership moves with the copy; this is how set_aside and take_back work.
struct model_list_state {
    // The cache: entries without order; removal moves the last into the gap.
    cache_entry* cache[MODEL_CACHE_CAPACITY] = {};
    int cache_count = 0;
    // The table: loaded models in load order.
    model_def* models[MODEL_TABLE_CAPACITY] = {};
    // model_paths[i] belongs to models[i]; model_table_append fills both at the same index.
    char model_paths[MODEL_TABLE_CAPACITY][MODEL_CACHE_PATH_SIZE] = {};  // each model's file
    int model_count = 0;
    // Read only through the live list; the aside copy's value is ignored.
    int secrets_unlocked = 0;
};

model_list_state list;
model_list_state list_aside;  // the table and cache a reload set aside; its secrets flag is unused
bool list_aside_active = false;

// Frees the models of state, with their colour maps.
void free_models(model_list_state* state) {
    for (int i = 0; i < state->model_count; ++i) {
        model_def* model = state->models[i];
        // Every colour map slot is freed and nulled before the model itself goes.
        for (uint8_t*& map : model->remap) {
            remap_free(map);
            map = nullptr;
        }
        delete model;
        state->models[i] = nullptr;
    }
    // Slots up to the old count were nulled above, so the whole table is empty again.
    state->model_count = 0;
}

// Frees the cache entries of state.
void free_cache(model_list_state* state) {
    for (int i = 0; i < state->cache_count; ++i) {
        delete state->cache[i];
        state->cache[i] = nullptr;
    }
    state->cache_count = 0;
}

// Example: a player model with secret 1 is selectable only while secrets_unlocked is nonzero; one
// with secret 0 always is.
bool selectable(const model_def* model) {
    return model->type == MODEL_TYPE_PLAYER && (list.secrets_unlocked || model->secret == 0);
}

// Looks a model up by pointer identity, not by name; -1 for nullptr or a model not in the table,
// which the player walk turns into a start from either end.
int table_index(const model_def* model) {
    if (!model) return -1;
    for (int i = 0; i < list.model_count; ++i)
        if (list.models[i] == model) return i;
    return -1;
}

// A line of the model list: word 1 the model's name (copied into name),
// word 2 its file; both go into the cache.
void cache_listed(const char* line, char (&name)[MODEL_LIST_WORD_SIZE]) {
    // Both words stay within 127 characters here; model_cache_add then cuts the name down further
    // to 20.
    char path[MODEL_LIST_WORD_SIZE];
    script_copy(name, sizeof name, script_arg(line, 1));
    script_copy(path, sizeof path, script_arg(line, 2));
    model_cache_add(name, path);
}

// The commands of the model list; its lines need no reader state.
const script_command model_list_commands[] = {
    {"know", "NAME PATH",
     [](void*, const char* line) {
         // The lambdas capture nothing, so they convert to the table's plain function pointers;
         // the reader argument is unused.
         char name[MODEL_LIST_WORD_SIZE];
         cache_listed(line, name);
     }},
    {"load", "NAME PATH",
     [](void*, const char* line) {
         char name[MODEL_LIST_WORD_SIZE];
         cache_listed(line, name);
         // Unlike "know", the model is cached first and then loaded at once, by the same name.
         model_load(name);
     }},
};

// With a problem sink installed this returns and the walk goes on with the next line.
void model_list_unknown(void*, const char* line) {
    script_problem("Command '%s' not understood in file '%s'!", script_arg(line, 0), MODEL_LIST_FILE);
}

}  // namespace

const script_kind model_list_kind = {"model list", model_list_commands,
                                     static_cast<int>(std::size(model_list_commands)), model_list_unknown};

int model_list_load() {
    script_text text;
    int size = 0;
    // Each failure is fatal; size is nonzero only once the file's size was learned, which the
    // out-of-memory message reports.
    switch (script_read_file(MODEL_LIST_FILE, pack_name, &text, &size)) {
    case SCRIPT_READ_OK: break;
    case SCRIPT_READ_NOT_FOUND: Shutdown("Error loading model list from %s", MODEL_LIST_FILE);
    case SCRIPT_READ_NO_MEMORY:
        Shutdown("Not enough memory to allocate %i-byte buffer for file %s", size, MODEL_LIST_FILE);
    case SCRIPT_READ_SHORT: Shutdown("Read error accessing file %s", MODEL_LIST_FILE);
    }
    // nullptr as the reader, since the commands keep no reader state.
    script_run(MODEL_LIST_FILE, text, model_list_kind, nullptr);
    return 1;
}

void model_list_line(const char* line) { script_dispatch(model_list_kind, nullptr, line); }

void model_cache_add(const char* name, const char* path) {
    // The capacity check comes before the allocation, so a full cache allocates nothing.
    if (list.cache_count >= MODEL_CACHE_CAPACITY) Shutdown("Too many models, unable to cache '%s'", name);
    console_print("Cacheing '%s'\n", name);
    // nothrow new returns nullptr on failure instead of throwing, hence the check below.
    cache_entry* entry = new (std::nothrow) cache_entry;
    if (!entry) Shutdown("Out of memory cacheing '%s'", name);
    script_copy(entry->name, sizeof entry->name, name);
    script_copy(entry->path, sizeof entry->path, path);
    // Appended at the end; entries keep no particular order.
    list.cache[list.cache_count++] = entry;
}

const char* model_cache_path(const char* name) {
    for (int i = 0; i < list.cache_count; ++i)
        if (script_word_is(list.cache[i]->name, name)) return list.cache[i]->path;
    return nullptr;
}

void model_cache_remove(const char* name) {
    for (int i = 0; i < list.cache_count; ++i) {
        if (!script_word_is(list.cache[i]->name, name)) continue;
        cache_entry* removed = list.cache[i];
        // Swap-remove: with 5 entries and a match at index 1, entry 4 moves to index 1, slot 4 is
        // nulled and the count becomes 4. Indices given out by model_cache_name shift accordingly.
        int last = list.cache_count - 1;
        list.cache[i] = list.cache[last];
        list.cache[last] = nullptr;
        list.cache_count = last;
        // The entry is deleted only after it leaves the array; a path pointer obtained from
        // model_cache_path for it is no longer valid.
        delete removed;
        return;
    }
}

int model_cache_count() { return list.cache_count; }

const char* model_cache_name(int index) {
    return index >= 0 && index < list.cache_count ? list.cache[index]->name : nullptr;
}

void model_cache_clear() { free_cache(&list); }

model_def* model_find(const char* name) {
    for (int i = 0; i < list.model_count; ++i)
        if (script_word_is(list.models[i]->name, name)) return list.models[i];
    return nullptr;
}

int model_count() { return list.model_count; }

model_def* model_at(int index) {
    if (index < 0 || index >= list.model_count) return nullptr;
    return list.models[index];
}

bool model_table_append(model_def* model, const char* path) {
    if (list.model_count >= MODEL_TABLE_CAPACITY) return false;
    // A nullptr path is stored as "", and longer paths are cut to 255 characters.
    script_copy(list.model_paths[list.model_count], MODEL_CACHE_PATH_SIZE, path ? path : "");
    // No duplicate check: the same model or name may be appended twice.
    list.models[list.model_count++] = model;
    return true;
}

const char* model_file_path(const model_def* model) {
    const int index = table_index(model);
    return index < 0 ? "" : list.model_paths[index];
}

// Frees the live table and whatever was set aside; the live cache is kept.
void model_free_all() {
    free_models(&list);
    model_drop_aside();
    anim_pool_free();
}

model_def* model_next_player(const model_def* current) {
    // Example: current at index 3 of 5 tries 4, 0, 1, 2 and finally 3 itself. A nullptr current
    // gives -1 + 1 = 0 and starts at the front.
    int index = table_index(current) + 1;
    for (int n = 0; n < list.model_count; ++n, ++index) {
        if (index >= list.model_count) index = 0;
        if (selectable(list.models[index])) return list.models[index];
    }
    // Reached when the table is empty or no model is selectable.
    Shutdown("Fatal: can't find any player models!");
}

model_def* model_prev_player(const model_def* current) {
    // A nullptr current gives -2, which the first iteration wraps to the last index; current at
    // index 0 also wraps to the last.
    int index = table_index(current) - 1;
    for (int n = 0; n < list.model_count; ++n, --index) {
        if (index < 0) index = list.model_count - 1;
        if (selectable(list.models[index])) return list.models[index];
    }
    Shutdown("Fatal: can't find any player models!");
}

void model_set_secrets_unlocked(int unlocked) { list.secrets_unlocked = unlocked; }

int model_secrets_unlocked() { return list.secrets_unlocked; }

void model_set_aside() {
    // An earlier aside is freed first, so overwriting list_aside below loses no model.
    model_drop_aside();
    const int secrets = list.secrets_unlocked;
    // Ownership moves to list_aside; list is reset so no pointer is held by both states.
    list_aside = list;
    list = model_list_state{};
    list.secrets_unlocked = secrets;
    list_aside_active = true;
    anim_pool_set_aside();
}

void model_take_back() {
    // Does nothing when nothing is set aside.
    if (!list_aside_active) return;
    const int secrets = list.secrets_unlocked;
    // Frees what was loaded since set_aside before the old pointers come back.
    free_models(&list);
    free_cache(&list);
    list = list_aside;
    list.secrets_unlocked = secrets;
    // Cleared so a later drop_aside finds counts of 0 and frees nothing a second time.
    list_aside = model_list_state{};
    list_aside_active = false;
    anim_pool_take_back();
}

// With nothing set aside the counts are 0, so only the flag and the pool call act.
void model_drop_aside() {
    free_models(&list_aside);
    free_cache(&list_aside);
    list_aside_active = false;
    anim_pool_drop_aside();
}

int model_lowest_sprite() {
    // -1 stands for none; take passes over negative slots. Example: icon 7 and frames 3 and -1
    // give 3.
    int lowest = -1;
    auto take = [&lowest](int32_t slot) {
        if (slot >= 0 && (lowest < 0 || slot < lowest)) lowest = slot;
    };
    for (int i = 0; i < list.model_count; ++i) {
        const model_def* model = list.models[i];
        take(model->icon);
        // Empty animation slots are passed over.
        for (const anim_def* anim : model->anim)
            if (anim)
                for (int f = 0; f < anim->numframes; ++f) take(anim->sprite[f]);
    }
    return lowest;
}
