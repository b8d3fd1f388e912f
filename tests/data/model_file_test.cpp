// Model files and the model list, read from fixture packs built in code.
#include <gtest/gtest.h>

#include <string>

#include "data/model.h"
#include "data/model_list.h"
#include "data_pack.h"
#include "fatal.h"

namespace {

// open_model lists Bob with know, so model_list_load only records his path, and the model file is
// read when load or fatal calls model_load.
class ModelFile : public DataTest {
protected:
    // A pack whose model list knows "Bob" from data/chars/bob.txt, holding
    // text as that file and the frame pictures f1, f2 and icon.
    static void open_model(const std::string& text) {
        test_pack pack;
        pack.text("data/models.txt", "know Bob data/chars/bob.txt\n")
            .text("data/chars/bob.txt", text)
            .picture("data/chars/f1")
            .picture("data/chars/f2")
            .picture("data/chars/icon");
        pack.open();
        console_capture quiet;
        model_list_load();
    }
    // Loads text as Bob's model file and returns the model.
    static model_def* load(const std::string& text) {
        // model_at(0) is Bob, because his is the first model loaded since SetUp freed all models.
        open_model(text);
        console_capture quiet;
        model_load("Bob");
        return model_at(0);
    }
    // The fatal message that loading text as Bob's model file ends with.
    static std::string fatal(const std::string& text) {
        open_model(text);
        return fatal_message([] { model_load("Bob"); });
    }
};

TEST_F(ModelFile, DefaultsOfAModelWithOnlyAName) {
    model_def* m = load("name Bob\n");
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->name, "Bob");
    EXPECT_EQ(m->icon, -1);
    EXPECT_FLOAT_EQ(m->speed, 1.0f);
    EXPECT_EQ(m->type, MODEL_TYPE_NONE);
    EXPECT_EQ(m->diesound, 0);
    for (anim_def* a : m->anim) EXPECT_EQ(a, nullptr);
    EXPECT_EQ(model_cache_path("Bob"), nullptr);  // loaded models leave the cache
    // The table keeps the file it came from, for messages that name it.
    EXPECT_STREQ(model_file_path(m), "data/chars/bob.txt");
    // For a null model the stored path is the empty string.
    EXPECT_STREQ(model_file_path(nullptr), "");
}

TEST_F(ModelFile, DelayIsStickyAcrossFramesAndAnimLines) {
    // delay 5 is stored doubled, 10 per frame, and it stays in force for later frames and across
    // the anim line into walk.
    model_def* m = load(
        "name Bob\n"
        "delay 5\n"
        "anim idle\n"
        "frame data/chars/f1\nframe data/chars/f2\nframe data/chars/f1\n"
        "anim walk\n"
        "frame data/chars/f2\n");
    anim_def* idle = m->anim[ANIM_IDLE];
    ASSERT_NE(idle, nullptr);
    ASSERT_EQ(idle->numframes, 3);
    for (int f = 0; f < 3; ++f) EXPECT_EQ(idle->delay[f], 10);
    ASSERT_NE(m->anim[ANIM_WALK], nullptr);
    EXPECT_EQ(m->anim[ANIM_WALK]->delay[0], 10);
    // With no range line an animation gets -10 to 80; throwframe and sound of -1 mean none was
    // set.
    EXPECT_EQ(idle->range_min, -10);
    EXPECT_EQ(idle->range_max, 80);
    EXPECT_EQ(idle->throwframe, -1);
    EXPECT_EQ(idle->sound, -1);
}

TEST_F(ModelFile, AttackBoxIsRelativeToTheOffsetAndAnimKeepsDropAndKind) {
    // The attack box is the first two numbers and their sums with the next two, each less the
    // offset: 10-50 = -40, 20-100 = -80, 10+30-50 = -10, 20+40-100 = -40. Box, power, drop and
    // move hold for every frame added after them.
    model_def* m = load(
        "name Bob\n"
        "anim attack1\n"
        "offset 50 100\n"
        "attack 10 20 30 40 5 1\n"
        "move 3\n"
        "frame data/chars/f1\nframe data/chars/f2\n"
        "anim attack2\n"
        "frame data/chars/f1\n");
    anim_def* a = m->anim[ANIM_ATTACK1];
    for (int f = 0; f < 2; ++f) {
        EXPECT_EQ(a->attack[f][0], -40);
        EXPECT_EQ(a->attack[f][1], -80);
        EXPECT_EQ(a->attack[f][2], -10);
        EXPECT_EQ(a->attack[f][3], -40);
        EXPECT_EQ(a->power[f], 5);
        EXPECT_EQ(a->drop[f], 1);
        EXPECT_EQ(a->kind[f], ATTACK_NORMAL);
        EXPECT_EQ(a->move[f], 3);
    }
    // The new anim line zeros the box, power and move, but the drop flag and the attack kind carry
    // over from attack1.
    anim_def* b = m->anim[ANIM_ATTACK2];
    EXPECT_EQ(b->attack[0][0], 0);
    EXPECT_EQ(b->attack[0][2], 0);
    EXPECT_EQ(b->power[0], 0);
    EXPECT_EQ(b->move[0], 0);
    EXPECT_EQ(b->drop[0], 1);
    EXPECT_EQ(b->kind[0], ATTACK_NORMAL);
}

TEST_F(ModelFile, BlastAndBurnSetDropAndKind) {
    // blast and burn take the same box and power numbers as attack and set the kind to BLAST or
    // BURN; blast also sets drop.
    model_def* m = load("anim special\nblast 1 2 3 4 9\nframe data/chars/f1\nburn 1 2 3 4 7\nframe data/chars/f1\n");
    anim_def* a = m->anim[ANIM_SPECIAL];
    EXPECT_EQ(a->kind[0], ATTACK_BLAST);
    EXPECT_EQ(a->drop[0], 1);
    EXPECT_EQ(a->power[0], 9);
    EXPECT_EQ(a->kind[1], ATTACK_BURN);
    EXPECT_EQ(a->power[1], 7);
}

TEST_F(ModelFile, BodyBoxOnlyForNonZeroSizes) {
    // A bbox with zero width or height leaves the frame without a body box; with offset 5 5, the
    // box 0 0 1 1 becomes -5 -5 to 0+1-5 = -4.
    model_def* m = load(
        "anim idle\noffset 5 5\n"
        "bbox 0 0 0 10\nframe data/chars/f1\n"
        "bbox 0 0 1 1\nframe data/chars/f1\n");
    anim_def* a = m->anim[ANIM_IDLE];
    EXPECT_EQ(a->bbox_on[0], 0);
    EXPECT_EQ(a->bbox_on[1], 1);
    EXPECT_EQ(a->bbox[1][0], -5);
    EXPECT_EQ(a->bbox[1][1], -5);
    EXPECT_EQ(a->bbox[1][2], -4);
    EXPECT_EQ(a->bbox[1][3], -4);
}

TEST_F(ModelFile, SpeedIsATenthClampedToHalfAndThirty) {
    const struct {
        const char* line;
        float speed;
    } cases[] = {{"speed 3\n", 0.5f}, {"speed 400\n", 30.0f}, {"speed 15\n", 1.5f}, {"speed -5\n", 0.5f}};
    for (const auto& c : cases) {
        SetUp();
        EXPECT_FLOAT_EQ(load(std::string("name Bob\n") + c.line)->speed, c.speed) << c.line;
        TearDown();
    }
}

TEST_F(ModelFile, SoundBelongsToTheNextFrame) {
    // A sound line after two frames attaches to frame index 2, the next frame to be added.
    model_def* m = load("anim idle\nframe data/chars/f1\nframe data/chars/f2\nsound data/sounds/x.wav\n");
    EXPECT_EQ(m->anim[ANIM_IDLE]->soundframe, 2);
    EXPECT_EQ(m->anim[ANIM_IDLE]->sound, -1);  // not in the pack: no sample
}

TEST_F(ModelFile, The33rdFrameIsDropped) {
    std::string text = "anim idle\n";
    // With 33 frame lines the count stops at ANIM_FRAME_CAPACITY, and the extra line ends nothing
    // fatally.
    for (int i = 0; i < 33; ++i) text += "frame data/chars/f1\n";
    model_def* m = load(text);
    EXPECT_EQ(m->anim[ANIM_IDLE]->numframes, ANIM_FRAME_CAPACITY);
}

TEST_F(ModelFile, PropertiesAndKeywordsIgnoreCase) {
    // Command words and the type, subtype and animation names all match regardless of case.
    model_def* m = load(
        "NAME Bob\nHealth 70\nscore 500\nsecret 1\nshadow 3\n"
        "type ENEMY\nsubtype Biker\nicon data/chars/icon\n"
        "anim JumpAttack\nloop 1\nthrowframe 2\nshootframe 3\njumpframe 4\nrange 5 60\n");
    EXPECT_EQ(m->health, 70);
    EXPECT_EQ(m->score, 500);
    EXPECT_EQ(m->secret, 1);
    EXPECT_EQ(m->shadow, 3);
    EXPECT_EQ(m->type, MODEL_TYPE_ENEMY);
    EXPECT_EQ(m->subtype, MODEL_SUBTYPE_BIKER);
    // An icon index of 0 or more means the icon picture was loaded.
    EXPECT_GE(m->icon, 0);
    anim_def* a = m->anim[ANIM_JUMPATTACK];
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->loop, 1);
    EXPECT_EQ(a->throwframe, 2);
    EXPECT_EQ(a->shootframe, 3);
    EXPECT_EQ(a->jumpframe, 4);
    EXPECT_EQ(a->range_min, 5);
    EXPECT_EQ(a->range_max, 60);
}

TEST_F(ModelFile, FatalLinesNameTheFileOrTheWord) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"name Bob\nfram data/chars/f1\n", "Command 'fram' not understood in file 'data/chars/bob.txt'!"},
        {"type hero\n", "Model 'data/chars/bob.txt' has invalid type: 'hero'"},
        {"subtype car\n", "Model 'data/chars/bob.txt' has invalid subtype: 'car'"},
        {"icon data/chars/icon\nicon data/chars/icon\n", "Error: model 'data/chars/bob.txt' has multiple icons defined"},
        {"anim dance\n", "Invalid animation name 'dance'"},
        {"loop 1\n", "Can't set loop: no animation specified!"},
        {"range 1 2\n", "Cannot set range: no animation!"},
        {"frame data/chars/f1\n", "Cannot add frame: animation not specified!"},
        {"throwframe 2\n", "Can't set throwframe: no animation specified in file 'data/chars/bob.txt'!"},
        {"sound data/sounds/x.wav\n", "Can't set sound: no animation specified in file 'data/chars/bob.txt'!"},
        {"anim idle\nframe data/chars/missing\n", "Unable to load file 'data/chars/missing' (may be out of memory)"},
        {"load Nobody\n", "Fatal: no cache entry for 'Nobody'"},
    };
    for (const auto& c : cases) {
        SetUp();
        EXPECT_EQ(fatal(c.text), c.message) << c.text;
        TearDown();
    }
}

TEST_F(ModelFile, TheRemapMessageSpansLines) {
    // fatal_message stops at the first line end, so only the head of the message is compared; the
    // full console text checked below carries the two picture paths on the lines after it.
    std::string text = fatal("remap data/chars/f1 data/chars/F1\n");  // the same picture twice
    EXPECT_EQ(text, "Failed to create colourmap from images");
    // SetUp frees what the first fatal load left before the same model file is read again.
    SetUp();
    open_model("remap data/chars/f1 data/chars/F1\n");
    std::string all = fatal_text([] { model_load("Bob"); });
    EXPECT_NE(all.find("Failed to create colourmap from images\n\t'data/chars/f1'\nand\n\t'data/chars/F1'."),
              std::string::npos);
}

TEST_F(ModelFile, RemapFillsTheSlotsInOrder) {
    test_pack pack;
    // Listed with load, Bob is read during model_list_load, so model_find finds him without a
    // model_load call.
    pack.text("data/models.txt", "load Bob data/chars/bob.txt\n")
        .text("data/chars/bob.txt", "name Bob\nremap data/chars/base data/chars/red\nremap data/chars/base data/chars/blue\n")
        .bytes("data/chars/base", test_picture(8, 8, 5))
        .bytes("data/chars/red", test_picture(8, 8, 9))
        .bytes("data/chars/blue", test_picture(8, 8, 12));
    pack.open();
    console_capture quiet;
    model_list_load();
    model_def* m = model_find("Bob");
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->remap[0], nullptr);
    ASSERT_NE(m->remap[1], nullptr);
    EXPECT_EQ(m->remap[2], nullptr);
    // base uses colour 5, red 9 and blue 12, so each slot maps 5 to its own picture's colour;
    // colour 6, in neither picture's block, maps to itself, and the slots fill in the order of the
    // remap lines.
    EXPECT_EQ(m->remap[0][5], 9);
    EXPECT_EQ(m->remap[1][5], 12);
    EXPECT_EQ(m->remap[0][6], 6);
}

TEST_F(ModelFile, ADuplicateNameIsFatal) {
    test_pack pack;
    // Model names compare without case, so Rob's file naming itself "bob" clashes with Bob, and
    // the message quotes the second spelling.
    pack.text("data/models.txt", "load Bob data/chars/bob.txt\nload Rob data/chars/rob.txt\n")
        .text("data/chars/bob.txt", "name Bob\n")
        .text("data/chars/rob.txt", "name bob\n");
    pack.open();
    EXPECT_EQ(fatal_message([] { model_list_load(); }), "Duplicate model name 'bob'");
}

TEST_F(ModelFile, AMissingModelFileIsFatal) {
    test_pack pack;
    pack.text("data/models.txt", "load Bob data/chars/bob.txt\n");
    pack.open();
    EXPECT_EQ(fatal_message([] { model_list_load(); }), "Unable to open file 'data/chars/bob.txt'");
}

TEST_F(ModelFile, KnowWaitsAndLoadLoadsAtOnce) {
    test_pack pack;
    // The list skips "#" lines and accepts \r\n endings and command words in any case. Load reads
    // Bob at once, KNOW only records Knife's path, and model_list_load returns 1, the number of
    // models it read.
    pack.text("data/models.txt", "# heroes\nLoad Bob data/chars/bob.txt\r\nKNOW Knife data/chars/knife.txt\r\n")
        .text("data/chars/bob.txt", "name Bob\ntype player\n")
        .text("data/chars/knife.txt", "name Knife\n");
    pack.open();
    console_capture log;
    EXPECT_EQ(model_list_load(), 1);
    EXPECT_NE(log.text().find("Cacheing 'Bob'\nLoading model data/chars/bob.txt...\nCacheing 'Knife'\n"),
              std::string::npos);
    EXPECT_EQ(model_count(), 1);
    EXPECT_NE(model_find("Bob"), nullptr);
    EXPECT_EQ(model_find("Knife"), nullptr);
    // Cache names are found without regard to case.
    EXPECT_STREQ(model_cache_path("knife"), "data/chars/knife.txt");
    model_load("Knife");
    EXPECT_EQ(model_count(), 2);
    // Loading Knife moves it from the cache into the model table, which leaves the cache empty.
    EXPECT_EQ(model_cache_count(), 0);
    model_load("knife");  // loaded already
    EXPECT_EQ(model_count(), 2);
}

TEST_F(ModelFile, AModelLoadedUnderAnotherNameCannotBeFoundByItsListedName) {
    test_pack pack;
    // Bob's file names itself Robert, so the model is stored as Robert and the Bob cache entry is
    // gone once it loads.
    pack.text("data/models.txt", "load Bob data/chars/bob.txt\n").text("data/chars/bob.txt", "name Robert\n");
    pack.open();
    console_capture quiet;
    model_list_load();
    EXPECT_NE(model_find("Robert"), nullptr);
    EXPECT_EQ(fatal_message([] { model_load("Bob"); }), "Fatal: no cache entry for 'Bob'");
}

TEST_F(ModelFile, ALoadLineInAModelFileLoadsAnotherModelFirst) {
    test_pack pack;
    // The load line in Bob's file reads Star at that point, and the health line after it still
    // sets Bob.
    pack.text("data/models.txt", "know Bob data/chars/bob.txt\nknow Star data/chars/star.txt\n")
        .text("data/chars/bob.txt", "name Bob\nload Star\nhealth 9\n")
        .text("data/chars/star.txt", "name Star\nhealth 1\n");
    pack.open();
    console_capture quiet;
    model_list_load();
    model_load("Bob");
    ASSERT_EQ(model_count(), 2);
    EXPECT_STREQ(model_at(0)->name, "Bob");  // appended before its lines are read
    EXPECT_STREQ(model_at(1)->name, "Star");
    EXPECT_EQ(model_at(0)->health, 9);
}

TEST_F(ModelFile, ModelListMessages) {
    {
        test_pack pack;
        // The pack holds a file, but not data/models.txt.
        pack.text("data/other.txt", "");
        pack.open();
        EXPECT_EQ(fatal_message([] { model_list_load(); }), "Error loading model list from data/models.txt");
    }
    // The first pack is closed before the second block opens its own.
    pack_system_close();
    {
        test_pack pack;
        // The know line is accepted; the misspelt word on the second line is the one the fatal
        // message quotes.
        pack.text("data/models.txt", "know A a.txt\nlaod B b.txt\n");
        pack.open();
        EXPECT_EQ(fatal_message([] { model_list_load(); }), "Command 'laod' not understood in file 'data/models.txt'!");
    }
}

}  // namespace
