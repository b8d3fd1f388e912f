/*
 * Brings the game up and runs it. game_main parses the command line and applies "-res" and "-pak"
 * before anything is loaded, then calls game_startup. After that it goes, in turn, to an online
 * game when --host or --join was given, to the replay setup, to quick play when that setup names a
 * level, and otherwise to the title screen. game_startup brings the subsystems up in a fixed
 * order, and each failure ends through Shutdown, whose release sequence game_install_hooks must
 * install beforehand. State passes through globals written here and read by the rest of the game:
 * main_screen, video_screen, pack_name, global_samples and the shared sprite slots.
 */
#include "spine/startup.h"

#include <cstring>
#include <string>

#include "core/console.h"
#include "core/exit.h"
#include "core/settings.h"
#include "core/timer.h"
#include "core/version.h"
#include "data/level_order.h"
#include "data/model_list.h"
#include "engine/autoplay.h"
#include "engine/entity.h"
#include "game/online.h"
#include "game/play_level.h"
#include "game/title.h"
#include "gfx/font.h"
#include "gfx/remap.h"
#include "gfx/screen.h"
#include "gfx/sprite_table.h"
#include "gfx/video.h"
#include "input/control.h"
#include "seam/platform.h"
#include "pak/pack.h"
#include "sound/mixer.h"
#include "sound/output.h"
#include "spine/options.h"
#include "spine/quick_play.h"
#include "spine/shutdown.h"

namespace {

// One row of the shared sprite table: the global that receives the handle sprite_load returns, the
// pack path, and the hot spot passed with it.
struct shared_sprite {
    int* slot;
    const char* path;
    int hot_x, hot_y;
};

// One row of the shared sound table: the global_samples field that receives the id, and the
// sample's pack path.
struct shared_sample {
    int* id;
    const char* path;
};

// Loads the four fonts into slots 0 to 3 in order. The first failure ends the program and names
// the font by its 1-based number, so slot 0 failing gives "Unable to load font #1!".
void load_fonts() {
    static const char* const paths[4] = {"data/sprites/font", "data/sprites/font2", "data/sprites/font3",
                                         "data/sprites/font4"};
    for (int i = 0; i < 4; ++i) {
        exit_reading reading(paths[i]);  // standard error names the picture a missing font is read from
        if (!font_load(i, paths[i], pack_name)) Shutdown("Unable to load font #%d!\n", i + 1);
    }
}

// Sound is optional. When it is off in the settings, or sound_init(6) fails, the function returns
// early and every sample id keeps the value game_startup reset it to. Otherwise the mixer starts,
// and each shared sample is looked up by its path.
void start_sound() {
    if (!game_settings.sound_enabled || !sound_init(6)) {
        console_print("Sound disabled.\n");
        return;
    }
    // Without a sound device the mixer still runs at the output's rate and
    // its sound is dropped: the game behaves the same, silently.
    const platform_backend* backend = platform_get_backend();
    // With no backend there is no problem to report, so the message says the card was initialized.
    const char* problem = backend ? backend->sound_problem() : nullptr;
    if (problem) console_print("No sound device (%s): the game runs silent.\n", problem);
    else console_print("Soundcard initialized.\n");
    // A rate the output refuses only warns; start-up goes on.
    if (!sound_start(game_settings.sound_bits, game_settings.sound_frequency))
        console_print("Warning: can't play sound at %u Hz!\n", static_cast<unsigned>(game_settings.sound_frequency));
    // The settings' volume is scaled by 2047, so a volume of 8 becomes 16376.
    sound_output_set_volume(game_settings.sound_volume * 2047);
    console_print("Loading sounds...\n");
    global_sample_ids& g = global_samples;
    const shared_sample samples[] = {
        {&g.beat, "data/sounds/beat1.wav"},     {&g.fall, "data/sounds/fall.wav"},
        {&g.get, "data/sounds/get.wav"},        {&g.money, "data/sounds/money.wav"},
        {&g.jump, "data/sounds/jump.wav"},      {&g.indirect, "data/sounds/indirect.wav"},
        {&g.punch, "data/sounds/punch.wav"},    {&g.one_up, "data/sounds/1up.wav"},
        {&g.time_over, "data/sounds/timeover.wav"}, {&g.beep, "data/sounds/beep.wav"},
        {&g.beep2, "data/sounds/beep2.wav"},    {&g.bike, "data/sounds/bike.wav"},
    };
    // Each id is stored through the row's pointer, so a new shared sound needs only a new row in
    // the table.
    for (const auto& s : samples) *s.id = sound_sample_by_name(s.path);
}

// Fills shadow_sprites 1 to 6 plus the arrow and floor-hole sprites; entry 0 of shadow_sprites is
// not set here. The hot spot grows with the shadow's size, from (9, 3) for shadow1 to (34, 11) for
// shadow6. No result is checked: whatever sprite_load returns is stored.
void load_shared_sprites() {
    const shared_sprite sprites[] = {
        {&shadow_sprites[1], "data/sprites/shadow1", 9, 3},   {&shadow_sprites[2], "data/sprites/shadow2", 14, 5},
        {&shadow_sprites[3], "data/sprites/shadow3", 19, 6},  {&shadow_sprites[4], "data/sprites/shadow4", 24, 8},
        {&shadow_sprites[5], "data/sprites/shadow5", 29, 9},  {&shadow_sprites[6], "data/sprites/shadow6", 34, 11},
        {&arrow_sprite, "data/sprites/arrow", 0, 0},          {&floor_hole_sprite, "data/sprites/hole", 0, 0},
    };
    for (const auto& s : sprites) *s.slot = sprite_load(s.path, s.hot_x, s.hot_y);
}

}  // namespace

// Must run before game_startup, so that a Shutdown from any start-up step runs shutdown_release
// and the autoplay input hook is in place before input is sampled.
void game_install_hooks() {
    exit_set_release(shutdown_release);
    platform_set_input_hook(autoplay_input);
}

void game_startup() {
    console_print("Vyk V%X.%04X, compile date: Sep 17 2004\n\n", VYK_VERSION_MAJOR, VYK_VERSION_MINOR);
    // Runs first because later steps read game_settings: the TV placement, the sound options, the
    // control option and the keys.
    settings_load();
    video_set_tv(game_settings.tv_x_offset, game_settings.tv_y_offset, game_settings.tv_interlaced,
                 game_settings.tv_mode);

    console_print("Screen allocation...\n");
    main_screen = screen_alloc(VIDEO_WIDTH, VIDEO_HEIGHT);
    // This Shutdown, like those of the later steps, goes through the release sequence, which
    // tolerates everything not yet created.
    if (!main_screen) Shutdown("Not enough memory!\n");
    screen_clear(main_screen);

    console_print("Loading font...\n");
    load_fonts();

    console_print("Timer init...\n");
    timer_init();

    // Reset before start_sound, so that when sound is off no id is left over from an earlier run.
    global_samples = {};
    start_sound();

    console_print("Object engine init...\n");
    if (!entity_pool_create()) Shutdown("Not enough memory for game objects!\n");

    console_print("Loading sprites...\n");
    load_shared_sprites();

    console_print("Loading models...\n");
    model_list_load();

    console_print("Loading level order...\n");
    level_order_load();

    console_print("Input init...\n");
    // Keys from the settings are applied after the controls are set up for the configured control
    // option.
    control_init(game_settings.control_option);
    settings_apply_keys();

    console_print("Video mode...\n");
    // Under "-res", game_main has already allocated video_screen, and the mode takes its size.
    // Otherwise the mode is VIDEO_WIDTH by VIDEO_HEIGHT, and its failure message names a fixed
    // size.
    if (video_screen) {
        if (!video_set_mode(video_screen->width, video_screen->height))
            Shutdown("Unable to set video mode: %ix%i!\n", video_screen->width, video_screen->height);
    } else if (!video_set_mode(VIDEO_WIDTH, VIDEO_HEIGHT)) {
        Shutdown("Unable to set video mode: 320x240!\n");
    }

    identity_remap_reset();
}

void game_main(int argc, const char* const* argv) {
    game_options options;
    std::string bad;
    // A usage error prints the usage text and throws program_exit{1} directly, so no "Shutdown()
    // called" line and no release sequence follow.
    if (!options_parse(argc, argv, &options, &bad)) {
        std::string usage = options_usage(bad);
        console_write(usage.data(), usage.size());
        throw program_exit{1};
    }
    // The video screen is allocated before game_startup, because the video mode step reads its
    // size. Its failure throws status 1 at once.
    if (options.have_res) {
        video_screen = screen_alloc(options.res_width, options.res_height);
        if (!video_screen) {
            console_print("Not enough memory for %ix%i mode!\n", options.res_width, options.res_height);
            throw program_exit{1};
        }
    }
    if (!options.pak.empty()) {
        // strncpy does not terminate a name that fills the buffer, so the next line does. A longer
        // name is cut to PACK_NAME_SIZE - 1 characters.
        std::strncpy(pack_name, options.pak.c_str(), PACK_NAME_SIZE - 1);
        pack_name[PACK_NAME_SIZE - 1] = '\0';
    }
    game_startup();
    // Autoplay and the sync test are set after the start-up and before any level can play.
    autoplay_start(options.autoplay);
    play_level_set_synctest(options.synctest);
    if (options.host || options.join) {
        online_setup online;
        online.host = options.host;
        online.address = options.address;
        // A port of -1 means none was given, and the default is used.
        online.port = options.port < 0 ? ONLINE_DEFAULT_PORT : static_cast<uint16_t>(options.port);
        online.link_sim = options.net_sim;
        online.level = options.level;
        online.hero = options.hero;
        online.record_path = options.online_record;
        online_main(online);
    }
    // A replay plays with the level, hero and players it was recorded with.
    replay_setup setup;
    std::string error;
    // A setup that cannot be resolved ends through Shutdown with the error as its message.
    if (!platform_replay_setup(options.platform.setup, options.platform.players_given, &setup, &error))
        Shutdown("%s\n", error.c_str());
    if (setup.online) {
        // An online game's recording plays back through the online game.
        online_setup recorded;
        recorded.replay = true;
        recorded.level = setup.level;
        recorded.hero = setup.hero;
        recorded.hero2 = setup.hero2;
        recorded.games = setup.games;
        online_main(recorded);
    }
    // When a level results, quick_play never returns. Otherwise the title screen runs, and when it
    // returns the game quits normally with status 0.
    if (!setup.level.empty()) quick_play(setup.level.c_str(), setup.hero.c_str(), setup.players);
    title_logo();
    title_screen_run();
    shutdown_normal("%s", game_credits_message());
}
