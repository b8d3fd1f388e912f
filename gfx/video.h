#pragma once
// The video output driver: keeps a 320x240 indexed picture with a 256-colour
// palette and shows it through the active platform backend.

#include <cstdint>

constexpr int VIDEO_WIDTH = 320;
constexpr int VIDEO_HEIGHT = 240;

// Prepares the driver's picture and palette buffers (all zero).
void video_init();
// Stores the TV offsets (they shift the picture), interlace and frame/field.
void video_set_tv(int x_offset, int y_offset, int interlaced, int frame_mode);
// Takes 256 RGB triples as the display palette; shown with the next present.
void video_set_palette(const uint8_t* palette);
// Shows a 320x240 picture: steps the pack cache, then waits for the display.
void video_present(const uint8_t* pixels);
// Shows a picture of any size (the "-res" video screen), scaled to fit.
// Once a replay's last frame has been latched, the run ends here instead
// (video_end_run), with the last picture shown.
void video_present_sized(const uint8_t* pixels, int width, int height);
// Presents main_screen, scaled into video_screen when one exists; nothing
// before start-up made main_screen.
void video_present_main();
// The end of a run (a --frames count or a replay used up, the window
// closed, a quick play's level over): writes the last presented picture to
// the --screenshot file when one was given, then quits normally. Never
// returns; a screenshot that cannot be written ends through Shutdown.
[[noreturn]] void video_end_run();
// Sets the video mode to width x height; 1 on success (always, here).
int video_set_mode(int width, int height);
// Clears the picture to index 0 and presents it twice.
void video_clear();
// The shutdown hook: prints its notice.
void gsvga_shutdown(const char* message);
// Does nothing on this platform; called before a frame whose palette changed.
void video_wait_retrace();

// The last presented picture (its size and pixels) and display palette.
struct video_frame {
    int width;
    int height;
    const uint8_t* pixels;   // width x height indices
    const uint8_t* palette;  // 768 bytes
};
video_frame video_last_frame();
// Number of presents since start.
uint64_t video_present_count();
