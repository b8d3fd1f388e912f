// The generator's model file check: boxes written in a model file must sit
// on the body and the striking part of the frame the generator drew.

#include "tools/mkdemo/check.cpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// One row of the model check table: a name for failure output, the model text written to the model
// file, and the piece of error text expected.
struct model_check_case {
    const char* what;
    const char* model;      // the model file's text
    const char* expect;     // part of the error, or nullptr when the file is right
};

// One drawn frame: a 40x60 picture, hot spot (20, 56), body box 10..30 x 10..56,
// a fist striking at 30..38 x 20..28.
static content one_frame() {
    content c;
    frame_art fa;
    fa.pic = picture(40, 60);
    fa.hot_x = 20;
    fa.hot_y = 56;
    // Read as left, top, width, height, the first case's "bbox 10 10 20 46" spans 10..30 x 10..56
    // and "attack 30 20 8 8" spans 30..38 x 20..28, so both match these boxes exactly.
    fa.body = {10, 10, 30, 56};
    fa.strike = {30, 20, 38, 28};
    c.art["data/chars/t/jab"] = fa;
    c.pictures["data/chars/t/icon"] = picture(16, 16);
    return c;
}

TEST(MkdemoCheck, ModelBoxesMustSitOnTheDrawnParts) {
    const model_check_case cases[] = {
        {"boxes as drawn", "name T\nicon data/chars/t/icon\nanim attack1\noffset 20 56\nbbox 10 10 20 46\nattack 30 20 8 8 5 0\nframe data/chars/t/jab\n", nullptr},
        {"a few pixels off is fine", "name T\nanim attack1\noffset 20 56\nbbox 12 8 20 46\nattack 32 18 8 8 5 0\nframe data/chars/t/jab\n", nullptr},
        {"attack box beside the fist", "name T\nanim attack1\noffset 20 56\nbbox 10 10 20 46\nattack 0 20 8 8 5 0\nframe data/chars/t/jab\n",
         "attack box does not sit on the striking part of 'data/chars/t/jab' ('data/chars/t/t.txt' line 6)"},
        {"body box in the air", "name T\nanim idle\noffset 20 56\nbbox 10 -40 20 46\nframe data/chars/t/jab\n",
         "body box does not sit on the body"},
        {"no body box on a drawn body", "name T\nanim idle\noffset 20 56\nframe data/chars/t/jab\n", "cannot be hit"},
        {"offset away from the hot spot", "name T\nanim idle\noffset 0 0\nbbox 10 10 20 46\nframe data/chars/t/jab\n", "is not the hot spot"},
        {"a frame nobody drew", "name T\nanim idle\noffset 20 56\nframe data/chars/t/kick\n", "no drawn frame 'data/chars/t/kick' in 'data/chars/t/t.txt' line 4"},
        {"an icon nobody drew", "name T\nicon data/chars/t/face\n", "no picture 'data/chars/t/face'"},
        {"power 0 needs no striking part", "name T\nanim idle\noffset 20 56\nbbox 10 10 20 46\nattack 0 0 0 0 0 0\nframe data/chars/t/jab\n", nullptr},
    };
    fs::path dir = fs::temp_directory_path() / "mkdemo_check_test";
    fs::create_directories(dir / "data/chars/t");
    // The model list names T's model file by a path inside dir, so check_models has to find
    // data/models.txt under the folder it is given and follow that path.
    std::ofstream(dir / "data/models.txt") << "know T data/chars/t/t.txt\n";
    content c = one_frame();
    for (const auto& k : cases) {
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before check_models reads it; each case replaces the previous text.
        std::ofstream(dir / "data/chars/t/t.txt") << k.model;
        std::string error;
        bool ok = check_models(c, dir.string(), &error);
        if (k.expect) {
            EXPECT_FALSE(ok) << k.what;
            EXPECT_NE(error.find(k.expect), std::string::npos) << k.what << ": " << error;
        } else {
            EXPECT_TRUE(ok) << k.what << ": " << error;
        }
    }
    fs::remove_all(dir);
}

TEST(MkdemoCheck, MissingModelListIsReported) {
    content c;
    std::string error;
    // With no folder there, the error must still name models.txt.
    EXPECT_FALSE(check_models(c, "/nonexistent-demo-dir", &error));
    EXPECT_NE(error.find("models.txt"), std::string::npos);
}

TEST(MkdemoCheck, FramesCutAtAnEdgeAreReported) {
    struct edge_case {
        int x, y;            // one drawn pixel in a 10x8 frame
        const char* expect;  // the edge named, or nullptr when the frame is whole
    };
    // In a 10x8 frame, columns 0 and 9 and rows 0 and 7 are the edges; a single pixel anywhere in
    // 1..8 x 1..6 leaves the frame whole.
    const edge_case cases[] = {
        {4, 4, nullptr}, {1, 1, nullptr}, {8, 6, nullptr},
        {4, 0, "top"},   {4, 7, "bottom"}, {0, 3, "left"}, {9, 3, "right"},
    };
    for (const auto& k : cases) {
        content c;
        frame_art fa;
        fa.pic = picture(10, 8);
        // Any value other than 0 counts as a drawn pixel.
        fa.pic.set(k.x, k.y, 5);
        c.art["data/chars/t/fall"] = fa;
        // A frame with a default picture sits beside the tested one and must never be reported,
        // which the whole-frame cases check.
        c.art["data/chars/t/blank"] = frame_art{};
        std::string error;
        bool ok = check_frame_edges(c, &error);
        if (k.expect) {
            EXPECT_FALSE(ok) << k.x << "," << k.y;
            EXPECT_NE(error.find(std::string("'data/chars/t/fall' is cut at its ") + k.expect), std::string::npos) << error;
        } else {
            EXPECT_TRUE(ok) << k.x << "," << k.y << ": " << error;
        }
    }
}
