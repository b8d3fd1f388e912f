#pragma once
// Image files in the pack: GIF, PCX and BMP, 8-bit paletted.
//
// One image is open at a time. A caller names a picture with or without its
// extension; image_open tries, in this order and stopping at the first that
// a reader accepts: name as GIF, "name.GIF" as GIF, name as PCX, "name.PCX"
// as PCX, name as BMP, "name.BMP" as BMP. Nothing here prints: every failure
// is a 0 or nullptr result and the caller reports it.
//
// A palette is 768 bytes: 256 entries of red, green, blue. A reader writes
// only the entries its file provides; the others keep their values.

#include <cstdint>

struct pixel_screen;
struct pixel_bitmap;

// Which reader holds the open image.
enum image_kind : int {
    IMAGE_KIND_NONE = 0,
    IMAGE_KIND_GIF = 1,
    IMAGE_KIND_BMP = 2,
    IMAGE_KIND_PCX = 3,
};

// Names this long or longer are refused before any attempt.
constexpr int IMAGE_NAME_LIMIT = 124;
// A picture whose pixel count exceeds this is refused before any allocation.
constexpr int64_t IMAGE_MAX_PIXELS = 64ll * 1024 * 1024;
// image_load_bitmap cuts larger widths and heights to this.
constexpr int IMAGE_BITMAP_MAX_SIDE = 4096;

// A new screen holding the picture name (tried as GIF, name.GIF, PCX,
// name.PCX, BMP, name.BMP), its 768-byte palette into palette when not
// nullptr; nullptr on failure. The screen's width is the picture's rounded
// down to a multiple of 4 (columns beyond are dropped); pixels a file does
// not cover are 0. The caller owns the screen (screen_free). No file stays open.
pixel_screen* image_load_screen(const char* name, const char* pack_name, uint8_t* palette);
// A new bitmap of the picture (sizes cut to 4,096), no palette; nullptr on
// failure. The caller owns the bitmap (bitmap_free). No file stays open.
pixel_bitmap* image_load_bitmap(const char* name, const char* pack_name);

// What the readers make of a picture file, for the pack check to say why a
// picture is refused or read otherwise than its maker meant.
enum image_verdict : int {
    IMAGE_READ = 0,          // opens and reads as it is
    IMAGE_MISSING,           // no file under the name, nor with ".GIF", ".PCX" or ".BMP"
    IMAGE_NAME_TOO_LONG,     // IMAGE_NAME_LIMIT characters or more
    IMAGE_NOT_A_PICTURE,     // a file is there, of no kind the readers take (detail: IMAGE_OTHER_*)
    IMAGE_BMP_NOT_8_BIT,     // refused: a BMP of other than 8 bits per pixel (detail: its bits per pixel)
    IMAGE_BMP_COMPRESSED,    // refused: a compressed BMP (detail: its compression, 1 RLE8, 2 RLE4)
    IMAGE_PCX_24_BIT,        // refused: a PCX of three colour planes
    IMAGE_PCX_NOT_8_BIT,     // read, but as 8 bits in one plane, which it is not (detail: bits x 16 + planes)
    IMAGE_GIF_NO_COLOURS,    // read, but it has no global colour table: where its colours are wanted, none come
    IMAGE_BROKEN,            // opened, but its data break off or are damaged
    IMAGE_TOO_LARGE,         // opened, but more pixels than IMAGE_MAX_PIXELS
};
// Other kinds of file a picture's maker may have given (IMAGE_NOT_A_PICTURE).
constexpr int IMAGE_OTHER_UNKNOWN = 0;
constexpr int IMAGE_OTHER_PNG = 1;
constexpr int IMAGE_OTHER_JPEG = 2;

// True for the verdicts with which image_open accepts a file.
bool image_verdict_opens(image_verdict verdict);

struct image_diagnosis {
    image_verdict verdict = IMAGE_MISSING;
    int kind = IMAGE_KIND_NONE;           // the format of the file the verdict is about (by its signature)
    char file[IMAGE_NAME_LIMIT + 8] = {}; // the name the file was found under ("" when missing)
    int32_t width = 0, height = 0;        // as its header gives them, when it opens
    int detail = 0;                       // per verdict, see above
};

// Looks at picture name as image_open finds it: the first file it accepts,
// or, when it accepts none, the first file there is, judged by the format
// its first bytes show. With read_data, a file that opens is read whole as
// well, to find data that break (IMAGE_BROKEN) or a size the readers refuse
// (IMAGE_TOO_LARGE). Leaves no image open.
void image_diagnose(const char* name, const char* pack_name, bool read_data, image_diagnosis* out);

// Opens the picture for image_read: 1 when a reader accepted a file, 0 when
// none did (nothing stays open then). Closes an image still open before.
int image_open(const char* name, const char* pack_name);
// Reads the open image into pixels (pitch bytes per row, rows rows; nullptr
// reads the palette only) and palette (768 bytes, or nullptr). 1 on success,
// 0 on failure or when no image is open. The image stays open.
int image_read(uint8_t* pixels, uint8_t* palette, int pitch, int rows);
// Closes the open image; safe when none is open.
void image_close();
// The open image's kind, width and height (as its header gives them; a BMP
// stored top-down reports its height positive). IMAGE_KIND_NONE and 0 x 0
// when nothing is open.
int image_kind_open();
int image_width();
int image_height();

