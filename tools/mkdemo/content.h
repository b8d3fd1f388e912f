#pragma once
// Everything the demo pack holds besides the script texts of demo/: every
// picture with its format, the palettes of the pictures that carry one,
// sounds and music, gathered before anything is written.

#include "cast.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum class picture_format : uint8_t { gif, pcx, bmp };

struct content {
    art_registry art;                                // model frames
    std::map<std::string, picture> pictures;         // other pictures by pack path
    std::map<std::string, palette_rgb> palettes;     // pictures that carry their own palette
    std::map<std::string, picture_format> formats;   // format of a picture when not GIF
    std::map<std::string, std::vector<uint8_t>> files;  // finished files (sounds, music, scenes, pal.act)
    size_t file_count = 0;                           // files written into the pack
};

// Draws and composes everything.
content content_generate();

// Writes the pack: every file of demo_dir under its path relative to demo_dir,
// then every generated file. Checks the model files against the drawn frames
// first. False with a message naming the file on any problem.
bool content_write_pack(content& c, const std::string& demo_dir, const std::string& out_path, std::string* error);
