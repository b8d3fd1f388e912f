#pragma once
// Level play: scrolling, spawning, the level clock, drawing and the HUD.

extern int level_complete;  // set when the level's end is reached; halves the tick rate
extern int level_time;      // level clock, counted down once per tick
extern int game_paused;     // the pause menu holds the tick clock

struct level_def;

// The level-play state starts over: the values of a fresh level, for the
// level just loaded (nullptr when a level was unloaded). Installed as the
// level loader's reset hook at start-up.
void level_play_reset(const level_def* loaded);
// Scrolling and spawning, once per tick of a level.
void level_tick();
// Called on a tick when the level clock has run out.
void level_time_over();
// Paints the level into main_screen and queues its panels.
void level_draw();
// Queues the HUD texts and pictures.
void hud_draw_panel();
// Draws the health bars and time box onto main_screen.
void hud_draw_bars();
