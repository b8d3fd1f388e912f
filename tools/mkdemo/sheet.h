#pragma once
// Contact sheets: PNG pages that show every animation of every model with
// the body and attack boxes its model file gives each frame, and every
// backdrop, panel and picture.

#include "content.h"

#include <string>

// Writes the sheets into the folder dir, which must exist, reading the model
// files named by demo_dir's data/models.txt. False when a model file cannot
// be read or names a frame nobody drew (*error says which), or when a page
// cannot be written (the message is on standard error, *error left empty).
bool sheets_write(const std::string& dir, const content& c, const std::string& demo_dir, std::string* error);
