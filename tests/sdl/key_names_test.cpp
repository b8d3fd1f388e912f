// The control setup names, for each pad button, the keyboard key that
// presses it in the window: the names and the window's key map agree both
// ways.
#include <gtest/gtest.h>

#include <SDL.h>

#include <bit>
#include <cstring>
#include <vector>

#include "game/key_names.h"
#include "platform/sdl/sdl_input.h"

namespace {

constexpr int BUTTONS = 16;

// SDL's name of a key the setup names otherwise.
SDL_Keycode key_of(const char* shown) {
    if (std::strcmp(shown, "Enter") == 0) return SDLK_RETURN;
    if (std::strcmp(shown, "Bksp") == 0) return SDLK_BACKSPACE;
    return SDL_GetKeyFromName(shown);
}

TEST(KeyNames, EachNamedKeyPressesItsButton) {
    for (int port = 0; port < 2; ++port) {
        for (int bit = 0; bit < BUTTONS; ++bit) {
            const char* shown = key_keyboard_name(port * BUTTONS + bit + 1);
            if (!shown) continue;
            SDL_Keycode key = key_of(shown);
            ASSERT_NE(key, SDLK_UNKNOWN) << shown;
            EXPECT_EQ(sdl_input_key_bit(port, key), 1u << bit) << "port " << port << " " << shown;
        }
    }
}

TEST(KeyNames, EveryKeyThatPressesAButtonIsTheOneNamed) {
    // Every key code: the characters, and the keys SDL codes by scan code.
    std::vector<SDL_Keycode> keys;
    for (SDL_Keycode c = 1; c < 128; ++c) keys.push_back(c);
    for (int scancode = 1; scancode < SDL_NUM_SCANCODES; ++scancode)
        keys.push_back(SDL_SCANCODE_TO_KEYCODE(static_cast<SDL_Scancode>(scancode)));
    int bound = 0;
    for (SDL_Keycode key : keys) {
        for (int port = 0; port < 2; ++port) {
            const uint16_t bit = sdl_input_key_bit(port, key);
            if (!bit) continue;
            ++bound;
            const char* shown = key_keyboard_name(port * BUTTONS + std::countr_zero(bit) + 1);
            ASSERT_NE(shown, nullptr) << SDL_GetKeyName(key) << " presses an unnamed button";
            EXPECT_EQ(key_of(shown), key) << SDL_GetKeyName(key) << " is shown as " << shown;
        }
    }
    EXPECT_EQ(bound, 28) << "fourteen keys for each player";
}

}  // namespace
