#pragma once
// The demo's models as the generator knows them: for each, the frames it
// draws (with the boxes of what was drawn) and the animation lists from
// which a model file draft is written. The model files in demo/ are the
// authority the game reads; the build checks them against these frames.

#include "picture.h"

#include <climits>
#include <map>
#include <string>
#include <vector>

// One drawn frame picture with its hot spot and the boxes of its parts.
struct frame_art {
    picture pic;
    int hot_x = 0, hot_y = 0;
    rect body;    // where hits land; empty = cannot be hit
    rect strike;  // the striking part; empty = none
};
// Every drawn frame by its pack path without extension ("data/chars/kira/jab1").
using art_registry = std::map<std::string, frame_art>;

struct frame_ref {
    std::string pic;  // name inside the model's folder
    int delay;        // hundredths of a second
    int move = 0;
};

struct anim_src {
    std::string name;
    bool loop = false;
    std::vector<frame_ref> frames;
    int power = 0, drop = 0;
    bool blast = false;
    int range_min = INT_MIN, range_max = INT_MIN;
    int throwframe = -1, shootframe = -1, jumpframe = -1;
    std::string sound;  // played when the frame numbered soundframe starts
    int soundframe = 0;
};

struct model_src {
    std::string name;    // the model's name
    std::string dir;     // folder under data/chars/
    std::string header;  // property lines (type, health, speed, icon ...)
    std::vector<anim_src> anims;
};

// Draws every frame, icon and remap picture of the cast into the registry
// (frames) and the file list (icons, remaps as finished pictures).
void cast_draw(art_registry& art, std::map<std::string, picture>& pictures);
// The fighters and enemies drawn as figures, then the things (items,
// obstacles, projectiles, effects).
const std::vector<model_src>& cast_models();

// Things drawn outside the figure renderer (things.cpp).
void things_draw(art_registry& art, std::map<std::string, picture>& pictures);
void things_models(std::vector<model_src>& out);

// A model file draft written from the animation lists and the drawn boxes.
std::string model_draft(const model_src& m, const art_registry& art);

struct character_spec;
// The biker's rider, drawn on the bike and again as "K'" on foot.
const character_spec& rider_spec();
// The figure of a cast member by folder name ("bruno"), or nullptr.
const character_spec* cast_spec(const std::string& dir);
