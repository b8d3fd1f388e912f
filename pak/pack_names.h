#pragma once
// The names a pack may hold, as a folder of loose files gives them: every
// name a path inside the folder, no two names the engine cannot tell apart,
// no name that is also another's folder. vykpak builds, extracts and
// verifies packs by these rules, and the engine reads a folder (-pak DIR) by
// them, so that a folder and the pack built from it hold the same names.

#include <string>
#include <vector>

// True when name, with backslashes read as slashes, is a relative path that
// stays inside the folder it stands for: not empty, no leading slash, no
// drive prefix ("C:"), no ".." part, not ending in a slash or in ".".
bool pack_safe_name(const std::string& name);

// One problem with the names of a pack or a folder.
struct pack_name_problem {
    std::string text;  // what is wrong, the names concerned in double quotes
    bool whole_pack;   // true: two safe names land on the same path and the pack cannot be extracted
};
// Every problem with names, in this order: a name that is not safe (above)
// and two names the engine cannot tell apart (case and "\" folded), in the
// order given; then every name that is also the folder of another name.
std::vector<pack_name_problem> pack_name_problems(const std::vector<std::string>& names);
