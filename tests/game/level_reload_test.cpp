// F5 on a level played from a folder: edited files are loaded beside the old
// ones and kept, or given back whole when anything in them fails, with the
// message over the level; reloading again and again takes no more room.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/game_clock.h"
#include "data/level.h"
#include "data/model.h"
#include "data/model_list.h"
#include "engine/entity.h"
#include "engine/level_play.h"
#include "game/frame.h"
#include "game/level_reload.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "gfx/sprite_table.h"
#include "pak/pack.h"
#include "tests/data/data_pack.h"
#include "tests/support/capture.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// The one level every test starts and reloads; in the broken-edit cases a case whose file equals
// this path gets LEVEL_TEXT back when mended.
const char* const LEVEL = "data/levels/one.txt";

// A hero with every animation a player's behaviour needs, each one frame.
std::string hero_file(const std::string& name = "Hero", const std::string& type = "player", int health = 100,
                      const std::string& without = "") {
    // The header gives name, type and health, then each of the nine animations gets one frame of
    // data/chars/pic, except the one named by `without`. The default empty `without` matches none,
    // so all nine are written; hero_file("Hero", "player", 100, "rise") writes eight.
    std::string text = "name " + name + "\ntype " + type + "\nhealth " + std::to_string(health) + "\n";
    for (const char* anim : {"idle", "walk", "jump", "pain", "fall", "rise", "get", "grab", "throw"})
        if (without != anim) text += std::string("anim ") + anim + "\nframe data/chars/pic\n";
    return text;
}

// Hero comes in by a `load` line and Apple by a `know` line; the broken-list case appends a third
// line, which is why its message points at models.txt:3.
const char* const MODELS = "load Hero data/chars/hero.txt\nknow Apple data/chars/apple.txt\n";
const char* const APPLE = "name Apple\ntype item\nanim idle\nframe data/chars/pic\n";
const char* const LEVEL_TEXT =
    "background data/bgs/back\n"
    "panel data/bgs/panel none none\n"
    "order aaaa\n"
    "spawn Apple\n"
    "coords 100 200 0\n"
    "at 0\n";

// Each test writes its game files under a fresh folder's "game" subfolder, and start() opens that
// folder as the pack, so an edit written between calls is what the next reload reads.
class LevelReload : public ::testing::Test {
  protected:
    fs::path dir;

    // The screen is 320 by 240 and cleared, the size the pixel comparisons below assume; the
    // entity pool exists before start() spawns the hero's fighter.
    void SetUp() override {
        dir = fresh_test_folder("vyk-reload");
        release_game_data();
        scripted_backend::reset();
        start_platform(scripted_backend::get());
        main_screen = screen_alloc(320, 240);
        screen_clear(main_screen);
        entity_pool_create();
        write("data/models.txt", MODELS);
        write("data/chars/hero.txt", hero_file());
        write("data/chars/apple.txt", APPLE);
        write(LEVEL, LEVEL_TEXT);
        write_bytes("data/chars/pic", test_picture(16, 16));
        write_bytes("data/bgs/back", test_picture(320, 240, 40));
        write_bytes("data/bgs/panel", test_picture(100, 16, 60));
        write_bytes("data/sprites/font", test_picture(128, 128, 200));
        write_bytes("data/sprites/font2", test_picture(128, 128, 220));
    }
    // Undoes SetUp in about the reverse order: the shown message, the entities, the level play,
    // the game data, the pack and the platform, then the folder itself.
    void TearDown() override {
        level_reload_forget_message();
        entity_free_all();
        level_play_end();
        release_game_data();
        pack_system_close();
        platform_stop();
        scripted_backend::reset();
        fs::remove_all(dir);
    }

    // Parent folders are made first so nested names like data/chars/hero.txt can be written;
    // writing a name again truncates and replaces the file, which the cases rely on to edit and to
    // mend.
    void write(const std::string& name, const std::string& text) {
        fs::create_directories((dir / "game" / name).parent_path());
        std::ofstream(dir / "game" / name, std::ios::binary) << text;
    }
    void write_bytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        write(name, std::string(bytes.begin(), bytes.end()));
    }

    // The game as quick play starts it: the folder as the pack, the model
    // list, the level, and the hero's fighter in it.
    void start() {
        console_capture quiet;
        // The pack is opened on the folder, and its name is then copied into pack_name, which both
        // font loads take as their pack.
        pack_system_open((dir / "game").c_str(), "vyk.pak");
        std::strcpy(pack_name, "vyk.pak");
        font_load(0, "data/sprites/font", pack_name);
        font_load(1, "data/sprites/font2", pack_name);
        model_list_load();
        level_play_begin(LEVEL);
        // Slots are zeroed so only slot 0 holds a hero, with three lives; player_spawn(0) gives it
        // the fighter the broken-edit test checks.
        std::memset(player_slots, 0, sizeof player_slots);
        player_slots[0].model = model_find("Hero");
        player_slots[0].lives = 3;
        player_spawn(0);
    }

    static level_reload_heroes hero_names() {
        // Zero-initialised, so only the first name is set and it matches slot 0's model.
        level_reload_heroes heroes{};
        std::strcpy(heroes.name[0], "Hero");
        return heroes;
    }
};

TEST_F(LevelReload, EditedFilesAreLoadedAndTheOldOnesFreedEveryTime) {
    start();
    // Taken with one level loaded, so the repeated reloads below can be held to these same counts.
    const int sprites = sprite_table_count();
    const int anims = anim_pool_count();
    write(LEVEL, std::string(LEVEL_TEXT) + "wait\nat 300\n");
    // Health 150 tells the reloaded model from the old one, which had 100.
    write("data/chars/hero.txt", hero_file("Hero", "player", 150));

    console_capture console;
    ASSERT_TRUE(level_reload(LEVEL, hero_names())) << console.text();
    ASSERT_NE(level_current(), nullptr);
    EXPECT_EQ(level_current()->spawn_count, 2);
    EXPECT_EQ(level_current()->spawn[1].at, 300);
    ASSERT_NE(model_find("Hero"), nullptr);
    EXPECT_EQ(model_find("Hero")->health, 150);
    EXPECT_EQ(player_slots[0].model, model_find("Hero"));
    EXPECT_EQ(player_slots[0].entity, nullptr);  // the old fighter went with the old model
    // After the reload neither the apple nor a player fighter is in the pool.
    EXPECT_EQ(entity_find_type(MODEL_TYPE_ITEM | MODEL_TYPE_PLAYER), nullptr);
    EXPECT_STREQ(level_reload_message(), "");
    EXPECT_NE(console.text().find("Reloaded 'data/levels/one.txt'"), std::string::npos) << console.text();

    // Again and again: the old sprites and animations make room for the new.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(level_reload(LEVEL, hero_names())) << console.text();
    // Six reloads in all leave the counts where one load had them, so each reload gave back what
    // the one before took.
    EXPECT_EQ(sprite_table_count(), sprites);
    EXPECT_EQ(anim_pool_count(), anims);
}

TEST_F(LevelReload, ABrokenEditLeavesTheGameAsItWasAndSaysWhereAndWhy) {
    const struct {
        const char* name;
        const char* file;  // "" = a clash of names in the folder
        std::string text;
        const char* says;
    } cases[] = {
        {"a misspelt command", LEVEL, std::string(LEVEL_TEXT) + "spwan Apple\n",
         "Not reloaded: data/levels/one.txt:7: Command 'spwan' not understood!"},
        {"a model the list does not know", LEVEL, std::string(LEVEL_TEXT) + "spawn Rexx\n",
         "Not reloaded: data/levels/one.txt:7: Fatal: no cache entry for 'Rexx'"},
        {"a frame's picture missing", "data/chars/apple.txt", "name Apple\ntype item\nanim idle\nframe data/chars/nopic\n",
         "Not reloaded: data/chars/apple.txt:4: Unable to load file 'data/chars/nopic'"},
        {"a broken model list", "data/models.txt", std::string(MODELS) + "kno Crate data/chars/crate.txt\n",
         "Not reloaded: data/models.txt:3: Command 'kno' not understood"},
        {"a hero made an enemy", "data/chars/hero.txt", hero_file("Hero", "enemy"),
         "Hero 'Hero' is no longer a player model"},
        {"a hero without its rise", "data/chars/hero.txt", hero_file("Hero", "player", 100, "rise"),
         "the model has no 'rise' animation"},
        {"two names the engine cannot tell apart", "", "", "are the same name to the engine"},
    };
    start();
    game_entity* fighter = player_slots[0].entity;
    ASSERT_NE(fighter, nullptr);
    // Moved off its spawn point, so a fighter spawned anew would show by its x.
    fighter->x = 123;
    const level_def* level = level_current();
    const model_def* hero = model_find("Hero");
    const int sprites = sprite_table_count();
    const int anims = anim_pool_count();
    uint8_t palette[PALETTE_BYTES];
    // Kept byte for byte to show a failed reload leaves the colours untouched.
    std::memcpy(palette, game_palette, sizeof palette);
    level_play.scroll_pos = 77;

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty file name picks the clash case: ONE.TXT is written beside one.txt.
        if (c.file[0]) write(c.file, c.text);
        else write("data/levels/ONE.TXT", LEVEL_TEXT);
        console_capture console;
        EXPECT_FALSE(level_reload(LEVEL, hero_names()));
        EXPECT_NE(console.text().find(c.says), std::string::npos) << console.text();
        // The text shown over the level carries the same reason as the console.
        EXPECT_NE(std::string(level_reload_message()).find(c.says), std::string::npos) << level_reload_message();
        // Everything as it was: the level, the models, the sprites, the
        // fighter where it stood, the play's state and the colours.
        EXPECT_EQ(level_current(), level);
        EXPECT_EQ(level_current()->spawn_count, 1);
        EXPECT_EQ(model_find("Hero"), hero);
        EXPECT_EQ(hero->health, 100);
        EXPECT_EQ(model_find("Apple")->type, MODEL_TYPE_ITEM);
        EXPECT_EQ(sprite_table_count(), sprites);
        EXPECT_EQ(anim_pool_count(), anims);
        EXPECT_EQ(player_slots[0].entity, fighter);
        EXPECT_TRUE(fighter->exists);
        EXPECT_EQ(fighter->model, hero);
        EXPECT_EQ(fighter->x, 123);
        EXPECT_EQ(level_play.scroll_pos, 77);
        EXPECT_EQ(std::memcmp(palette, game_palette, sizeof palette), 0);
        // Mended, it reloads.
        if (c.file[0]) {
            // Picks the original text for the file that was broken; any other file is the hero's,
            // so hero_file() with its defaults.
            const std::string good = std::string(c.file) == LEVEL                 ? LEVEL_TEXT
                                     : std::string(c.file) == "data/models.txt"    ? MODELS
                                     : std::string(c.file) == "data/chars/apple.txt" ? APPLE
                                                                                      : hero_file();
            write(c.file, good);
        } else {
            // Removing the upper-case copy ends the clash of names.
            fs::remove(dir / "game/data/levels/ONE.TXT");
        }
    }
    // After all seven failures and mends, a reload still succeeds.
    EXPECT_TRUE(level_reload(LEVEL, hero_names()));
}

// The message shows as a band at the bottom of the picture; the rest of the
// picture is drawn as it would be without it.
TEST_F(LevelReload, TheMessageShowsOverTheLevel) {
    start();
    frame_update(1, 0);  // the clock stands (the backend's timer does not move): no tick runs after this
    frame_update(1, 0);
    // One byte per pixel, the whole 320 by 240 picture before the message.
    std::vector<uint8_t> plain(main_screen->pixels, main_screen->pixels + 320 * 240);
    write(LEVEL, std::string(LEVEL_TEXT) + "spwan Apple\n");
    {
        console_capture quiet;
        ASSERT_FALSE(level_reload(LEVEL, hero_names()));
    }
    frame_update(1, 0);
    std::vector<uint8_t> shown(main_screen->pixels, main_screen->pixels + 320 * 240);
    // first_changed_row stays -1 when no row differs, which fails the check below.
    int first_changed_row = -1, changed_rows = 0;
    for (int y = 0; y < 240; ++y) {
        if (std::memcmp(plain.data() + y * 320, shown.data() + y * 320, 320) == 0) continue;
        if (first_changed_row < 0) first_changed_row = y;
        ++changed_rows;
    }
    EXPECT_GT(first_changed_row, 180);  // a band at the bottom, the text on it
    // At least eight rows differ, the height of the band with its text.
    EXPECT_GE(changed_rows, 8);
    level_reload_forget_message();
    frame_update(1, 0);
    // With the message forgotten, the next frame is the plain picture again.
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), main_screen->pixels));
}

}  // namespace
