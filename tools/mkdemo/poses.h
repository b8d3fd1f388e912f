#pragma once
// The pose library: every named pose a fighter can strike, shared by all the
// figures of the cast (a pose reads the same on a heavy or a light build),
// and pose families that give a character its own stance, walk and blows
// under the same names.

#include "figure.h"

#include <string>

// The pose of that name, or nullptr when the library has none.
const pose* find_pose(const std::string& name);
// The family's own version of the pose when it has one, else the shared
// pose of that name; nullptr when neither exists. An empty family is the
// shared library.
const pose* find_pose(const std::string& family, const std::string& name);
