#pragma once
// Contact sheets: PNG pages that show every drawn frame of every model with
// its body box and attack box, and every backdrop, panel and picture.

#include "cast.h"

#include <map>
#include <string>

// Writes the sheets into dir (created when missing). False with a message on
// standard error when a file cannot be written.
bool sheets_write(const std::string& dir, const art_registry& art, const std::map<std::string, picture>& pictures,
                  const std::map<std::string, palette_rgb>& palettes);
