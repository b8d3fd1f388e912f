#pragma once
// Where the picture goes in the window: the game's 4:3 picture as large as
// the window's drawable area allows, centred (black bars on the long sides),
// moved by the TV offsets, which count in the game's 320x240 pixels and
// grow with the picture. Pure arithmetic, so it is tested without a display.

struct sdl_view_rect {
    int x, y, w, h;
};

// The rectangle for a drawable area of out_w x out_h pixels. Any picture
// size (a "-res" picture included) is shown in it. Empty for an empty area.
sdl_view_rect sdl_letterbox(int out_w, int out_h, int tv_x, int tv_y);
