/*
 * Tracks which browser gamepad drives each of the two ports and turns its state into pad button
 * bits. Each poll samples the Gamepad API once, frees ports whose pad is gone, gives free ports to
 * connected pads without one in index order, and then ORs each seated pad's buttons into the
 * caller's masks. The masks are added to, not replaced, so the keyboard's share must be written
 * into pads first; port_pad is the only state kept between polls.
 */
#include "platform/web/web_pads.h"

#include <emscripten/html5.h>

#include "core/console.h"
#include "input/control.h"

namespace {

constexpr int NO_PAD = -1;
// The browser reports axes from -1 to 1, so the window's raw limits are divided by 32767: about
// 0.37 of full travel here and 0.49 for the triggers.
constexpr double STICK_DEAD_ZONE = 12000.0 / 32767.0;  // as the window's
constexpr double TRIGGER_THRESHOLD = 16000.0 / 32767.0;
constexpr int TRIGGER_LEFT = 6, TRIGGER_RIGHT = 7;  // the triggers' buttons in the standard layout

// Buttons 0..16 of the standard layout; 6 and 7 (the triggers) count by how
// far they are pressed; 16 (the home button) presses nothing.
constexpr uint16_t STANDARD_BUTTONS[] = {
    PAD_BUTTON_CROSS,  PAD_BUTTON_CIRCLE, PAD_BUTTON_SQUARE, PAD_BUTTON_TRIANGLE, PAD_BUTTON_L1,
    PAD_BUTTON_R1,     PAD_BUTTON_L2,     PAD_BUTTON_R2,     PAD_BUTTON_SELECT,   PAD_BUTTON_START,
    PAD_BUTTON_L3,     PAD_BUTTON_R3,     PAD_BUTTON_UP,     PAD_BUTTON_DOWN,     PAD_BUTTON_LEFT,
    PAD_BUTTON_RIGHT,
};
constexpr int STANDARD_BUTTON_COUNT = static_cast<int>(sizeof STANDARD_BUTTONS / sizeof STANDARD_BUTTONS[0]);

struct pads_state {
    int port_pad[CONTROL_PORTS] = {NO_PAD, NO_PAD};  // the browser's pad index on each port
};

pads_state web_pads;

uint16_t mask_of(const EmscriptenGamepadEvent& pad) {
    uint16_t mask = 0;
    // The table has 16 entries, so a pad is read up to its own button count or 16, whichever is
    // smaller, and button 16 is never read.
    const int buttons = pad.numButtons < STANDARD_BUTTON_COUNT ? pad.numButtons : STANDARD_BUTTON_COUNT;
    for (int i = 0; i < buttons; ++i) {
        if (i == TRIGGER_LEFT || i == TRIGGER_RIGHT) {
            // A trigger presses when its analog value passes the threshold or the browser reports
            // it pressed; for example, 0.5 against 0.49 presses L2.
            if (pad.analogButton[i] > TRIGGER_THRESHOLD || pad.digitalButton[i]) mask |= STANDARD_BUTTONS[i];
        } else if (pad.digitalButton[i]) {
            mask |= STANDARD_BUTTONS[i];
        }
    }
    if (pad.numAxes >= 2) {
        if (pad.axis[0] < -STICK_DEAD_ZONE) mask |= PAD_BUTTON_LEFT;
        if (pad.axis[0] > STICK_DEAD_ZONE) mask |= PAD_BUTTON_RIGHT;
        if (pad.axis[1] < -STICK_DEAD_ZONE) mask |= PAD_BUTTON_UP;
        if (pad.axis[1] > STICK_DEAD_ZONE) mask |= PAD_BUTTON_DOWN;
    }
    return mask;
}

bool on_a_port(int index) {
    for (int pad : web_pads.port_pad)
        if (pad == index) return true;
    return false;
}

}  // namespace

void web_pads_open() { web_pads = pads_state{}; }

void web_pads_poll(uint16_t pads[2]) {
    // When sampling fails, the ports and the masks stay as they were for this poll.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    EmscriptenGamepadEvent pad;
    // A pad unplugged frees its port.
    for (int port = 0; port < CONTROL_PORTS; ++port) {
        const int index = web_pads.port_pad[port];
        if (index == NO_PAD) continue;
        if (emscripten_get_gamepad_status(index, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected)
            web_pads.port_pad[port] = NO_PAD;
    }
    // Pads without a port take the free ones, in the browser's order.
    for (int index = 0; index < count; ++index) {
        // Skipping indices already seated keeps one pad from taking both ports.
        if (on_a_port(index)) continue;
        if (emscripten_get_gamepad_status(index, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
        for (int port = 0; port < CONTROL_PORTS; ++port) {
            if (web_pads.port_pad[port] != NO_PAD) continue;
            web_pads.port_pad[port] = index;
            console_print("Controller \"%s\" on port %d\n", pad.id, port + 1);
            break;
        }
    }
    for (int port = 0; port < CONTROL_PORTS; ++port) {
        const int index = web_pads.port_pad[port];
        // A failed status read here skips the pad for this poll but keeps its port.
        if (index != NO_PAD && emscripten_get_gamepad_status(index, &pad) == EMSCRIPTEN_RESULT_SUCCESS)
            pads[port] |= mask_of(pad);
    }
}
