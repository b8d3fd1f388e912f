// Game controllers in the window backend, driven through SDL's virtual
// joysticks: a controller plugged in while the game runs works at once,
// one controller takes one port, and unplugging frees its port for a
// controller that was waiting.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/sdl/sdl_input.h"

namespace {

class Controllers : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override {
        sdl_input_close();
        for (int i : attached) SDL_JoystickDetachVirtual(i);
        SDL_Quit();
    }

    // Plugs in a virtual joystick that SDL sees as a game controller and
    // opens it as a joystick, through which the test sets its buttons.
    SDL_Joystick* plug_in() {
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        attached.push_back(index);
        return SDL_JoystickOpen(index);
    }
    // Delivers pending device events to the input layer, as the backend's
    // poll does, and brings the controllers' state up to date.
    static void pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) sdl_input_event(event);
        SDL_GameControllerUpdate();
    }
    static void pads(uint16_t out[2]) {
        pump();
        sdl_input_pads(out);
    }

    std::vector<int> attached;
};

TEST_F(Controllers, AControllerPluggedInWhileRunningWorksAtOnce) {
    sdl_input_open();
    uint16_t p[2];
    pads(p);
    ASSERT_EQ(p[0], 0);
    SDL_Joystick* joy = plug_in();
    ASSERT_NE(joy, nullptr);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_START, 1);
    pads(p);
    EXPECT_EQ(p[0], PAD_CROSS | PAD_START);
    EXPECT_EQ(p[1], 0);
    SDL_JoystickClose(joy);
}

TEST_F(Controllers, OneControllerTakesOnePortAndUnpluggingFreesIt) {
    // Plugged in before the game starts: SDL reports it at start-up and again
    // as an added device; it must still take only port 1.
    SDL_Joystick* first = plug_in();
    sdl_input_open();
    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_X, 1);
    uint16_t p[2];
    pads(p);
    EXPECT_EQ(p[0], PAD_SQUARE);
    EXPECT_EQ(p[1], 0) << "the same controller also drives port 2";

    SDL_Joystick* second = plug_in();
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_Y, 1);
    pads(p);
    EXPECT_EQ(p[0], PAD_SQUARE);
    EXPECT_EQ(p[1], PAD_TRIANGLE);

    // A third controller waits while both ports are taken...
    SDL_Joystick* third = plug_in();
    SDL_JoystickSetVirtualButton(third, SDL_CONTROLLER_BUTTON_B, 1);
    pads(p);
    EXPECT_EQ(p[0], PAD_SQUARE);
    EXPECT_EQ(p[1], PAD_TRIANGLE);

    // ...and takes port 1 when the first is unplugged.
    SDL_JoystickClose(first);
    SDL_JoystickDetachVirtual(attached[0]);
    attached.erase(attached.begin());
    pads(p);
    EXPECT_EQ(p[0], PAD_CIRCLE);
    EXPECT_EQ(p[1], PAD_TRIANGLE);
    SDL_JoystickClose(second);
    SDL_JoystickClose(third);
}

}  // namespace
