#pragma once
// The pose library: every named pose a fighter can strike, shared by all the
// figures of the cast (a pose reads the same on a heavy or a light build).

#include "figure.h"

#include <string>

// The pose of that name, or nullptr when the library has none.
const pose* find_pose(const std::string& name);
