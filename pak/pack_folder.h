#pragma once
// A folder of loose files read as the pack vykpak builds from it: the same
// names (paths relative to the folder with "/", in byte order), the same
// rules for names (pak/pack_names.h), the same layout (pak/pack_layout.h)
// and so the same directory, limits and messages once the pack reader has
// it. The directory is made when the folder is opened; the files' contents
// are read from the folder when the cache asks for them, so an edited file
// is seen from its next read on (its size as it was when the folder was
// opened; pack_system_refresh reads the folder afresh).
//
// Nothing outside the folder is ever read: names are looked up in the
// directory, never joined to a path, and a link that leads outside the
// folder is left out when the folder is read.

#include <string>
#include <vector>

#include "pak/pack_file.h"

// One file of the folder as the pack holds it.
struct pack_folder_file {
    std::string name;  // relative to the folder, "/" between its parts
    std::string path;  // where it is read from: inside the folder, no link left in it
    int64_t size = 0;
};

// Every regular file under dir (also through a link that stays inside the
// folder), in byte order of the names. Links to folders are not followed;
// a link that leads outside the folder, to nothing or to what is not a
// regular file goes into *left_out by
// name and not into *files. False with one line in *error naming the
// folder and the reason: not a folder, a folder that cannot be read, names
// the engine cannot tell apart or a file that is also another's folder.
bool pack_folder_scan(const std::string& dir, std::vector<pack_folder_file>* files,
                      std::vector<std::string>* left_out, std::string* error);

// Lays the files out as a pack and returns it as a file the pack reader
// reads like any other (the reader owns it and closes it). False with the
// reason in *error, led by the folder's name, when the pack could not hold
// them (a directory too large, contents past 2 GB).
bool pack_folder_file_open(const std::string& dir, const std::vector<pack_folder_file>& files, pack_file* file,
                           std::string* error);

// pack_folder_scan and pack_folder_file_open in one, with a console line
// for each link left out ("Folder 'DIR': 'NAME' is a link to no file inside
// the folder and is left out").
bool pack_folder_open(const std::string& dir, pack_file* file, std::string* error);
