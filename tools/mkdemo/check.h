#pragma once
// Checks the hand-written model files of demo/ against what the generator
// drew: every frame and icon they name must exist, and every body and attack
// box must sit where the drawn body and striking limb are.

#include "content.h"

#include <string>
#include <utility>
#include <vector>

// One frame line of a model file with the loader's sticky state at that
// line: the animation it belongs to, the hot spot, and the body and attack
// boxes in the picture's own coordinates.
struct model_frame_use {
    std::string anim, pic;
    int offset_x = 0, offset_y = 0;
    rect bbox{}, attack{};
    int power = 0;
    int line = 0;  // 1-based line of the frame in the model file
};

// The frames of the model file demo_dir/path in file order, and its icons
// with their lines. False with a message when the file cannot be read or a
// frame comes before any anim.
bool model_frames(const std::string& demo_dir, const std::string& path, std::vector<model_frame_use>* frames,
                  std::vector<std::pair<std::string, int>>* icons, std::string* error);
// The model files demo_dir's data/models.txt names, in its order.
bool model_paths(const std::string& demo_dir, std::vector<std::string>* paths, std::string* error);

// Reads every model file named by demo_dir's data/models.txt. False with the
// first problem (file and line) in *error.
bool check_models(const content& c, const std::string& demo_dir, std::string* error);

// Every drawn frame keeps a clear edge: a frame with drawn pixels in its
// outermost row or column was cut by its picture. False naming the first
// such frame and the edge in *error.
bool check_frame_edges(const content& c, std::string* error);
