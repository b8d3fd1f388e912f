#pragma once
// The platform seam: the few things the engine asks of a machine. One
// backend is active (headless or a window); the engine never sees which.

#include <cstdint>
#include <string>
#include <utility>

// What the machine delivered for one presented frame. Sampled once per
// present, recorded into and replayed from replay files.
struct frame_input {
    uint16_t pads[2];  // pad button masks of ports 0 and 1 (bit set = held)
    uint8_t events;    // FRAME_EVENT_* bits
    uint16_t timer;    // hardware timer counter (15,750 counts a second)
};
constexpr uint8_t FRAME_EVENT_BACK = 1;  // the back key was pressed (Escape)
constexpr uint8_t FRAME_EVENT_QUIT = 2;  // the window was closed
constexpr uint8_t FRAME_EVENT_DEBUG_BOXES = 4;  // F1: show or hide every entity's boxes
constexpr uint8_t FRAME_EVENT_SPAWN_LIST = 8;   // F4: show or hide the level's spawn list
constexpr uint8_t FRAME_EVENT_RELOAD = 16;      // F5: reload the level and its models and start it again
constexpr uint8_t FRAME_EVENT_NET_FIGURES = 32;  // F6: show or hide the online link's figures
// Every event a frame can carry (a replay holds no other bits).
constexpr uint8_t FRAME_EVENT_ALL = FRAME_EVENT_BACK | FRAME_EVENT_QUIT | FRAME_EVENT_DEBUG_BOXES |
                                   FRAME_EVENT_SPAWN_LIST | FRAME_EVENT_RELOAD | FRAME_EVENT_NET_FIGURES;

// The mixer: fills frames samples of the left and of the right channel.
// Called from the sound device's thread (the main thread when headless).
using platform_mixer_fn = void (*)(int16_t* left, int16_t* right, int frames);
// Largest block a mixer is asked for.
constexpr int PLATFORM_MIX_BLOCK_MAX = 1920;
// Output rate of every backend.
constexpr int PLATFORM_OUTPUT_RATE = 48000;

// A backend: a real port of the platform layer. Every function must be set.
struct platform_backend {
    const char* name;
    // Opens the display and the sound device; false with a message when the
    // machine cannot run this backend.
    bool (*open)(std::string* error);
    void (*close)();
    // Shows width x height indices through the 768-byte palette, shifted by
    // the TV offsets, and returns at the display's next frame.
    void (*present)(const uint8_t* pixels, int width, int height, const uint8_t* palette,
                    int tv_x, int tv_y);
    // Samples the pads and window events after a present.
    void (*poll)(frame_input* input);
    // Hardware timer: 15,750 counts a second, any origin, wraps at 16 bits.
    uint16_t (*timer_now)();
    // Mixer start/stop (nullptr = silence) and output gain (1.0 = full).
    // Without a sound device the backend still runs the mixer at the
    // output's rate and discards what it makes, so the sound clock moves.
    void (*set_mixer)(platform_mixer_fn mixer);
    void (*set_gain)(float gain);
    // The video mode: the size of the picture the game presents ("-res");
    // a window takes that size.
    void (*set_mode)(int width, int height);
    // Why no sound device plays the mix (a static text), or nullptr when one
    // does.
    const char* (*sound_problem)();
};

// What a run was started with that the same pads need to play the same way
// (the quick play's level, hero and players): recorded in a replay file's
// header and taken from it when the file is played back.
struct replay_setup {
    replay_setup(std::string level_ = "", std::string hero_ = "", int players_ = 1)
        : level(std::move(level_)), hero(std::move(hero_)), players(players_) {}
    std::string level;  // --level: "" = the game from the title
    std::string hero;   // --hero: "" = the first selectable hero
    int players = 1;    // 1 or 2
    // An online game's recording: its frames hold both players' game keys on
    // the online clock, one line per frame the game played (not per present),
    // read by the game itself; level and hero are the host's, hero2 the
    // joiner's, games the host's finished games.
    bool online = false;
    std::string hero2;
    unsigned games = 0;
};

// Options of the PC build that the platform layer uses.
struct platform_options {
    bool headless = false;
    long frames = -1;              // end normally after this many presents (-1: never)
    std::string record_path;       // --record
    std::string replay_path;       // --replay
    std::string screenshot_path;   // --screenshot (with --frames)
    std::string audio_out_path;    // --audio-out (headless)
    std::string save_dir;          // --save-dir
    bool fullscreen = false;       // --fullscreen
    replay_setup setup;            // as the command line asks it
    bool players_given = false;    // --players was on the command line
};

// Installs the backend and its options; opens it. False with a message
// (also when the replay file was recorded with another setup than the
// options ask for). A replay file's setup becomes the options' setup; a
// recording starts with the options' setup.
bool platform_start(const platform_backend* backend, const platform_options& options,
                     std::string* error);
// Closes the backend and any replay files; safe when never started.
void platform_stop();
const platform_options& platform_get_options();
const platform_backend* platform_get_backend();

// Called by the video driver after each present: samples (or replays) the
// frame's input and records it when recording.
enum platform_latch_result {
    PLATFORM_LATCH_OK = 0,
    PLATFORM_LATCH_END = 1,    // a replayed run has no frames left: the run is over
    PLATFORM_LATCH_ERROR = 2,  // the replay file is malformed; *error says where
};
platform_latch_result platform_latch_input(std::string* error);
// True once the last frame of the replay being played has been latched: the
// run ends before it would present another frame.
bool platform_replay_finished();
// The setup the run plays with: the replay file's when one is played
// (replay_apply_setup: asked only fills in what a version 1 file leaves
// open, and a mismatch is false with a message), else asked.
bool platform_replay_setup(const replay_setup& asked, bool players_asked, replay_setup* out, std::string* error);
// An online recording's frames, read by the game (presents then only sample
// the devices): the next frame into *out and on to the one after (peek: the
// next without moving on). 1 a frame, 0 none left, -1 a malformed line
// (*error says where), or 0 when no online recording is played.
int platform_replay_next(frame_input* out, std::string* error);
int platform_replay_peek(frame_input* out, std::string* error);
// The input latched at the last present.
const frame_input& platform_input();
// Puts input in place of the latched one until the next present: online play
// and the sync test play a frame with the input they decide (both players'
// pads, their clock), not the one the machine gave. Nothing is recorded.
void platform_use_input(const frame_input& input);
// A hand on the pads: called by the latch with every frame's input sampled
// from the devices, before it is recorded and used, so that what it presses
// is kept in a recording like a person's presses. Replayed frames are used
// as recorded and never passed to it. The start-up installs one (the
// autoplay fighter); nullptr removes it. It stays across platform_start.
using platform_input_hook_fn = void (*)(frame_input* input);
void platform_set_input_hook(platform_input_hook_fn hook);
// Timer counter as seen by the engine (latched per present).
uint16_t platform_timer_read();
// True once the window was closed, a replayed quit arrived or a quit was
// requested (SIGINT, SIGTERM).
bool platform_quit_requested();
// Asks the program to quit normally at its next present. Safe to call from
// a signal handler.
void platform_request_quit();
// Installs platform_request_quit as the handler of SIGINT and SIGTERM.
void platform_catch_quit_signals();
