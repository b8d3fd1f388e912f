// The browser build writes no PNG files: the page reads the picture itself
// (vyk.picture() in page.js), so the build needs no PNG library.
#include "seam/png_write.h"

bool png_write_indexed(const std::string& path, const uint8_t*, int, int, const uint8_t*, std::string* error) {
    *error = "cannot write '" + path + "': the browser build writes no PNG files";
    return false;
}
