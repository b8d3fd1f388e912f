#include "platform/sdl/sdl_input.h"

#include "core/console.h"
#include "input/key_map.h"
#include "seam/save_dir.h"

namespace {

constexpr int PORT_COUNT = 2;
constexpr int STICK_DEAD_ZONE = 12000;
constexpr int TRIGGER_THRESHOLD = 16000;

// SDL's name of a key the key map binds, and back. Printable keys and Enter,
// Tab, Backspace and Escape are their characters in both; the arrows differ.
struct arrow_key {
    SDL_Keycode sdl;
    key_code key;
};
constexpr arrow_key ARROW_KEYS[] = {
    {SDLK_UP, KEY_UP}, {SDLK_DOWN, KEY_DOWN}, {SDLK_LEFT, KEY_LEFT}, {SDLK_RIGHT, KEY_RIGHT}};

key_code key_of_sdl(SDL_Keycode sdl) {
    if (sdl > 0 && sdl < 0x80) return sdl;
    for (const arrow_key& a : ARROW_KEYS)
        if (a.sdl == sdl) return a.key;
    return KEY_NONE;
}

SDL_Keycode sdl_of_key(key_code key) {
    for (const arrow_key& a : ARROW_KEYS)
        if (a.key == key) return a.sdl;
    return key;
}

struct button_binding {
    SDL_GameControllerButton button;
    uint16_t bit;
};

constexpr button_binding CONTROLLER_BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_A, PAD_CROSS},          {SDL_CONTROLLER_BUTTON_B, PAD_CIRCLE},
    {SDL_CONTROLLER_BUTTON_X, PAD_SQUARE},         {SDL_CONTROLLER_BUTTON_Y, PAD_TRIANGLE},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PAD_L1},  {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PAD_R1},
    {SDL_CONTROLLER_BUTTON_BACK, PAD_SELECT},      {SDL_CONTROLLER_BUTTON_START, PAD_START},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PAD_L3},     {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PAD_R3},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_UP},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_LEFT},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_RIGHT},
};

struct input_state {
    bool open = false;
    SDL_GameController* controllers[PORT_COUNT] = {};
    // Keys pressed since the last read: a tap shorter than a frame still
    // counts as held for one frame.
    uint16_t tapped[PORT_COUNT] = {};
};

input_state input;

bool is_open(SDL_JoystickID id) {
    for (SDL_GameController* c : input.controllers)
        if (c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return true;
    return false;
}

// Gives the controller the first free port. SDL announces the controllers
// found at start-up as added devices too, so one already on a port is left
// where it is: one controller never drives both players.
void attach(int device_index) {
    if (!SDL_IsGameController(device_index) || is_open(SDL_JoystickGetDeviceInstanceID(device_index))) return;
    for (int port = 0; port < PORT_COUNT; ++port) {
        if (input.controllers[port]) continue;
        input.controllers[port] = SDL_GameControllerOpen(device_index);
        if (input.controllers[port])
            console_print("Controller \"%s\" on port %d\n", SDL_GameControllerName(input.controllers[port]), port + 1);
        return;
    }
}

// Frees the unplugged controller's port and hands it to a connected
// controller that had none (a third one plugged in while both were taken).
void detach(SDL_JoystickID id) {
    for (auto& c : input.controllers) {
        if (c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) {
            SDL_GameControllerClose(c);
            c = nullptr;
        }
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) != id) attach(i);
}

uint16_t controller_mask(SDL_GameController* c) {
    uint16_t mask = 0;
    for (const auto& b : CONTROLLER_BUTTONS)
        if (SDL_GameControllerGetButton(c, b.button)) mask |= b.bit;
    if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > TRIGGER_THRESHOLD) mask |= PAD_L2;
    if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > TRIGGER_THRESHOLD) mask |= PAD_R2;
    int x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    int y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
    if (x < -STICK_DEAD_ZONE) mask |= PAD_LEFT;
    if (x > STICK_DEAD_ZONE) mask |= PAD_RIGHT;
    if (y < -STICK_DEAD_ZONE) mask |= PAD_UP;
    if (y > STICK_DEAD_ZONE) mask |= PAD_DOWN;
    return mask;
}

}  // namespace

uint16_t sdl_input_key_bit(int port, SDL_Keycode key) { return key_map_bit(port, key_of_sdl(key)); }

void sdl_input_open() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        console_print("Warning: no game controller support (%s)\n", SDL_GetError());
        return;
    }
    input.open = true;
    std::string db = save_dir_path("gamecontrollerdb.txt");
    if (!db.empty() && SDL_GameControllerAddMappingsFromFile(db.c_str()) > 0)
        console_print("Controller mappings loaded from %s\n", db.c_str());
    for (int i = 0; i < SDL_NumJoysticks(); ++i) attach(i);
}

void sdl_input_close() {
    for (auto& c : input.controllers) {
        if (c) SDL_GameControllerClose(c);
        c = nullptr;
    }
    if (input.open) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    input.open = false;
}

void sdl_input_event(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        // Alt+Enter toggles fullscreen: it presses no Start.
        if (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT)) return;
        for (int port = 0; port < PORT_COUNT; ++port) input.tapped[port] |= sdl_input_key_bit(port, event.key.keysym.sym);
        return;
    }
    if (event.type == SDL_CONTROLLERDEVICEADDED) attach(event.cdevice.which);
    else if (event.type == SDL_CONTROLLERDEVICEREMOVED) detach(event.cdevice.which);
}

void sdl_input_pads(uint16_t pads[2]) {
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (int port = 0; port < PORT_COUNT; ++port) {
        uint16_t mask = 0;
        // Alt+Enter toggles fullscreen: it must not press Start as well.
        const bool alt = (SDL_GetModState() & KMOD_ALT) != 0;
        for (const key_binding& binding : KEY_MAP[port]) {
            if (alt && binding.key == KEY_ENTER) continue;
            SDL_Scancode code = SDL_GetScancodeFromKey(sdl_of_key(binding.key));
            if (code < count && keys[code]) mask |= binding.bit;
        }
        if (input.controllers[port]) mask |= controller_mask(input.controllers[port]);
        mask |= input.tapped[port];
        input.tapped[port] = 0;
        pads[port] = mask;
    }
}
