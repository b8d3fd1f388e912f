#include "platform/web/web_keys.h"

#include <emscripten/html5.h>

#include <cstring>

#include "seam/platform.h"

namespace {

// DOM key texts that name a key the key map binds, or Escape. Old browsers'
// names ("Up", "Esc", "Spacebar") beside today's.
struct named_key {
    const char* dom;
    key_code key;
};
constexpr named_key NAMED_KEYS[] = {
    {"ArrowUp", KEY_UP},       {"Up", KEY_UP},          {"ArrowDown", KEY_DOWN},   {"Down", KEY_DOWN},
    {"ArrowLeft", KEY_LEFT},   {"Left", KEY_LEFT},      {"ArrowRight", KEY_RIGHT}, {"Right", KEY_RIGHT},
    {"Enter", KEY_ENTER},      {"Tab", KEY_TAB},        {"Backspace", KEY_BACKSPACE},
    {"Escape", KEY_ESCAPE},    {"Esc", KEY_ESCAPE},     {" ", KEY_SPACE},          {"Spacebar", KEY_SPACE},
};

struct keys_state {
    bool open = false;
    bool held[KEY_CODE_LIMIT] = {};
    uint16_t tapped[CONTROL_PORTS] = {};
    uint8_t events = 0;
};

keys_state keys;

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "KeyZ" gives 'z', "Digit7" gives '7', anything else KEY_NONE.
key_code key_of_place(const char* code) {
    if (std::strncmp(code, "Key", 3) == 0 && is_letter(code[3]) && code[4] == '\0') return code[3] | 0x20;
    if (std::strncmp(code, "Digit", 5) == 0 && is_digit(code[5]) && code[6] == '\0') return code[5];
    return KEY_NONE;
}

bool bound(key_code key) {
    for (int port = 0; port < CONTROL_PORTS; ++port)
        if (key_map_bit(port, key)) return true;
    return false;
}

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* event, void*) {
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (std::strcmp(event->key, "F1") == 0) {
        if (down && !event->repeat) keys.events |= FRAME_EVENT_DEBUG_BOXES;
        return EM_TRUE;
    }
    const key_code key = web_key_code(event->key, event->code);
    if (key == KEY_NONE) return EM_FALSE;
    if (key == KEY_ESCAPE) {
        if (down && !event->repeat) keys.events |= FRAME_EVENT_BACK;
        return EM_TRUE;
    }
    if (!bound(key)) return EM_FALSE;
    // Alt+Enter is the page's fullscreen key: it presses no Start.
    if (key == KEY_ENTER && event->altKey) return EM_FALSE;
    keys.held[key] = down;
    if (down)
        for (int port = 0; port < CONTROL_PORTS; ++port) keys.tapped[port] |= key_map_bit(port, key);
    // The page must not scroll, move the focus or go back on a game key.
    return EM_TRUE;
}

// Keys let go while the page had no focus never send their key up.
EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void*) {
    std::memset(keys.held, 0, sizeof keys.held);
    return EM_FALSE;
}

}  // namespace

key_code web_key_code(const char* key, const char* code) {
    if (!key || !code) return KEY_NONE;
    for (const named_key& named : NAMED_KEYS)
        if (std::strcmp(key, named.dom) == 0) return named.key;
    const key_code place = key_of_place(code);
    const bool semicolon_place = std::strcmp(code, "Semicolon") == 0;
    if (key[0] > ' ' && key[0] < 0x7F && key[1] == '\0') {
        if (is_letter(key[0])) return key[0] | 0x20;
        // The digit row with Shift held, or on a layout that puts signs there.
        if (place != KEY_NONE && is_digit(static_cast<char>(place))) return place;
        if (key[0] == ':' && semicolon_place) return ';';
        return key[0];
    }
    // No ASCII character: another alphabet, or a dead key.
    if (place != KEY_NONE) return place;
    return semicolon_place ? ';' : KEY_NONE;
}

void web_keys_open() {
    keys = keys_state{};
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_key);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_blur);
    keys.open = true;
}

void web_keys_close() {
    if (!keys.open) return;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    keys.open = false;
}

void web_keys_pads(uint16_t pads[2]) {
    for (int port = 0; port < CONTROL_PORTS; ++port) {
        uint16_t mask = keys.tapped[port];
        for (const key_binding& binding : KEY_MAP[port])
            if (keys.held[binding.key]) mask |= binding.bit;
        keys.tapped[port] = 0;
        pads[port] = mask;
    }
}

uint8_t web_keys_events() {
    const uint8_t events = keys.events;
    keys.events = 0;
    return events;
}
