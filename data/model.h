#pragma once
// Models: the model_def record of a loaded model, its anim_def animations
// from the shared animation pool, and the model file loader.

#include <cstdint>

#include "data/script.h"

constexpr int MODEL_NAME_SIZE = 21;       // 20 characters and the NUL
constexpr int MODEL_REMAP_COUNT = 7;      // colour maps per model (REMAP_SLOTS)
constexpr int MODEL_ANIM_COUNT = 22;      // animation slots per model
constexpr int ANIM_FRAME_CAPACITY = 32;   // frames per animation
constexpr int ANIM_POOL_CAPACITY = 500;   // animation records of all models

// Kinds of thing (bits; the engine tests them with masks).
constexpr int32_t MODEL_TYPE_NONE = 0;
constexpr int32_t MODEL_TYPE_PLAYER = 1;
constexpr int32_t MODEL_TYPE_ENEMY = 2;
constexpr int32_t MODEL_TYPE_ITEM = 4;
constexpr int32_t MODEL_TYPE_OBSTACLE = 8;
constexpr int32_t MODEL_TYPE_STEAMER = 16;

constexpr int32_t MODEL_SUBTYPE_NONE = 0;
constexpr int32_t MODEL_SUBTYPE_BIKER = 1;

// Animation slots, as the engine addresses them. Slot 20 has no keyword and
// is always empty.
enum anim_slot {
    ANIM_IDLE = 0,
    ANIM_WALK = 1,
    ANIM_JUMP = 2,
    ANIM_LAND = 3,
    ANIM_PAIN = 4,
    ANIM_FALL = 5,
    ANIM_RISE = 6,
    ANIM_ATTACK1 = 7,
    ANIM_ATTACK2 = 8,
    ANIM_ATTACK3 = 9,
    ANIM_UPPER = 10,
    ANIM_SLIDE = 11,
    ANIM_JUMPATTACK = 12,
    ANIM_JUMPATTACK2 = 13,
    ANIM_GET = 14,
    ANIM_GRAB = 15,
    ANIM_GRABATTACK = 16,
    ANIM_GRABATTACK2 = 17,
    ANIM_THROW = 18,
    ANIM_SPECIAL = 19,
    ANIM_UNUSED = 20,
    ANIM_FREESPECIAL = 21,
};

// Attack kinds of a frame.
constexpr int32_t ATTACK_NORMAL = 0;
constexpr int32_t ATTACK_BLAST = 1;
constexpr int32_t ATTACK_BURN = 2;

// One animation: per-frame arrays indexed by frame number. Boxes are x1, y1,
// x2, y2 relative to the frame's hot spot.
struct anim_def {
    int32_t numframes;   // 0..32
    int32_t loop;        // non-zero: restarts after its last frame
    int32_t throwframe;  // -1 = none
    int32_t shootframe;  // -1 = none
    int32_t jumpframe;   // -1 = none
    int32_t soundframe;  // frame at which sound plays
    int32_t sound;       // sample id, -1 = none
    int32_t sprite[ANIM_FRAME_CAPACITY];
    int32_t delay[ANIM_FRAME_CAPACITY];  // ticks (200 a second)
    int32_t move[ANIM_FRAME_CAPACITY];
    int32_t bbox_on[ANIM_FRAME_CAPACITY];
    int32_t bbox[ANIM_FRAME_CAPACITY][4];
    int32_t attack[ANIM_FRAME_CAPACITY][4];
    int32_t power[ANIM_FRAME_CAPACITY];  // 0 = the frame does not attack
    int32_t drop[ANIM_FRAME_CAPACITY];
    int32_t kind[ANIM_FRAME_CAPACITY];   // ATTACK_NORMAL, ATTACK_BLAST, ATTACK_BURN
    int32_t range_min;
    int32_t range_max;
};

// One loaded model. Owned by the model table (model_list.h) until
// model_free_all; its animations belong to the animation pool and its colour
// maps (made by remap_from_images, freed with remap_free) to the model.
struct model_def {
    char name[MODEL_NAME_SIZE];
    int32_t health;
    int32_t score;
    int32_t type;      // MODEL_TYPE_*
    int32_t subtype;   // MODEL_SUBTYPE_*
    int32_t icon;      // sprite index of the HUD portrait, -1 = none
    int32_t shadow;    // 0 = none, 1..6 = shared shadow sprite
    int32_t diesound;  // sample id, -1 = none
    int32_t secret;    // non-zero: hidden until the secrets are unlocked
    float speed;       // 0.5 .. 30.0, default 1.0
    uint8_t* remap[MODEL_REMAP_COUNT];  // nullptr = empty slot
    anim_def* anim[MODEL_ANIM_COUNT];   // nullptr = the model lacks it
};

// The commands of a model file (data/script.h).
extern const script_kind model_file_kind;

// Loads the model the model cache knows as name, unless a model of that
// name is loaded already. Every failure ends the program through Shutdown.
void model_load(const char* name);

// The model file's name of an animation slot ("idle", "walk", ...), or ""
// for slot 20 and any index outside 0..21. A static text.
const char* anim_slot_name(int slot);

// The next record of the animation pool, zeroed; nullptr when the pool holds
// 500 records or memory is short. The pool owns it until anim_pool_free.
anim_def* anim_alloc();

// Appends one frame; boxes are x1, y1, x2, y2. The body box is stored (and
// bbox_on set) only when x2 != x1 and y2 != y1. Returns the new frame count,
// or 32 without storing anything when the animation is full.
int anim_add_frame(anim_def* anim, int sprite, int delay, const int32_t bbox[4], const int32_t attack[4], int power,
                   int drop, int kind, int move);

// Records taken from the pool so far.
int anim_pool_count();
// Frees every record of the pool; the count becomes 0.
void anim_pool_free();
// A reload tries new models beside the old ones (model_set_aside in
// data/model_list.h): set_aside moves every record aside, and the pool is
// empty; take_back frees the records made since and puts the old ones back;
// drop_aside frees the ones set aside. Both are safe with none set aside.
void anim_pool_set_aside();
void anim_pool_take_back();
void anim_pool_drop_aside();
