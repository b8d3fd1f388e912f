#pragma once
// The autoplay fighter: a built-in player that drives player 1 (or both
// players) through the same pad buttons a person would press. In a level it
// walks on, faces and hits the nearest enemy, breaks obstacles in its way,
// goes around holes (and jumps where it cannot), keeps off a biker's lane
// and picks up food when hurt and other useful items when nobody is near;
// outside a level it presses start now and then, which takes the logo, the
// title and its menus, scenes and tallies onward. Its choices depend only on
// the game state and its own state (a frame count, a detour), so a run is
// the same every time and a recording of it replays like any other.
//
// It also keeps each level's figures (game time, lives and health lost,
// enemies met, missiles) and prints one line when the level ends.

struct frame_input;

constexpr int AUTOPLAY_MENU_PRESS_FRAMES = 30;  // outside a level start is pressed once in this many frames

// Switches the fighter on for players 1 .. players (1 or 2; 0 switches it
// off) and forgets every figure and every intention.
void autoplay_start(int players);
// The number of players it drives: 0 when off.
int autoplay_players();
// Online each side drives its own player with its own player-1 buttons: the
// fighter driven first is player seat + 1 (0 or 1), pressed on the first
// pad. 0 at start.
void autoplay_set_seat(int seat);

// The platform's input hook: sets or clears the buttons the driven players'
// key maps name in input's pads, from the engine state left by the last
// frame. The start-up installs it when autoplay is on. Nothing when off.
void autoplay_input(frame_input* input);

// The level figures. The level loop calls begin after the level is loaded
// and its fighters placed, observe after every frame and end once the
// level is over (after the lives of fighters lying dead are taken); end
// prints "Autoplay: PATH complete in T s of game time, lives lost L, health
// lost H, enemies met E, missiles M (U from outside the view)" (the knives,
// shots and star volleys enemies let fly, and how many of them by an enemy
// whose body stood outside the view), with "lost after" for a level left
// unfinished.
// run_ended, called when the program stops, prints the same line for a
// level still in play: "complete in" when it was won already, else
// "stopped after". All do nothing when autoplay
// is off. path is copied (at most 255 characters).
void autoplay_level_begin(const char* path);
void autoplay_level_observe();
void autoplay_level_end();
void autoplay_run_ended();
