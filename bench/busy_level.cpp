// The benchmarks' busy level: its pack built in memory, its models, and the
// pool filled with figures.
#include "bench/busy_level.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/timer.h"
#include "data/level.h"
#include "data/model.h"
#include "data/model_list.h"
#include "engine/entity.h"
#include "engine/level_play.h"
#include "engine/tick.h"
#include "gfx/font.h"
#include "gfx/remap.h"
#include "gfx/screen.h"
#include "gfx/sprite_table.h"
#include "input/control.h"
#include "pak/pack.h"
#include "pak/pack_file.h"
#include "platform/headless/headless.h"
#include "seam/platform.h"
#include "spine/startup.h"
#include "tools/writers/gif_writer.h"
#include "tools/writers/pack_writer.h"

namespace {

// The level's main screen is allocated at this size (320 x 240), and CHARACTER_MODELS sets both
// how many figure pictures busy_pack writes and how many models make_models builds.
constexpr int W = BUSY_SCREEN_WIDTH, H = BUSY_SCREEN_HEIGHT;
constexpr int CHARACTER_MODELS = BUSY_CHARACTER_MODELS;
// Each model has this many pictures, named "c<model>_<frame>" in the pack; busy_pack, make_anim
// and make_models all loop over it, so the names and the animation frames stay matched.
constexpr int CHARACTER_FRAMES = 4;

// 256 RGB triples, each channel the index times a fixed factor, kept to its low 8 bits; index 1
// gives (37, 91, 53). A fresh copy is built for every picture.
std::vector<uint8_t> palette_bytes() {
    std::vector<uint8_t> p(768);
    for (int i = 0; i < 256; ++i) {
        p[i * 3] = static_cast<uint8_t>((i * 37) & 255);
        p[i * 3 + 1] = static_cast<uint8_t>((i * 91) & 255);
        p[i * 3 + 2] = static_cast<uint8_t>((i * 53) & 255);
    }
    return p;
}

// Fills a w x h indexed picture row by row with colour(x, y), cut to a byte so values above 255
// wrap, and returns it encoded as a GIF with the shared palette.
template <typename F>
std::vector<uint8_t> picture(int w, int h, F colour) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(colour(x, y));
    return gif_write(w, h, px.data(), palette_bytes().data());
}

// Normalised distance from the centre; points on the rim count as inside (<= 1).
bool in_ellipse(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// A fighter-sized figure (about 48 x 84) that changes a little per frame.
std::vector<uint8_t> character(int model, int frame) {
    // Each model is 2 pixels wider and taller than the one before: model 0 is 44 x 78, model 5 is
    // 54 x 88. The sway stays within 3 pixels either way and moves the head, arms and legs in
    // opposite directions, so the frames differ.
    const int w = 44 + 2 * model, h = 78 + 2 * model;
    const double sway = 3.0 * std::sin(frame * 1.6 + model);
    return picture(w, h, [&](int x, int y) {
        const double fx = x + 0.5, fy = y + 0.5;
        const bool on = in_ellipse(fx, fy, w / 2.0 + sway, h * 0.12, w * 0.16, h * 0.1) ||
                        in_ellipse(fx, fy, w / 2.0, h * 0.42, w * 0.26, h * 0.22) ||
                        in_ellipse(fx, fy, w * 0.15 - sway, h * 0.4, w * 0.1, h * 0.18) ||
                        in_ellipse(fx, fy, w * 0.85 + sway, h * 0.38, w * 0.1, h * 0.2) ||
                        in_ellipse(fx, fy, w * 0.36 - sway, h * 0.8, w * 0.1, h * 0.2) ||
                        in_ellipse(fx, fy, w * 0.64 + sway, h * 0.8, w * 0.1, h * 0.2);
        // Index 0 outside the limbs; inside, the modulo gives 0..39, so colours run 1 to 118 in
        // steps of 3.
        return on ? 1 + ((x * 5 / w + y / 9 + model) % 40) * 3 : 0;
    });
}

std::vector<uint8_t> font_picture() {
    return picture(128, 128, [](int x, int y) {
        // The 128 x 128 picture is 16 x 16 cells of 8 x 8; c is the cell's code (row * 16 +
        // column). Cells up to 32 stay empty, and in the others pixels within a 6 x 7 box are lit
        // from the bits of c, in colours 200..239.
        const int c = (y / 8) * 16 + x / 8, cx = x % 8, cy = y % 8;
        return c > 32 && cx < 6 && cy < 7 && ((c >> (cx % 5)) & 1) ? 200 + c % 40 : 0;
    });
}

// The level's pictures and text, the shared sprites, the fonts and the
// figures' frames.
std::vector<uint8_t> busy_pack() {
    pack_writer pack;
    pack.alignment = 1;
    // All four fonts get the same picture under their own names.
    for (int f = 0; f < 4; ++f) pack.add("font" + std::to_string(f), font_picture());
    pack.add("bg", picture(320, 100, [](int x, int y) { return 40 + (x / 8 + y / 10) % 30; }));
    pack.add("water", picture(64, 48, [](int x, int y) { return 100 + (x * 3 + y * 7) % 20; }));
    pack.add("panel", picture(200, 240, [](int x, int y) { return y >= 150 ? 60 + (x / 10 + y / 10) % 20 : 0; }));
    pack.add("neon", picture(200, 240, [](int x, int y) {
                 return y >= 30 && y < 70 && x >= 20 && x < 180 && (x / 4 + y / 4) % 3 ? 128 + (x / 20) % 8 : 0;
             }));
    pack.add("screenlayer", picture(200, 240, [](int x, int y) {
                 return y >= 80 && y < 140 && x >= 40 && x < 160 ? 150 + (x + y) % 10 : 0;
             }));
    pack.add("front", picture(200, 240, [](int x, int y) { return x >= 150 && x < 170 && y >= 20 ? 90 : 0; }));
    pack.add("hole", picture(200, 40, [](int x, int y) { return in_ellipse(x, y, 100, 20, 95, 18) ? 2 : 0; }));
    pack.add("arrow", picture(32, 16, [](int x, int y) { return x < 32 - y ? 220 : 0; }));
    for (int s = 1; s <= 6; ++s) {
        const int w = 12 + 6 * s, h = 5 + 2 * s;
        pack.add("shadow" + std::to_string(s), picture(w, h, [&](int x, int y) {
                     return in_ellipse(x + 0.5, y + 0.5, w / 2.0, h / 2.0, w / 2.0, h / 2.0) ? 1 : 0;
                 }));
    }
    for (int m = 0; m < CHARACTER_MODELS; ++m)
        for (int f = 0; f < CHARACTER_FRAMES; ++f)
            pack.add("c" + std::to_string(m) + "_" + std::to_string(f), character(m, f));
    pack.add("icon", picture(16, 16, [](int x, int y) { return 10 + x + y; }));
    // The script names the pack's entries bg, water, panel, neon, screenlayer and front, and
    // spawns C0, the first model make_models appends.
    pack.add("level.txt",
             std::string("background bg\nwater water 3\npanel panel neon screenlayer\nfrontpanel front\n"
                         "order aaaaaaaaaaaaaaaa\nhole 500\n"
                         "spawn C0\ncoords 100 200 0\nat 1000000\n"));  // never reached: the level goes on
    std::string error;
    // set_up treats an empty result as a failure and stops there.
    return pack.to_bytes(&error);
}

// pack_bytes is kept for the level's life; busy_level_ready also reads its emptiness to tell
// whether set_up has already got as far as building the pack.
struct busy_level {
    std::vector<uint8_t> pack_bytes;
    bool ready = false;

    // One animation through the 4 frame pictures of a model: looping or
    // once, with an attack box on the third frame or none.
    static anim_def* make_anim(const int* sprites, int m, bool loop, bool swing) {
        // The body box spans 15 pixels either side and 70 above the feet; the blow box reaches 5
        // to 40 forward, between 60 and 35 above the feet.
        const int32_t bbox[4] = {-15, -70, 15, 0};
        const int32_t none[4] = {0, 0, 0, 0};
        const int32_t blow[4] = {5, -60, 40, -35};
        anim_def* a = anim_alloc();
        a->loop = loop ? 1 : 0;
        a->throwframe = a->shootframe = a->jumpframe = -1;
        a->sound = -1;
        for (int f = 0; f < CHARACTER_FRAMES; ++f) {
            const int sprite = sprites[f];
            // Only the third frame (f == 2) of a swing gets the blow box and 5; every other frame
            // gets the all-zero box and 0.
            const bool hits = swing && f == 2;
            anim_add_frame(a, sprite, 7 + m, bbox, hits ? blow : none, hits ? 5 : 0, 0, ATTACK_NORMAL, 0);
        }
        return a;
    }

    // The eleven slots listed here get the swing; make_models gives every other slot except idle
    // and walk the plain run.
    static bool is_attack(int slot) {
        switch (slot) {
        case ANIM_ATTACK1: case ANIM_ATTACK2: case ANIM_ATTACK3: case ANIM_UPPER: case ANIM_SLIDE:
        case ANIM_JUMPATTACK: case ANIM_JUMPATTACK2: case ANIM_GRABATTACK: case ANIM_GRABATTACK2:
        case ANIM_SPECIAL: case ANIM_FREESPECIAL:
            return true;
        default: return false;
        }
    }

    // Models of the figures, built in memory.
    static void make_models() {
        for (int m = 0; m < CHARACTER_MODELS; ++m) {
            auto* model = new (std::nothrow) model_def{};
            std::snprintf(model->name, MODEL_NAME_SIZE, "C%d", m);
            // Models 0 and 1 are players, 2 and up enemies.
            model->type = m < 2 ? MODEL_TYPE_PLAYER : MODEL_TYPE_ENEMY;
            model->health = 150;
            model->speed = 1.0f;
            // Picks one of shadow1..shadow6 loaded in set_up: model 0 gets 1, model 5 gets 6.
            model->shadow = 1 + m % 6;
            model->icon = -1;
            model->diesound = -1;
            int sprites[CHARACTER_FRAMES];
            for (int f = 0; f < CHARACTER_FRAMES; ++f) {
                const std::string name = "c" + std::to_string(m) + "_" + std::to_string(f);
                sprites[f] = sprite_load(name.c_str(), 24 + m, 78 + 2 * m);
            }
            // Three animations per model, shared by every slot that points at them.
            anim_def* stance = make_anim(sprites, m, true, false);
            anim_def* swing = make_anim(sprites, m, false, true);
            anim_def* once = make_anim(sprites, m, false, false);
            for (int slot = 0; slot < MODEL_ANIM_COUNT; ++slot)
                model->anim[slot] = slot == ANIM_IDLE || slot == ANIM_WALK ? stance : is_attack(slot) ? swing : once;
            model->remap[0] = new uint8_t[256];
            // The colour map reverses the palette: index i becomes 255 - i.
            for (int i = 0; i < 256; ++i) model->remap[0][i] = static_cast<uint8_t>(255 - i);
            model_table_append(model);
        }
        // After the loop, since model 0 exists only once it has been appended; only model 0 gets
        // an icon.
        model_at(0)->icon = sprite_load("icon", 0, 0);
    }

    // The order matters: the platform starts before the pack opens, the pack is open before fonts
    // and sprites load from it by name, and the models exist before the pool spawns them. Any
    // early return leaves ready false.
    void set_up() {
        settings_defaults();
        game_install_hooks();
        std::string error;
        if (!platform_start(headless_backend(), platform_options{}, &error)) return;
        pack_bytes = busy_pack();
        if (pack_bytes.empty() ||
            !pack_system_open_from(pack_file_from_memory(pack_bytes), "bench.pak", "vyk.pak", &error))
            return;
        // font_load below reads the pack under this name, the one it was opened as.
        std::strcpy(pack_name, "vyk.pak");
        main_screen = screen_alloc(W, H);
        screen_clear(main_screen);
        identity_remap_reset();
        for (int f = 0; f < 4; ++f) font_load(f, ("font" + std::to_string(f)).c_str(), pack_name);
        for (int s = 1; s <= 6; ++s) shadow_sprites[s] = sprite_load(("shadow" + std::to_string(s)).c_str(), 0, 0);
        arrow_sprite = sprite_load("arrow", 0, 0);
        floor_hole_sprite = sprite_load("hole", 0, 0);
        make_models();
        entity_pool_create();
        entity_free_all();
        level_play_begin("level.txt");

        // The pool mostly full, spread over the view and the floor.
        std::mt19937 random(7);
        level_play.scroll_x = BUSY_VIEW_X;
        for (int i = 0; i < BUSY_ENTITIES; ++i) {
            // m is 2..5, so the crowd holds only enemy models.
            const int m = 2 + static_cast<int>(random() % (CHARACTER_MODELS - 2));
            int x = 0, z = 0;
            do {  // not over the hole: everyone stays for every frame
                // x is 347..686 and z 160..232, around the view's left edge at 357; positions over
                // the hole are drawn again.
                x = 347 + static_cast<int>(random() % 340);
                z = 160 + static_cast<int>(random() % 73);
            } while (level_hole_at(x, z) != 0);
            game_entity* e = entity_spawn(("C" + std::to_string(m)).c_str(), static_cast<float>(x),
                                          static_cast<float>(z), 0);
            // When a spawn fails the crowd stops there, with fewer than BUSY_ENTITIES figures.
            if (!e) break;
            e->facing = static_cast<int>(random() % 2);
            // Every third figure (i = 0, 3, 6, ...) gets colour map 1; those with i = 5, 15, 25,
            // ... are translucent, 12 of the 120.
            if (i % 3 == 0) entity_set_remap(e, 1);
            if (i % 10 == 5) e->translucent = 1;
        }
        // Players spawn after the crowd at x 400 and 460 onwards, with scores 123450, 246900 and
        // so on; each one's opponent is a first pool entry, given shown health 90.
        for (int p = 0; p < PLAYER_COUNT; ++p) {
            player_slot& slot = player_slots[p];
            slot.model = model_at(p);
            slot.lives = 3;
            slot.score = 123450 * (p + 1);
            slot.entity = entity_spawn(model_at(p)->name, 400.0f + 60 * p, 200, 0);
            slot.entity->player = p;
            slot.entity->shown_health = 130 - 40 * p;
            slot.opponent = &entity_pool[p];
            entity_pool[p].shown_health = 90;
        }
        level_play.go_arrow_until = 0xFFFFFFF0u;  // the arrow blinks throughout
        game_time = 1;
        timer_get_interval(TICKS_PER_SECOND);
        ready = true;
    }
};

}  // namespace

bool busy_level_ready() {
    // Built on the first call only. If platform_start fails, pack_bytes stays empty and a later
    // call tries again; a failure after the pack was built is not retried.
    static busy_level level;
    if (!level.ready && level.pack_bytes.empty()) level.set_up();
    return level.ready;
}

void busy_level_start_fight() {
    // The crowd as spawn entries (x from the view's left edge), and which
    // of them are drawn translucent.
    static spawn_entry crowd[ENTITY_POOL_CAPACITY];
    static bool translucent[ENTITY_POOL_CAPACITY];
    int count = 0;
    // The crowd is read out before entity_free_all clears the pool.
    for (const game_entity& e : entity_pool) {
        if (!e.exists || e.type != MODEL_TYPE_ENEMY) continue;
        spawn_entry& entry = crowd[count];
        entry = spawn_entry{};
        std::memcpy(entry.name, e.model->name, sizeof entry.name);
        // The copied name is cut to fit and always ends in a terminator.
        entry.name[sizeof entry.name - 1] = '\0';
        // Stored relative to the view's left edge: a figure at 400 with scroll_x 357 gets x 43.
        entry.x = static_cast<int32_t>(e.x - level_play.scroll_x);
        entry.z = static_cast<int32_t>(e.z);
        entry.map = e.remap ? 1 : 0;
        translucent[count++] = e.translucent != 0;
    }
    entity_free_all();  // game_time 0: the players stand at once instead of dropping in
    settings_apply_keys();
    // Players spawn before the crowd, so they are placed first in the pool.
    for (int p = 0; p < PLAYER_COUNT; ++p) player_spawn(p);
    for (int i = 0; i < count; ++i) {
        game_entity* e = level_spawn_entry(&crowd[i]);
        if (e && translucent[i]) e->translucent = 1;
    }
    // Back to 1, the value set_up left, once every spawn has been made at game_time 0.
    game_time = 1;
}
