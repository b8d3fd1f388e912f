// What the readers make of a picture: the same attempts as image_open, each
// file judged by the header checks its format's open makes.
#include <cstdio>
#include <cstring>

#include "gfx/bitmap.h"
#include "gfx/image.h"
#include "gfx/image_reader.h"
#include "pak/pack.h"

namespace {

using verdict_fn = image_verdict (*)(const uint8_t*, int);

struct attempt {
    const char* extension;  // nullptr: the name as given
    int kind;
    verdict_fn verdict;
};

// image_open's order.
const attempt attempts[] = {
    {nullptr, IMAGE_KIND_GIF, gif_header_verdict}, {"GIF", IMAGE_KIND_GIF, gif_header_verdict},
    {nullptr, IMAGE_KIND_PCX, pcx_header_verdict}, {"PCX", IMAGE_KIND_PCX, pcx_header_verdict},
    {nullptr, IMAGE_KIND_BMP, bmp_header_verdict}, {"BMP", IMAGE_KIND_BMP, bmp_header_verdict},
};

// The first bytes of file (up to IMAGE_HEADER_SIZE); -1 when it is not there.
int read_header(const char* file, const char* pack_name, uint8_t* header) {
    const int handle = pack_open(file, pack_name);
    if (handle < 0) return -1;
    int got = 0;
    while (got < IMAGE_HEADER_SIZE) {
        const int n = pack_read(handle, header + got, IMAGE_HEADER_SIZE - got);
        if (n <= 0) break;
        got += n;
    }
    pack_close(handle);
    return got;
}

// The kind a file's first bytes show, judged by that kind's own checks.
void judge_by_signature(const uint8_t* header, int length, image_diagnosis* out) {
    static const uint8_t png[] = {0x89, 'P', 'N', 'G'};
    static const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF};
    for (const attempt& a : attempts) {
        const image_verdict v = a.verdict(header, length);
        if (v != IMAGE_NOT_A_PICTURE) {
            out->verdict = v;
            out->kind = a.kind;
            if (v == IMAGE_BMP_NOT_8_BIT) out->detail = image_le16(header + 28);
            if (v == IMAGE_BMP_COMPRESSED) out->detail = image_le32(header + 30);
            return;
        }
    }
    out->verdict = IMAGE_NOT_A_PICTURE;
    out->kind = IMAGE_KIND_NONE;
    if (length >= 4 && std::memcmp(header, png, 4) == 0) out->detail = IMAGE_OTHER_PNG;
    else if (length >= 3 && std::memcmp(header, jpeg, 3) == 0) out->detail = IMAGE_OTHER_JPEG;
    else out->detail = IMAGE_OTHER_UNKNOWN;
}

}  // namespace

bool image_verdict_opens(image_verdict verdict) {
    return verdict == IMAGE_READ || verdict == IMAGE_PCX_NOT_8_BIT || verdict == IMAGE_GIF_NO_COLOURS;
}

void image_diagnose(const char* name, const char* pack_name, bool read_data, image_diagnosis* out) {
    *out = image_diagnosis{};
    if (!name || std::strlen(name) >= IMAGE_NAME_LIMIT) {
        out->verdict = IMAGE_NAME_TOO_LONG;
        return;
    }
    uint8_t header[IMAGE_HEADER_SIZE];
    char file[sizeof out->file];
    bool found_one = false;
    image_diagnosis first{};  // the first file there is, when none opens
    for (const attempt& a : attempts) {
        if (a.extension) std::snprintf(file, sizeof file, "%s.%s", name, a.extension);
        else std::snprintf(file, sizeof file, "%s", name);
        const int length = read_header(file, pack_name, header);
        if (length < 0) continue;
        const image_verdict v = a.verdict(header, length);
        if (image_verdict_opens(v)) {
            out->verdict = v;
            out->kind = a.kind;
            std::snprintf(out->file, sizeof out->file, "%s", file);
            if (v == IMAGE_PCX_NOT_8_BIT) out->detail = header[3] * 16 + header[65];
            break;
        }
        if (!found_one) {
            found_one = true;
            judge_by_signature(header, length, &first);
            std::snprintf(first.file, sizeof first.file, "%s", file);
        }
    }
    if (!out->file[0]) {
        if (found_one) *out = first;
        return;
    }
    // The file that opens: its size, and with read_data its data.
    if (image_open(name, pack_name)) {
        out->width = image_width();
        out->height = image_height();
        image_close();
    }
    if (static_cast<int64_t>(out->width) * out->height > IMAGE_MAX_PIXELS) {
        out->verdict = IMAGE_TOO_LARGE;
    } else if (read_data) {
        pixel_bitmap* bitmap = image_load_bitmap(name, pack_name);
        if (!bitmap) out->verdict = IMAGE_BROKEN;
        bitmap_free(bitmap);
    }
}
