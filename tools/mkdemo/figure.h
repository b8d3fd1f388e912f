#pragma once
// Articulated pixel-art figures: a character's build and colours, a pose of
// joint angles, and the renderer that turns both into a sprite picture with
// the hot spot between the feet, plus the boxes of the parts it drew.
//
// Angles are in degrees for a figure facing right. Limb angles count from
// straight down, positive towards the front (90 = pointing forwards, 180 =
// straight up). The torso lean counts from upright, positive leaning forwards.

#include "colours.h"
#include "picture.h"

enum class hair_style : uint8_t { bald, short_cut, long_back, ponytail, mohawk, cap, helmet, bandana };
enum class held_item : uint8_t { none, knife, gun, stick };

// A figure's build: multipliers on the standard proportions (1 = standard),
// so that two figures of the same height and bulk still differ in shape.
struct figure_build {
    float head = 1;       // head size
    float neck = 1;       // neck thickness
    float shoulders = 1;  // chest and shoulder width
    float waist = 1;      // waist and hips
    float arms = 1;       // arm thickness
    float arm_len = 1;    // arm length
    float fists = 1;      // fist size (boxing gloves above 1)
    float thighs = 1;     // thigh thickness
    float calves = 1;     // lower leg thickness at the knee (baggy trousers above 1)
    float leg_len = 1;    // leg length
    float torso_len = 1;  // torso length
};

struct character_spec {
    const char* name;
    float height;          // standing height in pixels (head top to floor); with bulk it sets the canvas
    float bulk;            // 1.0 normal; above for heavy builds
    uint8_t skin, hair, shirt, sleeve, forearm, pants, shoes, gloves, belt;
    hair_style hair_kind;
    bool beard;
    held_item item;        // drawn in the front hand unless a pose hides it
    figure_build build{};
    const char* style = "";  // pose family: its own versions of named poses, "" = the shared ones
    uint8_t shins = 0;       // ramp of the lower legs when not the trousers' (bare shins under shorts)
    float boots = 0;         // share of the shin the shoes cover (high boots), 0 = shoes only
    bool coat = false;       // a long coat in the shirt's colour hangs over the thighs
    bool sash = false;       // the belt is a sash whose ends hang at the back
};

// Which drawn part strikes in a frame; its box becomes the attack box.
enum class strike : uint8_t { none, front_fist, back_fist, front_foot, back_foot, front_knee, head, both_fists, body };

struct pose {
    float lean = 5;                  // torso lean
    float head = 0;                  // head tilt added to the lean
    float fa_s = 20, fa_e = 100;     // front arm: shoulder, elbow bend (forearm turns forwards)
    float ba_s = 10, ba_e = 110;     // back arm
    float fl_h = 12, fl_k = 8;       // front leg: hip, knee bend (shin turns backwards)
    float bl_h = -12, bl_k = 6;      // back leg
    float dx = 0;                    // hip shifted forwards
    float lift = -1;                 // <0: stand on the floor; else hip height above standing hip
    strike hit = strike::none;
    bool show_item = true;           // draw the held item
    bool no_body = false;            // the frame cannot be hit (lying flat)

    // builder steps, so pose tables read as one line per frame
    pose& l(float v) { lean = v; return *this; }
    pose& hd(float v) { head = v; return *this; }
    pose& fa(float s, float e) { fa_s = s; fa_e = e; return *this; }
    pose& ba(float s, float e) { ba_s = s; ba_e = e; return *this; }
    pose& fl(float h, float k) { fl_h = h; fl_k = k; return *this; }
    pose& bl(float h, float k) { bl_h = h; bl_k = k; return *this; }
    pose& shift(float v) { dx = v; return *this; }
    pose& up(float v) { lift = v; return *this; }
    pose& hits(strike s) { hit = s; return *this; }
    pose& noitem() { show_item = false; return *this; }
    pose& flat() { no_body = true; return *this; }
};

struct figure_boxes {
    rect body;    // torso, head and thighs: where hits land
    rect strike;  // the striking part, empty when the pose strikes with nothing
};

// Canvas size and hot spot used for every figure frame of a character.
struct figure_canvas {
    int w, h, hot_x, hot_y;
};
figure_canvas canvas_for(const character_spec& c);

// How high the hip of a standing figure is above the floor: a pose with
// lift L has its hip that much higher, at hot_y - (this + L) in its picture.
float figure_hip_height(const character_spec& c);
// Draws the pose; boxes are in picture coordinates.
picture draw_figure(const character_spec& c, const pose& p, figure_boxes* boxes);
// The head and shoulders, framed for a 16x16 HUD portrait.
picture draw_portrait(const character_spec& c);
