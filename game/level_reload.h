#pragma once
// Reloading the level being played (F5), for game makers editing a folder
// or a pack: the pack is read afresh, then the model list with every model
// it loads, the level file with every model it names, and the heroes in play
// are loaded as a try, beside the old ones. When everything loads, the old
// models, sprites and level are freed and the caller starts the level again.
// When anything fails, the old ones are put back and the level plays on
// where it was: a mistake while editing never ends the game. Its message
// goes to the console and shows over the level for a while.

#include "data/model.h"
#include "engine/entity.h"

struct pixel_screen;

constexpr int LEVEL_RELOAD_MESSAGE_SIZE = 1024;  // the message kept for the screen
constexpr int LEVEL_RELOAD_MESSAGE_FRAMES = 600; // frames it shows (ten seconds)

// The heroes the level starts again with, by model name ("" for none).
struct level_reload_heroes {
    char name[PLAYER_COUNT][MODEL_NAME_SIZE];
};

// Reloads the level file at path and the models it and the game use.
// True: the new level is loaded, every entity is freed (the old ones
// referred to models that are gone), each player slot names the new model
// of its hero (nullptr when that hero is gone) and the new level's music
// has started; the caller starts the level again. False: nothing of the
// game changed, apart from the level's music starting over; the message is
// shown. A model that lacks an animation its behaviour needs, and a hero of
// heroes or of the slots that is not a player model of the new ones, fail
// the reload as a broken file would.
bool level_reload(const char* path, const level_reload_heroes& heroes);

// Queues the last failed reload's message over the level (a darkened band
// at the bottom of screen) while its frames last, counting one frame per
// call. Drawing only. The caller draws the sprite queue afterwards.
void level_reload_draw_message(pixel_screen* screen);
// The message being shown ("" when none): "Not reloaded: FILE:LINE: ...".
const char* level_reload_message();
// Hides the message.
void level_reload_forget_message();
