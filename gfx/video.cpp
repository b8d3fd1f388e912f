#include "gfx/video.h"

#include <cstring>
#include <vector>

#include "core/console.h"
#include "core/exit.h"
#include "core/version.h"
#include "gfx/screen.h"
#include "pak/pack.h"
#include "seam/platform.h"
#include "seam/png_write.h"

namespace {

struct video_state {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(VIDEO_WIDTH * VIDEO_HEIGHT);
    int width = VIDEO_WIDTH;
    int height = VIDEO_HEIGHT;
    uint8_t palette[768] = {};
    int tv_x = 0, tv_y = 0, interlaced = 1, frame_mode = 1;
    int mode_width = VIDEO_WIDTH, mode_height = VIDEO_HEIGHT;
    uint64_t presents = 0;
};

video_state video;

}  // namespace

// The screenshot when one was asked for, then the normal quit.
void video_end_run() {
    const platform_options& options = platform_get_options();
    if (!options.screenshot_path.empty()) {
        std::string error;
        if (!png_write_indexed(options.screenshot_path, video.pixels.data(), video.width, video.height,
                               video.palette, &error))
            Shutdown("Unable to write the screenshot: %s\n", error.c_str());
    }
    shutdown_normal("%s", game_credits_message());
}

void video_init() {
    video = video_state{};
}

void video_set_tv(int x_offset, int y_offset, int interlaced, int frame_mode) {
    video.tv_x = x_offset;
    video.tv_y = y_offset;
    video.interlaced = interlaced != 0;
    video.frame_mode = frame_mode;
}

void video_set_palette(const uint8_t* palette) { std::memcpy(video.palette, palette, sizeof video.palette); }

void video_present_sized(const uint8_t* pixels, int width, int height) {
    // A replay ends on its own last frame: the picture shown then is the
    // run's last, as it was when the run was recorded.
    if (platform_replay_finished()) video_end_run();
    // A picture without pixels is not shown (the last one stays), but the
    // present still counts: the cache steps, the frame is counted and the
    // input latched, so the clock and a frame limit keep moving.
    if (pixels && width > 0 && height > 0) {
        video.width = width;
        video.height = height;
        video.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
    }
    pack_cache_step();
    if (const platform_backend* backend = platform_get_backend())
        backend->present(video.pixels.data(), video.width, video.height, video.palette, video.tv_x, video.tv_y);
    ++video.presents;
    std::string error;
    switch (platform_latch_input(&error)) {
    case PLATFORM_LATCH_OK: break;
    case PLATFORM_LATCH_END: video_end_run();
    case PLATFORM_LATCH_ERROR: halt("%s\n", error.c_str());
    }
    // Closing the window or a quit signal ends the program normally from
    // whatever loop is presenting.
    if (platform_quit_requested()) video_end_run();
    long frames = platform_get_options().frames;
    if (frames >= 0 && video.presents >= static_cast<uint64_t>(frames)) video_end_run();
}

void video_present_main() {
    if (!main_screen) return;
    if (video_screen) {
        screen_stretch(video_screen, main_screen);
        video_present_sized(video_screen->pixels, video_screen->width, video_screen->height);
    } else {
        video_present_sized(main_screen->pixels, main_screen->width, main_screen->height);
    }
}

void video_present(const uint8_t* pixels) { video_present_sized(pixels, VIDEO_WIDTH, VIDEO_HEIGHT); }

int video_set_mode(int width, int height) {
    video.mode_width = width;
    video.mode_height = height;
    if (const platform_backend* backend = platform_get_backend()) backend->set_mode(width, height);
    return 1;
}

void video_clear() {
    std::vector<uint8_t> black(static_cast<std::size_t>(video.mode_width) * video.mode_height, 0);
    video_present_sized(black.data(), video.mode_width, video.mode_height);
    video_present_sized(black.data(), video.mode_width, video.mode_height);
}

void gsvga_shutdown(const char*) { console_print("TODO: gsvga_shutdown()\n"); }

void video_wait_retrace() {}

video_frame video_last_frame() { return {video.width, video.height, video.pixels.data(), video.palette}; }

uint64_t video_present_count() { return video.presents; }
