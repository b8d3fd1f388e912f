// Online play: connecting, the handshake and the setup both sides bring,
// the common start, the lockstep frames of the screens outside the levels,
// the rollback frames of the levels, and what a player sees of the link.
#include "game/online.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/console.h"
#include "core/exit.h"
#include "core/game_clock.h"
#include "core/settings.h"
#include "core/timer.h"
#include "core/version.h"
#include "data/level.h"
#include "data/level_order.h"
#include "data/model.h"
#include "data/model_list.h"
#include "engine/autoplay.h"
#include "engine/entity.h"
#include "engine/level_draw.h"
#include "engine/level_state.h"
#include "game/difficulty.h"
#include "game/frame.h"
#include "game/game_sequence.h"
#include "game/level_frames.h"
#include "game/menu.h"
#include "game/play_level.h"
#include "gfx/background.h"
#include "gfx/font.h"
#include "gfx/video.h"
#include "input/control.h"
#include "net/link_sim.h"
#include "net/lockstep.h"
#include "net/peer.h"
#include "net/rollback.h"
#include "pak/pack.h"
#include "seam/net_transport.h"
#include "seam/platform.h"
#include "seam/replay.h"
#include "sound/music.h"
#include "sound/random.h"

namespace {

constexpr int ONLINE_LIVES = 3;           // a game of one level: lives and credits as in quick play
constexpr int ONLINE_CREDITS = 4;
constexpr uint32_t ONLINE_KEYS = 0x3fe;   // every game key but back (Escape leaves the online game)
constexpr int NOTICE_FRAMES = 300;        // a notice stays 5 seconds
constexpr int TEXT_X = 60;                // where the online screens and notices print
constexpr int TEXT_Y = 120;
constexpr int TEXT_LINE = 10;
constexpr int FIGURES_X = 4;              // the link's figures (F6), below the HUD
constexpr int FIGURES_Y = 44;
constexpr const char* BACKDROP = "data/bgs/titleb";

struct online_state {
    bool active = false;
    online_setup setup;
    int link = -1;
    net_peer peer{};
    std::unique_ptr<link_sim> sim;
    lockstep_session lockstep{};
    bool lockstep_running = false;
    int lockstep_frame = 0;  // frames played by the running lockstep session
    std::unique_ptr<rollback_session> rollback;
    std::unique_ptr<level_frames> frames;
    int local = 0;  // this side's player: 0 the host, 1 the joiner
    uint32_t mask[2] = {ONLINE_KEYS, ONLINE_KEYS};  // the keys that count of each player
    net_setup mine{};
    net_setup theirs{};
    uint32_t own_games_finished = 0;
    bool games_borrowed = false;
    char notice[128] = "";
    int notice_frames = 0;
    bool show_figures = false;
    replay_file record;       // --record: the frames played, both players' keys
    int recorded = 0;         // a level's frames written so far
};

online_state online;

void notice(const char* text) {
    std::snprintf(online.notice, sizeof online.notice, "%s", text);
    online.notice_frames = NOTICE_FRAMES;
    console_print("Online: %s\n", text);
}

// A checksum of the pack's every name and every byte, in name order, so two
// sides with the same game agree and any other pack differs.
uint32_t pack_checksum() {
    std::vector<std::string> names = pack_file_names();
    std::sort(names.begin(), names.end());
    uint32_t h = 2166136261u;
    auto mix = [&h](const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 16777619u;
    };
    for (const std::string& name : names) {
        mix(name.c_str(), name.size() + 1);
        int size = 0;
        char* bytes = pack_read_whole_file(name.c_str(), pack_name, &size);
        if (bytes) mix(bytes, static_cast<std::size_t>(size));
        std::free(bytes);
    }
    return h;
}

// This side's game keys of the frame, from the latched pads through this
// side's own player-1 key settings.
uint16_t local_keys() { return static_cast<uint16_t>(control_keys_now(player_controls[0]) & ONLINE_KEYS); }

// Escape (the back key) and a closed window leave the online game.
void leave_on_request() {
    if (platform_input().events & FRAME_EVENT_BACK) shutdown_normal("%s", game_credits_message());
}

// A frame that played nothing waits a moment before the next: a window's
// present waits for the display anyway, but headless a waiting side would
// ask the network as fast as the machine runs.
void idle_a_moment() {
    if (platform_get_options().headless) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The picture of a frame that waits for the other side: shown again.
void present_again() {
    idle_a_moment();
    video_present_main();
    if (platform_quit_requested()) shutdown_normal("%s", game_credits_message());
    leave_on_request();
}

// The online screens' text over the menus' backdrop: up to three lines.
void status_frame(const char* a, const char* b = nullptr, const char* c = nullptr) {
    const char* lines[] = {a, b, c};
    for (int i = 0; i < 3; ++i)
        if (lines[i]) font_print(TEXT_X, TEXT_Y + i * TEXT_LINE, MENU_FONT, "%s", lines[i]);
    frame_update(0, 0);
    if (all_newkeys & GAME_KEY_BACK) shutdown_normal("%s", game_credits_message());
}

// The next frame of a recording played back; the end of the recording ends
// the run on the last picture.
frame_input replayed_frame() {
    frame_input in{};
    std::string error;
    const int got = platform_replay_next(&in, &error);
    if (got < 0) halt("%s\n", error.c_str());
    if (got == 0) video_end_run();
    return in;
}

// True when the recording's next frame belongs to a level.
bool replay_level_frame_next() {
    frame_input in{};
    std::string error;
    return platform_replay_peek(&in, &error) == 1 && (in.events & 1);
}

void record_frame(const uint32_t keys[2], bool level_frame, uint16_t clock) {
    if (!online.record.file) return;
    frame_input line{};
    line.pads[0] = static_cast<uint16_t>(keys[0]);
    line.pads[1] = static_cast<uint16_t>(keys[1]);
    line.events = level_frame ? 1 : 0;
    line.timer = clock;
    replay_write(&online.record, line);
}

void start_lockstep() {
    if (!online.setup.replay) lockstep_start(&online.lockstep, &online.peer, online.local, -1);
    online.lockstep_running = true;
    online.lockstep_frame = 0;
    // Each session plays on its own online clock from 0.
    timer_set_start_point(level_frames_clock(0));
}

// Connects and runs the handshake; every failure ends the program with one
// line that says why.
void connect(const online_setup& setup) {
    const net_transport* transport = net_get_transport();
    if (!transport) Shutdown("Online: this build of the game has no network\n");
    std::string error;
    char line[96];
    if (setup.host) {
        online.link = transport->host(setup.port, false, &error);
        if (online.link < 0) Shutdown("Online: cannot host on port %u: %s\n", unsigned{setup.port}, error.c_str());
        const int port = transport->local_port(online.link);
        std::snprintf(line, sizeof line, "Waiting for a player on port %d", port);
        console_print("Online: waiting for a player on port %d\n", port);
    } else {
        online.link = transport->connect(setup.address.c_str(), setup.port, &error);
        if (online.link < 0)
            Shutdown("Online: cannot join %s:%u: %s\n", setup.address.c_str(), unsigned{setup.port}, error.c_str());
        std::snprintf(line, sizeof line, "Joining %s:%u", setup.address.c_str(), unsigned{setup.port});
        console_print("Online: joining %s:%u\n", setup.address.c_str(), unsigned{setup.port});
    }
    net_channel channel = net_channel_transport(online.link);
    if (!setup.link_sim.empty()) {
        link_sim_config config;
        if (!link_sim_parse(setup.link_sim.c_str(), &config, &error)) Shutdown("Online: %s\n", error.c_str());
        online.sim = std::make_unique<link_sim>();
        if (!link_sim_start(online.sim.get(), config, channel, net_clock_real(), &error))
            Shutdown("Online: %s\n", error.c_str());
        channel = link_sim_channel(online.sim.get());
    }
    net_hello hello{};
    hello.engine_major = VYK_VERSION_MAJOR;
    hello.engine_minor = VYK_VERSION_MINOR;
    hello.pack_checksum = pack_checksum();
    net_peer_start(&online.peer, channel, net_clock_real(), setup.host ? NET_ROLE_HOST : NET_ROLE_JOINER, hello);

    background_load(BACKDROP, 0);
    std::string why;
    for (;;) {
        const net_handshake_status status = net_peer_handshake(&online.peer, &why);
        if (status == NET_HANDSHAKE_DONE) break;
        if (status == NET_HANDSHAKE_FAILED) Shutdown("Online: %s\n", why.c_str());
        status_frame(line, "Escape leaves");
    }
    console_print("Online: connected, round trip %d ms\n", net_peer_round_trip(&online.peer));
}

// Both sides say what they bring; the host's level and finished games count.
void exchange_setup(const online_setup& setup) {
    net_setup& mine = online.mine;
    mine = net_setup{};
    mine.games_finished = game_settings.games_finished;
    if (setup.host) std::snprintf(mine.level, sizeof mine.level, "%s", setup.level.c_str());
    std::snprintf(mine.hero, sizeof mine.hero, "%s", setup.hero.c_str());
    net_message m{};
    m.type = NET_MSG_SETUP;
    m.setup = mine;
    if (!net_peer_send(&online.peer, m, true)) Shutdown("Online: %s\n", "the setup could not be sent");
    while (!online.peer.setup_heard) {
        net_message in;
        while (net_peer_receive(&online.peer, &in)) {
            // Session messages before the sessions start come again.
        }
        net_peer_tick(&online.peer);
        if (net_peer_gone(&online.peer)) Shutdown("Online: %s\n", net_peer_gone_text(&online.peer));
        if (!online.peer.setup_heard) status_frame("Connected", "Waiting for the other side...");
    }
    online.theirs = online.peer.setup;
}

// Both sides begin from the same state: nothing of what this program did
// before the online game may reach the game's rules.
void common_start() {
    entity_free_all();
    std::memset(player_slots, 0, sizeof player_slots);
    level_play = level_play_state{};
    game_random_reset();
    level_draw_carry neutral{};
    for (int i = 0; i < LEVEL_NEON_COLOURS; ++i) neutral.neon_map[i] = static_cast<uint8_t>(LEVEL_NEON_FIRST + i);
    level_draw_set_state(neutral);
    for (control_map& map : player_controls) map.keys = map.newkeys = 0;
    all_newkeys = 0;
    game_time = 0;
    const net_setup& host = online.local == 0 ? online.mine : online.theirs;
    online.own_games_finished = game_settings.games_finished;
    online.games_borrowed = true;
    game_settings.games_finished = host.games_finished;
}

// A game of one level: the host's level, each side's hero.
[[noreturn]] void play_one_level() {
    const net_setup& host = online.local == 0 ? online.mine : online.theirs;
    const net_setup& joiner = online.local == 0 ? online.theirs : online.mine;
    const int handle = pack_open(host.level, pack_name);
    if (handle < 0) Shutdown("Online: level '%s' is not in the pack\n", host.level);
    pack_close(handle);
    const char* heroes[2] = {host.hero, joiner.hero};
    model_def* first = model_next_player(nullptr);
    for (int p = 0; p < PLAYER_COUNT; ++p) {
        model_def* hero = heroes[p][0] ? model_find(heroes[p]) : first;
        if (!hero || hero->type != MODEL_TYPE_PLAYER) Shutdown("Online: unknown hero '%s'\n", heroes[p]);
        player_slot& slot = player_slots[p];
        slot.model = hero;
        slot.remap = p;
        slot.lives = ONLINE_LIVES;
    }
    level_play.credits = ONLINE_CREDITS;
    play_level(host.level);  // ends the program at the level's end (online_level_loop)
    shutdown_normal("%s", game_credits_message());
}

// The whole game: the host chooses the set, both choose their heroes, the
// set is played; then the host chooses again.
[[noreturn]] void play_games() {
    for (;;) {
        background_load(BACKDROP, 0);
        online.mask[1] = 0;  // the host, player 1, chooses the set
        const int set = difficulty_menu();
        online.mask[1] = ONLINE_KEYS;
        if (set < 0) shutdown_normal("%s", game_credits_message());
        game_sequence(player_controls[0].newkeys & MENU_CHOOSE_KEYS, 0, set);
    }
}

void draw_overlay() {
    online_state& o = online;
    if (o.notice_frames > 0) {
        font_print(TEXT_X, TEXT_Y, MENU_FONT, "%s", o.notice);
        --o.notice_frames;
    }
    if (!o.show_figures) return;
    char line[96];
    const int round_trip = net_peer_round_trip(&o.peer);
    if (o.rollback && level_current()) {
        const rollback_figures f = rollback_get_figures(o.rollback.get());
        std::snprintf(line, sizeof line, "Round trip %d ms  delay %d  rollbacks %ld/s", round_trip, f.input_delay,
                      f.rollbacks_per_second);
    } else {
        std::snprintf(line, sizeof line, "Round trip %d ms  delay %d", round_trip, o.lockstep.delay);
    }
    font_print(FIGURES_X, FIGURES_Y, MENU_FONT, "%s", line);
}

void follow_figures_key() {
    if (platform_input().events & FRAME_EVENT_NET_FIGURES) online.show_figures = !online.show_figures;
}

}  // namespace

bool online_active() { return online.active; }

int online_local_player() { return online.active ? online.local : -1; }

bool online_lockstep_keys(uint32_t keys[2]) {
    online_state& o = online;
    if (!o.active || !o.lockstep_running) return false;
    follow_figures_key();
    uint16_t pads[2] = {0, 0};
    if (o.setup.replay) {
        const frame_input in = replayed_frame();
        pads[0] = in.pads[0];
        pads[1] = in.pads[1];
    }
    while (!o.setup.replay) {
        leave_on_request();
        const lockstep_status status = lockstep_frame(&o.lockstep, local_keys(), pads);
        if (status == LOCKSTEP_READY) break;
        if (status == LOCKSTEP_PEER_GONE) {
            notice(lockstep_message(&o.lockstep));
            continue;
        }
        present_again();
    }
    for (int p = 0; p < 2; ++p) keys[p] = pads[p] & o.mask[p];
    ++o.lockstep_frame;
    frame_input in = platform_input();
    in.timer = level_frames_clock(o.lockstep_frame);
    platform_use_input(in);
    record_frame(keys, false, in.timer);
    return true;
}

namespace {

// A recording's level: its frames one after another, as long as they are
// the level's.
void replay_level() {
    online_state& o = online;
    net_game_callbacks game = level_frames_callbacks(o.frames.get());
    while (replay_level_frame_next()) {
        frame_draw(1);
        draw_overlay();
        frame_show(1, 0);
        const frame_input in = replayed_frame();
        game.advance_frame(game.context, in.pads, false);
        level_frames_music_follows();
        music_show_title();
        music_update();
    }
}

// Writes the level's frames both sides have played with the real keys.
void record_confirmed() {
    online_state& o = online;
    if (!o.record.file) return;
    const int confirmed = rollback_confirmed_frame(o.rollback.get());
    for (; o.recorded < confirmed && o.recorded < o.frames->frame; ++o.recorded) {
        const rollback_session& r = *o.rollback;
        uint32_t keys[2];
        keys[o.local] = input_queue_local(&r.inputs, o.recorded);
        keys[1 - o.local] = r.alone && o.recorded >= r.inputs.remote_next ? 0 : input_queue_remote(&r.inputs, o.recorded);
        record_frame(keys, true, level_frames_clock(o.recorded + 1));
    }
}

// A level played with the other side: rollback.
void network_level() {
    online_state& o = online;
    rollback_start(o.rollback.get(), &o.peer, level_frames_callbacks(o.frames.get()), o.local, -1);
    o.recorded = 0;
    for (;;) {
        frame_draw(1);
        draw_overlay();
        frame_show(1, 0);
        leave_on_request();
        follow_figures_key();
        const rollback_status status = rollback_frame(o.rollback.get(), local_keys());
        if (status == ROLLBACK_PEER_GONE) notice(rollback_message(o.rollback.get()));
        if (status == ROLLBACK_WAIT) idle_a_moment();
        if (status == ROLLBACK_DESYNC) Shutdown("Online: %s\n", rollback_message(o.rollback.get()));
        record_confirmed();
        level_frames_music_follows();
        music_show_title();
        music_update();
        autoplay_level_observe();
        // The level ends on a frame both sides have played with the real keys.
        if (level_play.level_over && rollback_confirmed_frame(o.rollback.get()) >= o.frames->frame) break;
    }
    record_confirmed();
    const rollback_figures f = rollback_get_figures(o.rollback.get());
    console_print("Online: level played in %ld frames; %ld rollbacks, %ld frames played again (the longest "
                  "rollback %d frames, the slowest %.2f ms); %ld waits; %ld bytes sent a second\n",
                  f.frames, f.rollbacks, f.resimulated, f.longest_rollback, f.worst_rollback_us / 1000.0, f.waits,
                  f.bytes_per_second);
    rollback_end(o.rollback.get());
}

}  // namespace

void online_level_loop() {
    online_state& o = online;
    if (o.lockstep_running && !o.setup.replay) lockstep_end(&o.lockstep);
    o.lockstep_running = false;
    if (!o.frames) o.frames = std::make_unique<level_frames>();
    if (!o.rollback) o.rollback = std::make_unique<rollback_session>();
    frame_rules(1);
    level_frames_start(o.frames.get(), true);
    if (o.setup.replay) replay_level();
    else network_level();
    const net_setup& host = o.local == 0 ? o.mine : o.theirs;
    if (host.level[0]) {
        // A game of one level ends here, on a picture of the state both
        // sides agree on.
        frame_draw(1);
        frame_show(1, 0);
        video_end_run();
    }
    start_lockstep();
}

void online_main(const online_setup& setup) {
    online.setup = setup;
    online.local = setup.host || setup.replay ? 0 : 1;
    autoplay_set_seat(online.local);
    if (setup.replay) {
        // What both sides brought, as the recording keeps it.
        std::snprintf(online.mine.level, sizeof online.mine.level, "%s", setup.level.c_str());
        std::snprintf(online.mine.hero, sizeof online.mine.hero, "%s", setup.hero.c_str());
        online.mine.games_finished = setup.games;
        std::snprintf(online.theirs.hero, sizeof online.theirs.hero, "%s", setup.hero2.c_str());
    } else {
        connect(setup);
        exchange_setup(setup);
    }
    common_start();
    if (!setup.record_path.empty()) {
        const net_setup& host = online.local == 0 ? online.mine : online.theirs;
        const net_setup& joiner = online.local == 0 ? online.theirs : online.mine;
        replay_setup kept;
        kept.level = host.level;
        kept.hero = host.hero;
        kept.players = 2;
        kept.online = true;
        kept.hero2 = joiner.hero;
        kept.games = host.games_finished;
        std::string error;
        if (!replay_create(&online.record, setup.record_path, kept, &error)) Shutdown("%s\n", error.c_str());
    }
    online.active = true;
    start_lockstep();
    const net_setup& host = online.local == 0 ? online.mine : online.theirs;
    if (host.level[0]) play_one_level();
    play_games();
}

void online_close() {
    online_state& o = online;
    if (o.games_borrowed) {
        // A set finished online counts once more on this side's own count.
        const net_setup& host = o.local == 0 ? o.mine : o.theirs;
        const uint32_t finished_online = game_settings.games_finished > host.games_finished
                                             ? game_settings.games_finished - host.games_finished
                                             : 0;
        game_settings.games_finished = o.own_games_finished + finished_online;
        if (finished_online) settings_save();
        o.games_borrowed = false;
    }
    replay_close(&o.record);
    if (o.link >= 0) {
        if (!net_peer_gone(&o.peer) && o.peer.connected_once) net_peer_quit(&o.peer, NET_QUIT_LEFT);
        if (const net_transport* transport = net_get_transport()) transport->close(o.link);
        o.link = -1;
    }
    o.active = false;
    o.lockstep_running = false;
}
