#pragma once
// The spawn list over the level, for game makers (F4): where the view is,
// each entry of the list with its place along the level ("at"), its name and
// whether it has come or is still to come, the wait stops among them, and a
// ruler along the bottom of the picture with a mark where the view's left
// edge will stand when each entry ahead comes. Drawing only: it reads the
// level and the level-play state and changes neither, so a run plays the
// same with the list shown or hidden.

#include <cstdint>

struct level_def;
struct level_play_state;
struct pixel_screen;

constexpr int SPAWN_VIEW_TEXT_SIZE = 32;   // a column's text, its NUL included
constexpr int SPAWN_VIEW_LINE_COUNT = 12;  // lines the panel shows, the view's own first
constexpr int SPAWN_VIEW_PAST_ENTRIES = 3; // entries that came, shown before the next one

// What an entry is to the level play now.
enum spawn_view_state : int {
    SPAWN_VIEW_HEADING = 0,  // the view's line, no entry
    SPAWN_VIEW_CAME,         // handled: spawned, its group set, its wait over
    SPAWN_VIEW_HOLDING,      // the wait entry holding the view now
    SPAWN_VIEW_NEXT,         // the next entry the list handles
    SPAWN_VIEW_AHEAD,        // still to come
};

// One line of the panel in its three columns: for an entry its place
// ("330"), what it does ("Rex", "wait", "group 2 3") and its state ("came",
// "held", "next", "to come"; a wait that is over reads "over"); the view's
// line has "View", its position and "held" while a wait holds it.
struct spawn_view_line {
    char place[SPAWN_VIEW_TEXT_SIZE];
    char what[SPAWN_VIEW_TEXT_SIZE];
    char status[SPAWN_VIEW_TEXT_SIZE];
    int entry;  // index in the spawn list, -1 for the view's line
    spawn_view_state state;
};

// The panel's lines for level as play stands: first the view's, then up to
// SPAWN_VIEW_PAST_ENTRIES entries that came before the next one (and the
// wait holding the view, however far back) and the entries from the next
// one on, as many as capacity allows. Returns the number of lines (0 for a
// nullptr level or capacity below 1).
int spawn_view_lines(const level_def* level, const level_play_state& play, spawn_view_line* lines, int capacity);

// Draws the current level's spawn list over screen: the lines on a darkened
// panel below the HUD, the next entry in the highlighted font, and the
// ruler. Its text goes through the sprite queue: the caller draws the queue
// afterwards. Nothing without a level.
void spawn_view_draw(pixel_screen* screen);
