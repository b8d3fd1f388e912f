#pragma once
// Keyboard and game controllers mapped onto the two pads' button masks.

#include <SDL.h>

#include <cstdint>

// Pad button bits (bit set = held).
constexpr uint16_t PAD_L2 = 1u << 0, PAD_R2 = 1u << 1, PAD_L1 = 1u << 2, PAD_R1 = 1u << 3;
constexpr uint16_t PAD_TRIANGLE = 1u << 4, PAD_CIRCLE = 1u << 5, PAD_CROSS = 1u << 6, PAD_SQUARE = 1u << 7;
constexpr uint16_t PAD_SELECT = 1u << 8, PAD_L3 = 1u << 9, PAD_R3 = 1u << 10, PAD_START = 1u << 11;
constexpr uint16_t PAD_UP = 1u << 12, PAD_RIGHT = 1u << 13, PAD_DOWN = 1u << 14, PAD_LEFT = 1u << 15;

// Opens the controller subsystem, loads gamecontrollerdb.txt from the
// settings directory when present and takes the connected controllers.
void sdl_input_open();
void sdl_input_close();
// Handles controller hot-plug events, and notes bound keys pressed.
void sdl_input_event(const SDL_Event& event);
// The current masks of ports 0 and 1: keyboard and controllers together,
// with every bound key pressed since the last call counted as held even
// when it was already let go (a tap shorter than a frame is not lost).
void sdl_input_pads(uint16_t pads[2]);
// The pad bit a key gives on a port, or 0.
uint16_t sdl_input_key_bit(int port, SDL_Keycode key);
