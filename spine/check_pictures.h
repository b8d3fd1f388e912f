#pragma once
// The pack check's eye on pictures: every picture the loaders ask for while
// the check runs is noted with the script line that named it; a picture
// that could not be loaded is explained (what the file is, what the engine
// would take instead), and one that loaded but will not look as its maker
// meant is reported: a GIF without colours where its colours are wanted, a
// PCX that is not 8-bit, a picture cut to what the engine can hold.

#include <string>
#include <vector>

// A problem the pictures' eye found: where, and what in plain words.
struct picture_problem {
    std::string file;  // the script that named the picture ("" when none did)
    int line = 0;
    std::string text;
};

// Starts noting the loaders' pictures (in place of any other picture
// source) and forgets what was noted; stop puts the image readers back.
void check_pictures_watch();
void check_pictures_stop();
// Forgets the pictures noted so far: a new load begins.
void check_pictures_mark();
// Why the last picture noted since the mark could not be loaded, in plain
// words with what the engine reads; "" when every one loaded (or each that
// did not was explained at its place already).
std::string check_pictures_failure();
// The same for the last picture named at file and line (a mistake read on
// past there), which then counts as explained; "" when none there failed.
std::string check_pictures_failure_at(const char* file, int line);
// The pictures noted since the mark that loaded but will not show as meant,
// each picture once in a check.
void check_pictures_cautions(std::vector<picture_problem>* out);
// What a level's background shows of itself: "" when all of it, else why
// not (its size against the screen, for a level that scrolls sideways when
// across is set, up or down otherwise). path names the picture.
std::string check_background_size(const char* path, int width, int height, bool across);
