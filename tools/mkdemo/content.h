#pragma once
// Everything the demo pack holds besides the script texts of demo/: every
// picture with its format, the palettes of the pictures that carry one,
// sounds and music, gathered before anything is written.

#include "cast.h"
#include "synth.h"
#include "tunes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One frame of an animated GIF scene: drawn over the earlier ones, pixels of
// the transparent index (when not -1) left as they were.
struct anim_frame {
    picture pic;
    int left = 0, top = 0;
    int delay = 100;  // hundredths of a second
    int transparent = -1;
};
struct anim_gif {
    int w = 320, h = 240;
    palette_rgb pal{};
    std::vector<anim_frame> frames;
};

enum class picture_format : uint8_t { gif, pcx, bmp };

struct content {
    art_registry art;                                // model frames
    std::map<std::string, picture> pictures;         // other pictures by pack path
    std::map<std::string, palette_rgb> palettes;     // pictures that carry their own palette
    std::map<std::string, picture_format> formats;   // format of a picture when not GIF
    std::map<std::string, std::vector<uint8_t>> files;  // finished files (sounds, music, scenes, pal.act)
    std::vector<std::pair<std::string, sound_clip>> sounds;  // WAV files
    std::vector<tune_render> tunes;                  // music files
    std::map<std::string, anim_gif> anims;           // animated scene pictures
    size_t file_count = 0;                           // files written into the pack
};

// Draws and composes everything.
content content_generate();

// Writes the pack: every file of demo_dir under its path relative to demo_dir,
// then every generated file. Checks the model files against the drawn frames
// first. False with a message naming the file on any problem.
bool content_write_pack(content& c, const std::string& demo_dir, const std::string& out_path, std::string* error);
