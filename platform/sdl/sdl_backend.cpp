#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <unistd.h>

#include "core/console.h"
#include "platform/png_write.h"
#include "platform/save_dir.h"
#include "platform/sdl/sdl_input.h"

namespace {

constexpr int WINDOW_WIDTH = 640;
constexpr int WINDOW_HEIGHT = 480;
constexpr int AUDIO_BLOCK_FRAMES = 1024;  // at most PLATFORM_MIX_BLOCK_MAX

struct sdl_state {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texture_width = 0, texture_height = 0;
    bool vsync = false;
    bool fullscreen = false;
    uint64_t frame_start_ns = 0;  // sleep pacing when vsync is missing
    int fast_presents = 0;
    uint64_t clock_origin = 0;
    SDL_AudioDeviceID audio = 0;
    std::atomic<platform_mixer_fn> mixer{nullptr};
    std::atomic<float> gain{1.0f};
    bool screenshot_wanted = false;
    // The last presented picture, for F12.
    const uint8_t* last_pixels = nullptr;
    int last_width = 0, last_height = 0;
    uint8_t last_palette[768] = {};
};

sdl_state sdl;

uint64_t now_ns() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// The sound device's thread: the registered mixer fills each block.
void audio_callback(void*, Uint8* stream, int length) {
    auto* out = reinterpret_cast<int16_t*>(stream);
    int frames = length / 4;
    platform_mixer_fn mixer = sdl.mixer.load(std::memory_order_acquire);
    float gain = sdl.gain.load(std::memory_order_relaxed);
    int16_t left[PLATFORM_MIX_BLOCK_MAX], right[PLATFORM_MIX_BLOCK_MAX];
    while (frames > 0) {
        int n = frames < PLATFORM_MIX_BLOCK_MAX ? frames : PLATFORM_MIX_BLOCK_MAX;
        if (mixer) {
            mixer(left, right, n);
            for (int i = 0; i < n; ++i) {
                out[i * 2] = static_cast<int16_t>(left[i] * gain);
                out[i * 2 + 1] = static_cast<int16_t>(right[i] * gain);
            }
        } else {
            std::memset(out, 0, static_cast<size_t>(n) * 4);
        }
        out += n * 2;
        frames -= n;
    }
}

void open_audio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        console_print("Warning: no audio device (%s); running silent.\n", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = PLATFORM_OUTPUT_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = AUDIO_BLOCK_FRAMES;
    want.callback = audio_callback;
    sdl.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!sdl.audio) {
        console_print("Warning: no audio device (%s); running silent.\n", SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(sdl.audio, 0);
}

void toggle_fullscreen() {
    sdl.fullscreen = !sdl.fullscreen;
    SDL_SetWindowFullscreen(sdl.window, sdl.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void take_screenshot() {
    if (!sdl.last_pixels) return;
    std::string dir = save_dir_root();
    if (dir.empty() || save_mkdir("") != 0) {
        console_print("Warning: no settings directory for screenshots\n");
        return;
    }
    char name[64];
    std::time_t t = std::time(nullptr);
    std::strftime(name, sizeof name, "vyk-%Y%m%d-%H%M%S", std::localtime(&t));
    std::string path = dir + "/" + name + ".png";
    for (int i = 2; access(path.c_str(), F_OK) == 0; ++i) path = dir + "/" + name + "-" + std::to_string(i) + ".png";
    std::string error;
    if (png_write_indexed(path, sdl.last_pixels, sdl.last_width, sdl.last_height, sdl.last_palette, &error))
        console_print("Screenshot: %s\n", path.c_str());
    else
        console_print("Warning: %s\n", error.c_str());
}

bool open_backend(std::string* error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = std::string("Unable to open a window (") + SDL_GetError() +
                 "). Without a display, run with --headless.";
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    sdl.fullscreen = platform_get_options().fullscreen;
    if (sdl.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sdl.window = SDL_CreateWindow("Vyk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WINDOW_WIDTH, WINDOW_HEIGHT,
                                  flags);
    if (!sdl.window) {
        *error = std::string("Unable to open a window (") + SDL_GetError() +
                 "). Without a display, run with --headless.";
        SDL_Quit();
        return false;
    }
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
    if (!sdl.renderer) {
        *error = std::string("Unable to draw into the window (") + SDL_GetError() + ")";
        SDL_DestroyWindow(sdl.window);
        SDL_Quit();
        return false;
    }
    SDL_RendererInfo info;
    sdl.vsync = SDL_GetRendererInfo(sdl.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    sdl.frame_start_ns = now_ns();
    sdl.clock_origin = now_ns();
    sdl_input_open();
    open_audio();
    return true;
}

void close_backend() {
    if (sdl.audio) SDL_CloseAudioDevice(sdl.audio);
    sdl.audio = 0;
    sdl.mixer.store(nullptr);
    sdl_input_close();
    if (sdl.texture) SDL_DestroyTexture(sdl.texture);
    if (sdl.renderer) SDL_DestroyRenderer(sdl.renderer);
    if (sdl.window) SDL_DestroyWindow(sdl.window);
    sdl.texture = nullptr, sdl.renderer = nullptr, sdl.window = nullptr;
    sdl.last_pixels = nullptr;
    SDL_Quit();
}

// Waits out the rest of a 60 Hz frame when the display does not pace us.
void pace() {
    constexpr uint64_t frame_ns = 1000000000ull / 60;
    uint64_t now = now_ns();
    uint64_t spent = now - sdl.frame_start_ns;
    if (sdl.vsync) {
        // A present that returns far sooner than any display refresh means
        // vsync is not really there (some drivers ignore it).
        sdl.fast_presents = spent < 2000000 ? sdl.fast_presents + 1 : 0;
        if (sdl.fast_presents > 30) sdl.vsync = false;
    }
    if (!sdl.vsync && spent < frame_ns) std::this_thread::sleep_for(std::chrono::nanoseconds(frame_ns - spent));
    sdl.frame_start_ns = now_ns();
}

void present(const uint8_t* pixels, int width, int height, const uint8_t* palette, int tv_x, int tv_y) {
    sdl.last_pixels = pixels, sdl.last_width = width, sdl.last_height = height;
    std::memcpy(sdl.last_palette, palette, sizeof sdl.last_palette);
    if (!sdl.texture || sdl.texture_width != width || sdl.texture_height != height) {
        if (sdl.texture) SDL_DestroyTexture(sdl.texture);
        sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                                        height);
        sdl.texture_width = width, sdl.texture_height = height;
        SDL_RenderSetLogicalSize(sdl.renderer, width, height);
    }
    if (sdl.texture) {
        uint32_t colours[256];
        for (int i = 0; i < 256; ++i)
            colours[i] = 0xFF000000u | (palette[i * 3] << 16) | (palette[i * 3 + 1] << 8) | palette[i * 3 + 2];
        void* target;
        int pitch;
        if (SDL_LockTexture(sdl.texture, nullptr, &target, &pitch) == 0) {
            for (int y = 0; y < height; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target) + y * pitch);
                const uint8_t* src = pixels + y * width;
                for (int x = 0; x < width; ++x) row[x] = colours[src[x]];
            }
            SDL_UnlockTexture(sdl.texture);
        }
        SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
        SDL_RenderClear(sdl.renderer);
        SDL_Rect dest{tv_x, tv_y, width, height};
        SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, &dest);
    }
    SDL_RenderPresent(sdl.renderer);
    pace();
}

void poll(frame_input* input) {
    uint8_t events = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            events |= FRAME_EVENT_QUIT;
        } else if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_ESCAPE) events |= FRAME_EVENT_BACK;
            else if (key == SDLK_F11 || (key == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) toggle_fullscreen();
            else if (key == SDLK_F12) sdl.screenshot_wanted = true;
        }
        sdl_input_event(e);
    }
    if (sdl.screenshot_wanted) {
        sdl.screenshot_wanted = false;
        take_screenshot();
    }
    sdl_input_pads(input->pads);
    input->events = events;
}

uint16_t timer_now() {
    uint64_t elapsed = now_ns() - sdl.clock_origin;
    return static_cast<uint16_t>(static_cast<unsigned __int128>(elapsed) * 15750 / 1000000000u);
}

// Holding the device lock while the mixer changes means that after this
// returns the callback no longer runs the old mixer.
void set_mixer(platform_mixer_fn mixer) {
    if (sdl.audio) SDL_LockAudioDevice(sdl.audio);
    sdl.mixer.store(mixer, std::memory_order_release);
    if (sdl.audio) SDL_UnlockAudioDevice(sdl.audio);
}
void set_gain(float gain) { sdl.gain.store(gain, std::memory_order_relaxed); }

const platform_backend backend = {
    "sdl", open_backend, close_backend, present, poll, timer_now, set_mixer, set_gain,
};

}  // namespace

const platform_backend* sdl_backend() { return &backend; }
