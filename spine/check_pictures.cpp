// Pictures in the pack check: noted as the loaders ask for them, then
// explained in plain words from what the image readers make of them.
#include "spine/check_pictures.h"

#include <cstdio>
#include <set>
#include <vector>

#include "core/exit.h"
#include "gfx/bitmap.h"
#include "gfx/image.h"
#include "gfx/picture_source.h"
#include "gfx/screen.h"
#include "gfx/video.h"
#include "pak/pack.h"

namespace {

// One picture a loader asked for.
struct picture_request {
    std::string name;
    bool wants_colours;  // its palette was read (backgrounds, fonts)
    bool loaded;
    int width, height;   // as loaded
    std::string file;    // the script line that named it, when one did
    int line;
    bool explained;      // its refusal was explained with a mistake read on past
};

struct pictures_state {
    std::vector<picture_request> requests;  // since the mark
    std::set<std::string> cautioned;        // pictures reported once already
};

// This is the one shared record for the whole check. The watched loaders append to it, the failure
// and caution queries read it, and watch and stop reset it.
pictures_state pictures;

void note(const char* name, bool wants_colours, bool loaded, int width, int height) {
    // A null name is stored as empty. file and line stay empty and zero unless exit_reading_where
    // reports a script position being read.
    picture_request r{name ? name : "", wants_colours, loaded, width, height, "", 0, false};
    char file[EXIT_PLACE_FILE_SIZE];
    int line = 0;
    if (exit_reading_where(file, sizeof file, &line)) {
        r.file = file;
        r.line = line;
    }
    pictures.requests.push_back(r);
}

pixel_screen* watched_screen(const char* name, const char* pack, uint8_t* palette) {
    pixel_screen* screen = image_load_screen(name, pack, palette);
    // A non-null palette marks a picture whose colours are wanted. The request is noted whether or
    // not the load succeeded, with 0 x 0 for a failure.
    note(name, palette != nullptr, screen != nullptr, screen ? screen->width : 0, screen ? screen->height : 0);
    return screen;
}

pixel_bitmap* watched_bitmap(const char* name, const char* pack) {
    pixel_bitmap* bitmap = image_load_bitmap(name, pack);
    note(name, false, bitmap != nullptr, bitmap ? bitmap->width : 0, bitmap ? bitmap->height : 0);
    return bitmap;
}

const char* kind_name(int kind) {
    switch (kind) {
    case IMAGE_KIND_GIF: return "GIF";
    case IMAGE_KIND_PCX: return "PCX";
    case IMAGE_KIND_BMP: return "BMP";
    default: return "picture";
    }
}

std::string quoted(const char* file) { return std::string("'") + file + "'"; }

// The plain words for a diagnosis: what the file is, and what the engine
// reads instead.
std::string explain(const char* name, const image_diagnosis& d) {
    const std::string file = quoted(d.file);
    char text[512];
    // Each verdict gets its own message. A verdict not listed gives an empty string, which callers
    // take as nothing to report.
    switch (d.verdict) {
    case IMAGE_MISSING:
        std::snprintf(text, sizeof text,
                      "no picture '%s' in the pack: looked for it as it is and with .GIF, .PCX and .BMP after it",
                      name);
        break;
    case IMAGE_NAME_TOO_LONG:
        std::snprintf(text, sizeof text, "the picture's name is %d characters or longer; names must be shorter",
                      IMAGE_NAME_LIMIT);
        break;
    case IMAGE_NOT_A_PICTURE: {
        const char* what = d.detail == IMAGE_OTHER_PNG    ? "a PNG picture"
                           : d.detail == IMAGE_OTHER_JPEG ? "a JPEG picture"
                                                          : "not a GIF, PCX or BMP picture";
        std::snprintf(text, sizeof text,
                      "%s is %s; the engine reads GIF, PCX and BMP pictures of 256 colours (8 bits per pixel)",
                      file.c_str(), what);
        break;
    }
    case IMAGE_BMP_NOT_8_BIT: {
        char depth[64];
        if (d.detail >= 16) std::snprintf(depth, sizeof depth, "a %d-bit BMP (true colour, no palette)", d.detail);
        else std::snprintf(depth, sizeof depth, "a %d-bit BMP (%d colours)", d.detail, 1 << d.detail);
        std::snprintf(text, sizeof text,
                      "%s is %s; the engine reads BMP pictures of 8 bits per pixel (256 colours), uncompressed: "
                      "save it as an 8-bit BMP",
                      file.c_str(), depth);
        break;
    }
    case IMAGE_BMP_COMPRESSED: {
        const char* how = d.detail == 1 ? "compressed with RLE8" : d.detail == 2 ? "compressed with RLE4" : "compressed";
        std::snprintf(text, sizeof text,
                      "%s is a BMP %s; the engine reads uncompressed BMP pictures of 8 bits per pixel: save it "
                      "without compression",
                      file.c_str(), how);
        break;
    }
    case IMAGE_PCX_24_BIT:
        std::snprintf(text, sizeof text,
                      "%s is a 24-bit PCX (three colour planes); the engine reads PCX pictures of 8 bits per pixel "
                      "in one plane, with a 256-colour palette",
                      file.c_str());
        break;
    case IMAGE_PCX_NOT_8_BIT:
        // detail is read as bits * 16 + planes: 17 prints as 1 bit in 1 plane, and 65 as 4 bits in
        // 1 plane.
        std::snprintf(text, sizeof text,
                      "%s is a PCX of %d bit%s per pixel in %d plane%s, read as 8 bits in one plane, so it shows "
                      "wrongly; save it as a 256-colour PCX",
                      file.c_str(), d.detail / 16, d.detail / 16 == 1 ? "" : "s", d.detail % 16,
                      d.detail % 16 == 1 ? "" : "s");
        break;
    case IMAGE_GIF_NO_COLOURS:
        std::snprintf(text, sizeof text,
                      "%s is a GIF without a global colour table: its colours are not read, so it shows in the "
                      "colours loaded before it; save it with a global colour table of 256 colours",
                      file.c_str());
        break;
    case IMAGE_BROKEN:
        std::snprintf(text, sizeof text, "%s is a %s whose data break off or are damaged; save it again",
                      file.c_str(), kind_name(d.kind));
        break;
    case IMAGE_TOO_LARGE:
        std::snprintf(text, sizeof text, "%s is %d x %d pixels, more than the engine reads (%lld pixels at most)",
                      file.c_str(), d.width, d.height, static_cast<long long>(IMAGE_MAX_PIXELS));
        break;
    default:
        text[0] = '\0';
    }
    return text;
}

}  // namespace

void check_pictures_watch() {
    pictures = pictures_state{};
    // From here on, the loaders' pictures go through watched_screen and watched_bitmap, which load
    // as usual and then note the request.
    picture_source_set(watched_screen, watched_bitmap);
}

void check_pictures_stop() {
    picture_source_set(nullptr, nullptr);
    pictures = pictures_state{};
}

void check_pictures_mark() { pictures.requests.clear(); }

std::string check_pictures_failure() {
    for (auto r = pictures.requests.rbegin(); r != pictures.requests.rend(); ++r) {
        // The walk runs newest first, so only the last unexplained failure since the mark is
        // diagnosed. Earlier failures and pictures already explained at their line are passed
        // over.
        if (r->loaded || r->explained) continue;
        image_diagnosis d;
        image_diagnose(r->name.c_str(), pack_name, true, &d);
        if (d.verdict == IMAGE_READ) return "";  // it reads now: memory was short
        return explain(r->name.c_str(), d);
    }
    return "";
}

std::string check_pictures_failure_at(const char* file, int line) {
    for (auto r = pictures.requests.rbegin(); r != pictures.requests.rend(); ++r) {
        if (r->loaded || r->explained || r->file != file || r->line != line) continue;
        // The request is marked before it is diagnosed, so a later check_pictures_failure skips it
        // even when the diagnosis finds nothing to say.
        r->explained = true;
        image_diagnosis d;
        image_diagnose(r->name.c_str(), pack_name, true, &d);
        if (d.verdict == IMAGE_READ) return "";  // it reads now: memory was short
        return explain(r->name.c_str(), d);
    }
    return "";
}

void check_pictures_cautions(std::vector<picture_problem>* out) {
    for (const picture_request& r : pictures.requests) {
        // Only loaded pictures get cautions. A name already cautioned is skipped, and cautioned
        // survives check_pictures_mark, so this holds across the whole check.
        if (!r.loaded || pictures.cautioned.count(r.name)) continue;
        image_diagnosis d;
        image_diagnose(r.name.c_str(), pack_name, false, &d);
        std::string text;
        // A GIF without a colour table matters only where its palette was asked for, while a PCX
        // that is not 8-bit is reported either way.
        if (d.verdict == IMAGE_PCX_NOT_8_BIT || (d.verdict == IMAGE_GIF_NO_COLOURS && r.wants_colours)) {
            text = explain(r.name.c_str(), d);
        } else if (!r.wants_colours && (d.width > IMAGE_BITMAP_MAX_SIDE || d.height > IMAGE_BITMAP_MAX_SIDE)) {
            char line[256];
            std::snprintf(line, sizeof line,
                          "%s is %d x %d pixels; the engine cuts pictures of sprites, panels and water to %d on "
                          "each side",
                          quoted(d.file).c_str(), d.width, d.height, IMAGE_BITMAP_MAX_SIDE);
            text = line;
        }
        if (text.empty()) continue;
        // Recording the name here is what keeps the same picture from being cautioned again on a
        // later load.
        pictures.cautioned.insert(r.name);
        out->push_back({r.file, r.line, text});
    }
}

std::string check_background_size(const char* path, int width, int height, bool across) {
    char text[256];
    // Only the side that does not scroll is limited: a sideways level checks its height against
    // VIDEO_HEIGHT, and an up-or-down level checks its width against VIDEO_WIDTH.
    if (across && height > VIDEO_HEIGHT)
        std::snprintf(text, sizeof text,
                      "'%s' is %d pixels high; a level that scrolls sideways shows only its top %d rows", path,
                      height, VIDEO_HEIGHT);
    else if (!across && width > VIDEO_WIDTH)
        std::snprintf(text, sizeof text,
                      "'%s' is %d pixels wide; a level that scrolls up or down shows only its left %d columns",
                      path, width, VIDEO_WIDTH);
    else
        return "";
    return text;
}
