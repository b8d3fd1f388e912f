#pragma once
// The option menus: picture (brightness, gamma), the control setup of each
// player, sound and music, and the TV position. Every change is shown at
// once and kept in game_settings; leaving a menu saves the settings (a
// failed save is silent and leaves the changes in force).

// Steps of the settings the menus change; their ranges are the settings
// record's (core/settings.h).
constexpr int OPTION_PICTURE_STEP = 8;      // brightness and gamma
constexpr int OPTION_SOUND_OUTPUT_UNIT = 2047;  // output volume per sound volume step
constexpr int OPTION_VOLUME_STEP = 8;       // effects and music volumes
constexpr const char* OPTION_MUSIC = "data/music/remix.vyk";  // started when music is turned on

struct option_menu;

// The menus' tables (game/option_table.h): heading, and items with their
// rows, the settings they change and what follows a change. The screen list
// reads them too.
extern const option_menu OPTIONS_MENU;
extern const option_menu SOUND_OPTIONS_MENU;
extern const option_menu TV_OPTIONS_MENU;
extern const option_menu CONTROLS_MENU;

// The "Options" menu of the title: "Brightness:", "Gamma:", "Setup
// controls...", "Sound options...", "TV options...", "Back".
void options_menu();
// "Sound volume:", "Sound effects volume:", "Background music:" (left and
// right only), "Music volume:", "Show music titles:", "Back".
void sound_options_menu();
// "X Offset:", "Y Offset:", "Interlaced:" and "Mode:" (left and right only),
// "Back"; video_set_tv after every act.
void tv_options_menu();
// "Setup controls P1...", "Setup controls P2...", "Back" (choose keys only).
void controls_menu();
