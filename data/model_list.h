#pragma once
// The model list ("data/models.txt"), the model cache (names and paths of
// models not loaded yet) and the model table (loaded models, in load order).

#include "data/script.h"

struct model_def;

constexpr int MODEL_CACHE_CAPACITY = 100;
constexpr int MODEL_TABLE_CAPACITY = 100;
constexpr int MODEL_CACHE_NAME_SIZE = 21;   // 20 characters and the NUL
constexpr int MODEL_CACHE_PATH_SIZE = 256;  // 255 characters and the NUL
constexpr int MODEL_LIST_WORD_SIZE = 128;   // words of a model list line: 127 characters
constexpr const char* MODEL_LIST_FILE = "data/models.txt";

// The commands of the model list (data/script.h).
extern const script_kind model_list_kind;

// Reads the model list and carries out its lines; returns 1. Fatal on errors.
int model_list_load();
// Carries out one line of the model list ("know" or "load"); fatal when the
// command is not one of them. The check walks the list line by line with it.
void model_list_line(const char* line);

// Frees every loaded model (with its colour maps) and the animation pool;
// both counts become 0.
void model_free_all();
// Frees every model cache entry; the count becomes 0.
void model_cache_clear();

// A reload tries the models anew beside the old ones: set_aside moves the
// model table, the model cache and the animation pool aside, leaving them
// empty (the secrets flag stays); take_back frees what was loaded since and
// puts the old ones back, at the same addresses; drop_aside frees the ones
// set aside, with their colour maps and animations. One set aside at a time
// (set_aside drops an earlier one); both are safe with none set aside.
void model_set_aside();
void model_take_back();
void model_drop_aside();
// The lowest sprite slot a loaded model uses (its icon or a frame), or -1
// when none uses one.
int model_lowest_sprite();

// Prints "Cacheing '%s'\n" and stores name (first 20 characters) and path
// (first 255). Fatal when the cache holds 100 entries. No duplicate check.
void model_cache_add(const char* name, const char* path);
// The path of the first entry named name (case ignored), or nullptr. The
// pointer is the cache's own and stays valid until that entry is removed.
const char* model_cache_path(const char* name);
// Removes the first entry named name (case ignored), moving the last entry
// into its place; nothing happens when there is none.
void model_cache_remove(const char* name);
// Entries in the cache.
int model_cache_count();
// The name of entry index (0 .. count - 1, in no set order), or nullptr.
const char* model_cache_name(int index);

// The first loaded model named name (case ignored), or nullptr.
model_def* model_find(const char* name);
// Loaded models, and the one at index (load order); nullptr outside 0..count-1.
int model_count();
model_def* model_at(int index);
// Appends a model to the table (the table owns it from then on), read from
// the model file at path (first 255 characters kept); returns false when 100
// are loaded.
bool model_table_append(model_def* model, const char* path = "");
// The model file a loaded model was read from; "" for nullptr or a model not
// in the table. The text is the table's own and lives as long as the model.
const char* model_file_path(const model_def* model);

// The next (previous) selectable player model after (before) current in load
// order, wrapping around; current may be nullptr. Selectable: type exactly
// player, and secret 0 unless the secrets are unlocked. Fatal when none is.
model_def* model_next_player(const model_def* current);
model_def* model_prev_player(const model_def* current);

// The game-wide secrets flag that the player walk reads (0 = locked).
void model_set_secrets_unlocked(int unlocked);
int model_secrets_unlocked();
