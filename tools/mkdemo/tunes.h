#pragma once
// The sequencer and the game's tunes: each tune is a chord progression, a
// drum style and a seed from which melody, bass and drums are written out
// note by note and rendered with the synthesizer's voices.

#include <cstdint>
#include <string>
#include <vector>

struct tune_render {
    std::string path;    // "data/music/menu.vyk"
    std::string title, artist;
    std::vector<int16_t> samples;
    int rate;
};

void tunes_render(std::vector<tune_render>& out);
