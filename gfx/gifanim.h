#pragma once
// Animated GIF pictures for scenes, read one block at a time and decoded
// straight onto a canvas while the scene player paces the frames.
//
// One animation is open at a time. The file is read as a stream with a
// read-ahead window of GIFANIM_WINDOW bytes, the first GIFANIM_PREFETCH of
// them fetched on opening. Frames are laid over whatever the canvas shows:
// nothing is cleared between frames, disposal methods are not applied, and
// pixels of the transparent index are not written.
//
// The graphic control extension sets the delay and the transparent index
// for every later frame until the next one changes them. After opening the
// delay is 100 hundredths (a frame before any control extension shows for
// one second, as the scene player's own default) and no index is
// transparent. A control extension shorter than 4 bytes reads its missing
// bytes as 0. Local colour tables are skipped: their colours are not used.
//
// Bad data never read or write outside their buffers: a broken file ends
// the animation (gifanim_next returns 0 and closes it) or leaves a frame
// partly drawn. Nothing here prints.

#include <cstdint>

struct pixel_screen;

constexpr int GIFANIM_WINDOW = 1048576;
constexpr int GIFANIM_PREFETCH = 65536;
constexpr int GIFANIM_DEFAULT_DELAY = 100;

// Results of gifanim_next.
enum gifanim_result : int {
    GIFANIM_END = 0,    // no animation open, or it has just ended (and is closed)
    GIFANIM_FRAME = 1,  // a frame was drawn and its delay stored
    GIFANIM_BLOCK = 3,  // another block was consumed: call again
};

// Opens the animation name in the pack pack_name: 1 when it is ready, 0 when
// not (missing file, header shorter than 13 bytes or not starting "GIF", a
// global colour table cut short); nothing stays open on 0. Closes an
// animation still open first. The global colour table, when the file has one,
// goes into palette (768 bytes, only the entries the table gives are
// written; nullptr skips it); a failed open leaves palette as it was. Resets
// the delay to GIFANIM_DEFAULT_DELAY and the transparency to none. Halts like
// pack_open on an unknown pack name.
int gifanim_open(const char* name, const char* pack_name, uint8_t* palette);

// Consumes one block of the open animation:
// - GIFANIM_FRAME: an image block, drawn onto screen with its place moved by
//   (x_offset, y_offset); only pixels inside the screen are stored. The
//   current delay (hundredths of a second) goes through delay_out when it is
//   not nullptr. A frame whose data end early or break keeps the pixels
//   decoded before that and still gives GIFANIM_FRAME; when its codes break,
//   the rest of its data are skipped before the next block.
// - GIFANIM_BLOCK: an extension, or any byte other than an extension or an
//   image introducer (the trailer and block terminators among them).
// - GIFANIM_END: no animation open, screen is nullptr, no byte left to read,
//   or an image descriptor cut short; the file is closed in every case.
int gifanim_next(pixel_screen* screen, int* delay_out, int x_offset, int y_offset);

// Closes the animation; safe when none is open.
void gifanim_close();
