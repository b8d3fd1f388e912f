#pragma once
// The page's side of the browser backend: the JavaScript functions in
// library_vyk.js that the backend calls. Only platform/web includes this.

#include <cstdint>

extern "C" {
// Opens the page's side: the canvas, and (when sound is wanted) a sound
// output that starts on the first key press or click. Returns 1 when the
// browser has WebAudio, 0 when it has none.
int vyk_web_open(int sound_wanted);
// Draws width x height RGBA pixels (rgba points into the heap) to the canvas,
// moved by the TV offsets (in the picture's pixels).
void vyk_web_draw(const uint32_t* rgba, int width, int height, int tv_x, int tv_y);
// Gives control back to the browser until its next display frame
// (requestAnimationFrame). Suspends the program (Asyncify).
void vyk_web_wait_frame();
// Gives control back to the browser for one turn of its event loop, without
// waiting for the display. Suspends the program (Asyncify).
void vyk_web_yield();
// Seconds of sound queued ahead of what the output plays now, or a negative
// number while no sound output is running (not started yet, or suspended).
double vyk_web_sound_lead();
// Queues frames samples of each channel (16-bit, 48,000 Hz) after what is
// queued; the pointers point into the heap and are read at once.
void vyk_web_sound_queue(const int16_t* left, const int16_t* right, int frames);
// Writes the files of the settings folder to the browser's storage
// (IndexedDB) and waits until they are there. 0, or -1 when the browser
// refused them. Suspends the program (Asyncify).
int vyk_web_storage_sync();
// Tells the page that the game has ended (the backend closed).
void vyk_web_closed();
}
