#pragma once
// The spine: the game's main, the start-up sequence and the shared things it
// loads (main screen, shared sprites, global samples).

#include <cstdint>

struct pixel_screen;

constexpr int PACK_NAME_SIZE = 256;
constexpr int SHADOW_SPRITE_COUNT = 7;  // indexed by shadow number 1..6; 0 = none

// The pack-file name every loader passes (default "vyk.pak", "-pak" sets it).
extern char pack_name[PACK_NAME_SIZE];
// The 320x240 screen every frame is composed on (nullptr before start-up).
extern pixel_screen* main_screen;
// The "-res" screen presented instead of main_screen, or nullptr.
extern pixel_screen* video_screen;

extern int shadow_sprites[SHADOW_SPRITE_COUNT];
extern int arrow_sprite;
extern int floor_hole_sprite;
extern uint8_t identity_remap[256];

// Sample ids loaded at start-up (0 while sound is disabled, -1 when a file
// failed to load). Field order is the record's; loading order differs.
struct global_sample_ids {
    int beat, indirect, get, money, fall, jump, punch, one_up, time_over, beep, beep2, bike;
};
extern global_sample_ids global_samples;

// Options, start-up, then the title screen. Ends through Shutdown (throws
// program_exit). A usage error prints the usage text and throws program_exit{1}.
[[noreturn]] void game_main(int argc, const char* const* argv);
// The start-up sequence; every failure ends in Shutdown.
void game_startup();

// The closing message of a normal quit: version and credits.
const char* game_credits_message();
