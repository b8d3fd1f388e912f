#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "core/console.h"
#include "seam/png_write.h"
#include "seam/save_dir.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_view.h"

namespace {

constexpr int WINDOW_WIDTH = 640;
constexpr int WINDOW_HEIGHT = 480;
constexpr int AUDIO_BLOCK_FRAMES = 1024;  // at most PLATFORM_MIX_BLOCK_MAX
constexpr int SILENT_MIX_MAX_FRAMES = PLATFORM_OUTPUT_RATE;  // at most a second's mix per present
constexpr uint64_t TIMER_STEP_COUNTS = 263;  // F3: one 60 Hz frame of the 15,750 Hz timer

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
    std::string sound_problem;     // why no device plays the mix; empty when one does
    uint64_t silent_mix_ns = 0;    // without a device: the time mixed up to
    std::atomic<platform_mixer_fn> mixer{nullptr};
    std::atomic<float> gain{1.0f};
    bool screenshot_wanted = false;
    // The debug clock (F2 holds it, F3 steps it): the timer the engine reads
    // stands still, so the recorded run replays the same.
    bool clock_held = false;
    uint64_t held_counts = 0;
    uint64_t count_offset = 0;
    int mode_width = 0, mode_height = 0;  // the "-res" size the window takes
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

// Runs fn with the process's standard error sent nowhere: the sound
// libraries below SDL print their own complaints when there is no sound card,
// and the game says it in one line of its own instead.
template <typename F>
void with_stderr_quiet(F fn) {
    std::fflush(stderr);
    int saved = dup(2);
    int null = open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) dup2(null, 2);
    fn();
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, 2);
        close(saved);
    }
    if (null >= 0) close(null);
}

bool open_audio_device() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{}, have{};
    want.freq = PLATFORM_OUTPUT_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = AUDIO_BLOCK_FRAMES;
    want.callback = audio_callback;
    sdl.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!sdl.audio) return false;
    SDL_PauseAudioDevice(sdl.audio, 0);
    return true;
}

// Without a device the start-up says the game runs silent; the mixer is
// then run from the presents at the output's rate (mix_silently).
void open_audio() {
    sdl.sound_problem.clear();
    bool ok = false;
    with_stderr_quiet([&] { ok = open_audio_device(); });
    if (!ok) {
        sdl.sound_problem = SDL_GetError();
        if (sdl.sound_problem.empty()) sdl.sound_problem = "none found";
        sdl.silent_mix_ns = now_ns();
    }
}

// Runs the mixer for the time since the last present and drops its sound,
// so everything timed by the sound clock (music ends, scene pictures) goes
// on as with a device. At most a second of it after a long stall.
void mix_silently() {
    uint64_t now = now_ns();
    uint64_t due = (now - sdl.silent_mix_ns) * PLATFORM_OUTPUT_RATE / 1000000000u;
    if (due == 0) return;
    sdl.silent_mix_ns += due * 1000000000u / PLATFORM_OUTPUT_RATE;
    if (due > static_cast<uint64_t>(SILENT_MIX_MAX_FRAMES)) due = SILENT_MIX_MAX_FRAMES;
    platform_mixer_fn mixer = sdl.mixer.load(std::memory_order_acquire);
    if (!mixer) return;
    int16_t left[PLATFORM_MIX_BLOCK_MAX], right[PLATFORM_MIX_BLOCK_MAX];
    for (int frames = static_cast<int>(due); frames > 0; frames -= PLATFORM_MIX_BLOCK_MAX)
        mixer(left, right, frames < PLATFORM_MIX_BLOCK_MAX ? frames : PLATFORM_MIX_BLOCK_MAX);
}

// The timer's counts since the window opened (15,750 a second).
uint64_t raw_counts() {
    uint64_t elapsed = now_ns() - sdl.clock_origin;
    return static_cast<uint64_t>(static_cast<unsigned __int128>(elapsed) * 15750 / 1000000000u);
}

// F2: the timer the engine reads stops (no ticks run, the picture stays);
// pressed again, it goes on from where it stood.
void toggle_clock_hold() {
    if (!sdl.clock_held) {
        sdl.held_counts = raw_counts() - sdl.count_offset;
        sdl.clock_held = true;
    } else {
        sdl.count_offset = raw_counts() - sdl.held_counts;
        sdl.clock_held = false;
    }
}

// F3, while held: the timer moves on by one displayed frame.
void step_held_clock() {
    if (sdl.clock_held) sdl.held_counts += TIMER_STEP_COUNTS;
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

// True when the user chose SDL's video driver, or a display is there to
// open a window on. Without either SDL would fall back to its off-screen
// driver and the game would run unseen.
bool display_available() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

bool open_backend(std::string* error) {
    if (!display_available()) {
        *error = "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set). "
                 "To run without a window, use --headless.";
        return false;
    }
    // Closing the window and the quit signals are the program's to handle.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
    sdl.clock_held = false;
    sdl.count_offset = 0;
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
        // The 4:3 picture as large as the drawable area allows, measured
        // afresh every frame (window resized, fullscreen and back).
        SDL_RenderSetViewport(sdl.renderer, nullptr);
        SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
        SDL_RenderClear(sdl.renderer);
        int out_w = 0, out_h = 0;
        SDL_GetRendererOutputSize(sdl.renderer, &out_w, &out_h);
        sdl_view_rect view = sdl_letterbox(out_w, out_h, tv_x, tv_y);
        SDL_Rect dest{view.x, view.y, view.w, view.h};
        SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, &dest);
    }
    SDL_RenderPresent(sdl.renderer);
    if (!sdl.audio) mix_silently();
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
            else if (key == SDLK_F1) events |= FRAME_EVENT_DEBUG_BOXES;
            else if (key == SDLK_F4) events |= FRAME_EVENT_SPAWN_LIST;
            else if (key == SDLK_F5) events |= FRAME_EVENT_RELOAD;
            else if (key == SDLK_F6) events |= FRAME_EVENT_NET_FIGURES;
            else if (key == SDLK_F2) toggle_clock_hold();
            else if (key == SDLK_F3) step_held_clock();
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
    if (sdl.clock_held) return static_cast<uint16_t>(sdl.held_counts);
    return static_cast<uint16_t>(raw_counts() - sdl.count_offset);
}

// Holding the device lock while the mixer changes means that after this
// returns the callback no longer runs the old mixer.
void set_mixer(platform_mixer_fn mixer) {
    if (sdl.audio) SDL_LockAudioDevice(sdl.audio);
    sdl.mixer.store(mixer, std::memory_order_release);
    if (sdl.audio) SDL_UnlockAudioDevice(sdl.audio);
}
void set_gain(float gain) { sdl.gain.store(gain, std::memory_order_relaxed); }

// "-res W H": the window takes that size, unless it is fullscreen. The
// game's own 320x240 keeps the window at twice its size, as it opened.
void set_mode(int width, int height) {
    if (width == WINDOW_WIDTH / 2 && height == WINDOW_HEIGHT / 2) return;
    if (width == sdl.mode_width && height == sdl.mode_height) return;
    sdl.mode_width = width, sdl.mode_height = height;
    if (sdl.window && !sdl.fullscreen && width > 0 && height > 0) SDL_SetWindowSize(sdl.window, width, height);
}

const char* sound_problem() { return sdl.sound_problem.empty() ? nullptr : sdl.sound_problem.c_str(); }

const platform_backend backend = {
    "sdl", open_backend, close_backend, present, poll, timer_now, set_mixer, set_gain, set_mode, sound_problem,
};

}  // namespace

const platform_backend* sdl_backend() { return &backend; }
