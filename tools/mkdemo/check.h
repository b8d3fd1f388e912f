#pragma once
// Checks the hand-written model files of demo/ against what the generator
// drew: every frame and icon they name must exist, and every body and attack
// box must sit where the drawn body and striking limb are.

#include "content.h"

#include <string>

// Reads every model file named by demo_dir's data/models.txt. False with the
// first problem (file and line) in *error.
bool check_models(const content& c, const std::string& demo_dir, std::string* error);
