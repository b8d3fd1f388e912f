// The option menus: limits and steps, the music toggle, saving on leaving,
// and the control setup's swap, back while waiting and cancel; the names it
// shows for the buttons.
#include "flow_support.h"
#include "game/control_setup.h"
#include "game/key_names.h"
#include "game/option_table.h"
#include "game/options_menu.h"

namespace {

// Record offsets of the settings the menus change.
constexpr std::size_t GAMMA_AT = 8, BRIGHTNESS_AT = 12, SOUND_VOLUME_AT = 24, MUSIC_ENABLED_AT = 28,
                      MUSIC_VOLUME_AT = 32, EFFECTS_VOLUME_AT = 36, KEYS_AT = 124, TV_X_AT = 200, TV_Y_AT = 204;
// A zero in a script's key list calls back() instead of pressing a button.
constexpr uint16_t BACK = 0;  // in a key list: the back key

class Options : public FlowTest {
protected:
    // Builds the whole input run before the menu starts: one idle present, each key's entries,
    // then two idle presents. last_key_at is the script's size just before the last key, so a menu
    // that read past it reached that key.
    void script(std::initializer_list<uint16_t> keys) {
        flow_backend::script.clear();
        flow_backend::next = 0;
        flow_backend::idle(1);  // a button held at the end of the last run is released
        for (uint16_t k : keys) {
            last_key_at = flow_backend::script.size();
            if (k == BACK) flow_backend::back();
            else flow_backend::press(k);
        }
        script_end = flow_backend::script.size();
        flow_backend::idle(2);
    }
    // The menu ended with the script's last key: not before it, and not
    // with the back keys after the script.
    void expect_script_used(const char* what) {
        // next past last_key_at means the last key was read; next at most script_end means the
        // menu left before the trailing idle presents.
        EXPECT_GT(flow_backend::next, last_key_at) << what << ": left before the last key";
        EXPECT_LE(flow_backend::next, script_end) << what << ": did not leave on the last key";
    }
    std::size_t last_key_at = 0, script_end = 0;
};

constexpr uint16_t UP = PAD_BUTTON_UP, DOWN = PAD_BUTTON_DOWN, LEFT = PAD_BUTTON_LEFT, RIGHT = PAD_BUTTON_RIGHT,
                   START = PAD_BUTTON_START;

TEST_F(Options, ValuesStayWithinTheirLimitsAndAreSavedOnLeaving) {
    struct limit_case {
        const char* what;
        // A pointer to a member lets one table cover every setting; the record offset checks the
        // same value in the saved file.
        int32_t settings_record::*field;
        int32_t from;
        std::initializer_list<uint16_t> keys;  // from the "Options" menu
        int32_t to;
        std::size_t offset;
    };
    // "gamma 252 stops at 256": one RIGHT would pass 256, so the value is held at 256; "brightness
    // steps by 8": RIGHT from 0 gives 8.
    const limit_case cases[] = {
        {"brightness steps by 8", &settings_record::brightness, 0, {RIGHT, BACK}, 8, BRIGHTNESS_AT},
        {"brightness stays at -256", &settings_record::brightness, -256, {LEFT, BACK}, -256, BRIGHTNESS_AT},
        {"gamma stays at 256", &settings_record::gamma, 256, {DOWN, RIGHT, BACK}, 256, GAMMA_AT},
        {"gamma 252 stops at 256", &settings_record::gamma, 252, {DOWN, RIGHT, BACK}, 256, GAMMA_AT},
        {"sound volume stays at 0", &settings_record::sound_volume, 0,
         {UP, UP, UP, START, LEFT, BACK, BACK}, 0, SOUND_VOLUME_AT},
        {"sound volume stays at 15", &settings_record::sound_volume, 15,
         {UP, UP, UP, START, RIGHT, BACK, BACK}, 15, SOUND_VOLUME_AT},
        {"sound volume steps by 1", &settings_record::sound_volume, 14,
         {UP, UP, UP, START, LEFT, BACK, BACK}, 13, SOUND_VOLUME_AT},
        {"effects volume stays at 512", &settings_record::effects_volume, 512,
         {UP, UP, UP, START, DOWN, RIGHT, BACK, BACK}, 512, EFFECTS_VOLUME_AT},
        {"music volume stays at 0", &settings_record::music_volume, 0,
         {UP, UP, UP, START, UP, UP, UP, LEFT, BACK, BACK}, 0, MUSIC_VOLUME_AT},
        {"music volume steps by 8", &settings_record::music_volume, 128,
         {UP, UP, UP, START, DOWN, DOWN, DOWN, RIGHT, BACK, BACK}, 136, MUSIC_VOLUME_AT},
        // The TV position has no limit of its own: it stops where a settings
        // file is kept to, so that what is saved loads the same.
        {"tv x offset stays at 4096", &settings_record::tv_x_offset, 4096, {UP, UP, START, RIGHT, BACK, BACK}, 4096,
         TV_X_AT},
        {"tv y offset stays at -4096", &settings_record::tv_y_offset, -4096,
         {UP, UP, START, DOWN, LEFT, BACK, BACK}, -4096, TV_Y_AT},
    };
    for (const limit_case& c : cases) {
        // Each case starts from default settings and no saved file, so saved_record reads only
        // this case's save.
        settings_defaults();
        game_settings.*c.field = c.from;
        std::filesystem::remove_all(save_folder);
        script(c.keys);
        options_menu();
        expect_script_used(c.what);
        EXPECT_EQ(game_settings.*c.field, c.to) << c.what;
        // The word at the setting's offset in the saved record equals the new value, so leaving
        // the menu wrote it.
        EXPECT_EQ(static_cast<int32_t>(word_at(saved_record(), c.offset)), c.to) << c.what;
    }
}

TEST_F(Options, BrightnessShowsAtOnce) {
    // A grey palette becomes the game's, so the shown frame's colour can be checked against
    // palette_adjust_channel with brightness 16.
    std::vector<uint8_t> palette = grey_palette();
    std::memcpy(game_palette, palette.data(), PALETTE_BYTES);
    script({RIGHT, RIGHT, BACK});
    options_menu();
    // Two RIGHT presses at 8 each from 0 give 16.
    EXPECT_EQ(game_settings.brightness, 16);
    EXPECT_EQ(video_last_frame().palette[3 * 100], palette_adjust_channel(100, 0, 16));
}

TEST_F(Options, BackgroundMusicTurnsOnlyWithLeftAndRight) {
    struct toggle_case {
        const char* what;
        int32_t enabled;
        uint16_t key;
        int32_t now_enabled;
        int playing;
    };
    const toggle_case cases[] = {
        {"a choose key does nothing", 1, START, 1, 1},
        {"right turns it off and stops the music", 1, RIGHT, 0, 0},
        {"left turns it on and starts the title music", 0, LEFT, 1, 1},
    };
    start_sound();
    for (const toggle_case& c : cases) {
        game_settings.music_enabled = c.enabled;
        // The menu music is started anew in each case, so what a key does to the playing music
        // starts from the same place.
        music_stop();
        music_start("data/music/menu.vyk", 1);
        // Two DOWNs reach "Background music:"; the case's key acts on it, then BACK leaves.
        script({DOWN, DOWN, c.key, BACK});
        sound_options_menu();
        expect_script_used(c.what);
        EXPECT_EQ(game_settings.music_enabled, c.now_enabled) << c.what;
        // Non-zero while music plays: only RIGHT stopped it, and LEFT started it again from off.
        EXPECT_EQ(music_get_info(nullptr, nullptr), c.playing) << c.what;
        EXPECT_EQ(static_cast<int32_t>(word_at(saved_record(), MUSIC_ENABLED_AT)), c.now_enabled) << c.what;
    }
}

TEST_F(Options, TheTvPositionMovesAtOnce) {
    // Two RIGHTs move x to 2, DOWN goes to the y row and LEFT moves y to -1; the backend's own
    // position checks that each step took effect at once.
    script({RIGHT, RIGHT, DOWN, LEFT, BACK});
    tv_options_menu();
    EXPECT_EQ(game_settings.tv_x_offset, 2);
    EXPECT_EQ(game_settings.tv_y_offset, -1);
    EXPECT_EQ(flow_backend::tv_x, 2);
    EXPECT_EQ(flow_backend::tv_y, -1);
}

TEST(OptionTables, EachSettingShowsInItsMenusWords) {
    struct text_case {
        const option_menu& menu;
        const char* label;
        int32_t value;
        const char* text;
    };
    const text_case cases[] = {
        {OPTIONS_MENU, "Gamma:", -256, "-256"},
        {SOUND_OPTIONS_MENU, "Sound volume:", 15, "15"},
        {SOUND_OPTIONS_MENU, "Background music:", 1, "Enabled"},
        {SOUND_OPTIONS_MENU, "Background music:", 0, "Disabled"},
        {SOUND_OPTIONS_MENU, "Show music titles:", 1, "Yes"},
        {SOUND_OPTIONS_MENU, "Show music titles:", 0, "No"},
        {TV_OPTIONS_MENU, "Interlaced:", 0, "No"},
        {TV_OPTIONS_MENU, "Mode:", 1, "Frame"},
        {TV_OPTIONS_MENU, "Mode:", 0, "Field"},
        {TV_OPTIONS_MENU, "Back", 0, ""},
        {CONTROLS_MENU, "Setup controls P1...", 0, ""},
    };
    for (const text_case& c : cases) {
        // Looks the item up by its label; if a label came twice the last one would be taken.
        const option_item* item = nullptr;
        for (int i = 0; i < c.menu.count; ++i)
            if (std::strcmp(c.menu.items[i].label, c.label) == 0) item = &c.menu.items[i];
        // A label not in the menu leaves item null and ends the test here.
        ASSERT_NE(item, nullptr) << c.label;
        char text[OPTION_VALUE_SIZE];
        option_item_text(*item, c.value, text);
        EXPECT_STREQ(text, c.text) << c.label << " " << c.value;
    }
}

// Player 1's keys, slots 0..8.
std::vector<int32_t> p1_keys() { return {game_settings.keys[0], game_settings.keys[0] + SETTINGS_KEYS_PER_PLAYER}; }
// Player 1's expected keys before any change: index 0 is "Move up" (13) and index 6 "Jump" (7),
// the pair the swap test exchanges.
const std::vector<int32_t> DEFAULT_P1 = {13, 15, 16, 14, 5, 8, 7, 12, 33};

TEST_F(Options, AKeyTakenFromAnotherActionSwapsWithIt) {
    // "Move up" gets Cross, which "Jump" had; "OK" is eight rows down.
    script({START, PAD_BUTTON_CROSS, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, START});
    control_setup(0);
    expect_script_used("swap");
    std::vector<int32_t> swapped = DEFAULT_P1;
    // Move up takes 7 and Jump takes 13.
    std::swap(swapped[0], swapped[6]);
    EXPECT_EQ(p1_keys(), swapped);
    // Bound at once and saved.
    EXPECT_EQ(player_controls[0].keymap[4], 7) << "up (bit 4) is now pad 1's Cross";
    EXPECT_EQ(player_controls[0].keymap[7], 13) << "jump (bit 7) is now pad 1's Up";
    // The keys start at KEYS_AT, four bytes each, so slot 6 is KEYS_AT + 24.
    EXPECT_EQ(word_at(saved_record(), KEYS_AT), 7u);
    EXPECT_EQ(word_at(saved_record(), KEYS_AT + 6 * 4), 13u);
}

TEST_F(Options, BackWhileWaitingPutsTheOldKeyBack) {
    // Choose "Move down", back while it waits: its key returns and the setup
    // goes on; "OK" (up from the first row wraps to "Cancel", then "OK")
    // binds the keys as they are.
    game_settings.brightness = -16;
    // DOWN selects "Move down"; BACK while it waits returns its key; three UPs wrap past "Cancel"
    // to "OK", and START binds.
    script({DOWN, START, BACK, UP, UP, UP, START});
    control_setup(0);
    expect_script_used("back while waiting");
    EXPECT_EQ(p1_keys(), DEFAULT_P1);
    // Slot 1, "Move down", at KEYS_AT + 4, still holds 15.
    EXPECT_EQ(word_at(saved_record(), KEYS_AT + 4), 15u) << "the old key was saved with OK";
    // The brightness in force on entry was saved too.
    EXPECT_EQ(static_cast<int32_t>(word_at(saved_record(), BRIGHTNESS_AT)), -16);
}

TEST_F(Options, CancelBringsBackEverySettingAsOnEntry) {
    struct cancel_case {
        const char* what;
        bool save_works;
        uint16_t leave;  // BACK or START on "Cancel"
    };
    const cancel_case cases[] = {
        {"Cancel", true, START},
        {"the back key", true, BACK},
        {"Cancel without a writable settings folder", false, START},
    };
    for (const cancel_case& c : cases) {
        settings_defaults();
        std::filesystem::remove_all(save_folder);
        // A fault value of 0 makes the save fail, and -1 puts saving back before the checks.
        save_set_write_fault(c.save_works ? -1 : 0);
        game_settings.brightness = -16;  // changed in the options, in force
        game_settings.games_finished = 2;
        // START picks the first row and Square binds it; then either the back key, or UP to
        // "Cancel" and START.
        if (c.leave == BACK) script({START, PAD_BUTTON_SQUARE, BACK});
        else script({START, PAD_BUTTON_SQUARE, UP, START});
        control_setup(0);
        save_set_write_fault(-1);
        expect_script_used(c.what);
        // Cancel undoes the new binding, and leaves both the brightness and the finished-game
        // count as they were on entry.
        EXPECT_EQ(p1_keys(), DEFAULT_P1) << c.what;
        EXPECT_EQ(game_settings.brightness, -16) << c.what;
        EXPECT_EQ(game_settings.games_finished, 2u) << c.what;
    }
}

TEST(KeyLabels, NameTheButtonTheKeyboardKeyAndThePadButton) {
    struct label_case {
        int key, player;
        const char* label;
    };
    // Key 24 reads differently for each player index; keys 0, -4 and 40 show "...", and key 33 for
    // the second player shows "undefined".
    const label_case cases[] = {
        {8, 0, "Square (Z / pad X)"},       {24, 1, "Square (U / pad X)"},
        {12, 0, "Start (Enter / pad Start)"}, {13, 0, "Up (Up / d-pad)"},
        {31, 1, "Down (K / d-pad)"},        {10, 0, "L3 (left stick)"},
        {24, 0, "P2 Square (U)"},           {5, 1, "P1 Triangle (C)"},
        {0, 0, "..."},                      {33, 1, "undefined"},
        {-4, 0, "..."},                     {40, 0, "..."},
    };
    for (const label_case& c : cases) {
        char label[KEY_LABEL_SIZE];
        key_label(c.key, c.player, label);
        EXPECT_STREQ(label, c.label) << c.key << " for player " << c.player + 1;
    }
}

}  // namespace
