// Keyboard keys in the window backend: a key pressed and let go between two
// frames still counts as held for one frame, so a quick tap is never lost.
#include <gtest/gtest.h>

#include <SDL.h>

#include "input/control.h"
#include "platform/sdl/sdl_input.h"

namespace {

SDL_Event key_event(Uint32 type, SDL_Keycode key, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mod;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

TEST(KeyTaps, ATapBetweenTwoFramesCountsForOneFrame) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    uint16_t pads[2];
    sdl_input_pads(pads);  // nothing left over from before

    // Player 2's start (Space) goes down and up before the frame reads the pads.
    sdl_input_event(key_event(SDL_KEYDOWN, SDLK_SPACE));
    sdl_input_event(key_event(SDL_KEYUP, SDLK_SPACE));
    sdl_input_pads(pads);
    EXPECT_EQ(pads[0], 0);
    EXPECT_EQ(pads[1], PAD_BUTTON_START);
    sdl_input_pads(pads);  // the next frame: let go
    EXPECT_EQ(pads[1], 0);

    // Alt+Enter is the fullscreen key, not player 1's start.
    sdl_input_event(key_event(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    sdl_input_pads(pads);
    EXPECT_EQ(pads[0], 0);
    sdl_input_event(key_event(SDL_KEYDOWN, SDLK_z));
    sdl_input_pads(pads);
    EXPECT_EQ(pads[0], PAD_BUTTON_SQUARE);
    SDL_Quit();
}

}  // namespace
