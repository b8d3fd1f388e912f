/*
 * Tests loading and saving of the settings record in a save directory. Each test gets its own
 * temporary folder, and no injected write fault. The helpers read and write raw files under its
 * VYK subfolder, and word_at decodes little-endian 32-bit fields. The tests cover defaults when
 * the record is missing, foreign, short or unreadable, and the first save writing two icon files
 * beside the record. They also cover clamping of stored extremes, a broken-off write keeping the
 * old record, the written hook and long paths.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/settings.h"
#include "game/fade.h"
#include "seam/save_dir.h"
#include "sound/output.h"

namespace fs = std::filesystem;

namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a folder named after itself so tests share no files, and it is removed
        // first so a leftover from an earlier run cannot act as a saved card.
        dir = fs::path(::testing::TempDir()) /
              ("vyk-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        save_dir_set(dir.string());
        // -1 turns the injected fault off; a positive count breaks the write off after that many
        // bytes, as in the failed-save tests below.
        save_set_write_fault(-1);
    }
    void TearDown() override {
        save_set_write_fault(-1);
        fs::remove_all(dir);
    }
    // A missing file opens as a failed stream, which yields an empty vector.
    std::vector<uint8_t> file(const char* name) {
        std::ifstream in(dir / "VYK" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void put(const char* name, const std::vector<uint8_t>& bytes) {
        fs::create_directories(dir / "VYK");
        std::ofstream(dir / "VYK" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path dir;
};

// The top byte is widened to uint32_t before the 24-bit shift so the shift is done unsigned rather
// than on a promoted int.
uint32_t word_at(const std::vector<uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

TEST_F(Settings, NoCardGivesTheDefaults) {
    game_settings.gamma = 99;
    settings_load();
    EXPECT_EQ(game_settings.gamma, 0);
    EXPECT_EQ(game_settings.sound_volume, 14);
    EXPECT_EQ(game_settings.keys[0][0], 13);
    EXPECT_EQ(game_settings.keys[1][7], 28);
    EXPECT_EQ(game_settings.keys[1][8], 33);
}

TEST_F(Settings, FirstSaveWritesTheFourThingsThenOnlyTheRecord) {
    settings_load();
    game_settings.gamma = -16;
    game_settings.games_finished = 3;
    settings_save();
    EXPECT_EQ(file("settings.sav").size(), 216u);
    EXPECT_EQ(file("icon.sys").size(), 964u);
    EXPECT_EQ(file("icon.icn").size(), 9328u);
    std::vector<uint8_t> record = file("settings.sav");
    EXPECT_EQ(word_at(record, 0), 0x10028u);
    EXPECT_EQ(word_at(record, 8), static_cast<uint32_t>(-16));
    EXPECT_EQ(word_at(record, 120), 3u);
    EXPECT_EQ(word_at(record, 124), 13u);  // player 1 up
    EXPECT_EQ(word_at(record, 212), 1u);   // tv mode
    std::vector<uint8_t> sys = file("icon.sys");
    EXPECT_EQ(std::string(sys.begin(), sys.begin() + 4), "PS2D");
    EXPECT_EQ(word_at(sys, 12), 96u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sys[260])), "icon.icn");

    // Shrinking the icon to 3 bytes shows whether the second save rewrote it: it must still be 3
    // bytes afterwards.
    put("icon.icn", {1, 2, 3});  // later saves leave the icons alone
    game_settings.gamma = 8;
    settings_save();
    EXPECT_EQ(file("icon.icn").size(), 3u);
    settings_load();
    EXPECT_EQ(game_settings.gamma, 8);
    EXPECT_EQ(game_settings.games_finished, 3u);
}

TEST_F(Settings, AForeignOrShortRecord) {
    std::vector<uint8_t> bytes(216, 0);
    settings_defaults();
    settings_encode(game_settings, bytes.data());
    // Any compat value other than 1 makes the whole record ignored, so gamma stays at its default
    // despite the 40 stored below.
    bytes[4] = 2;  // compat
    bytes[8] = 40;
    put("settings.sav", bytes);
    settings_load();
    EXPECT_EQ(game_settings.gamma, 0) << "compat not 1: defaults";

    bytes[4] = 1;
    // Twelve bytes hold only the first three words; every later field keeps its default, as sound
    // volume 14 and tv mode 1 show.
    bytes.resize(12);  // version, compat, gamma only
    put("settings.sav", bytes);
    settings_load();
    EXPECT_EQ(game_settings.gamma, 40);
    EXPECT_EQ(game_settings.sound_volume, 14);
    EXPECT_EQ(game_settings.tv_mode, 1);
}

// A file from elsewhere may hold any number: each field is kept within the
// range its menu allows, so the start-up's and the fade's arithmetic cannot
// overflow (checked under UndefinedBehaviorSanitizer in CI).
TEST_F(Settings, ExtremeValuesAreKeptInRange) {
    struct field {
        std::size_t offset;
        int32_t stored;
        int32_t read;
    };
    const field fields[] = {
        {8, INT32_MAX, 256},   {8, INT32_MIN, -256},  {12, INT32_MIN, -256}, {24, INT32_MAX, 15},
        {24, -1, 0},           {32, INT32_MAX, 512},  {36, INT32_MIN, 0},    {116, INT32_MAX, 4096},
        {200, INT32_MIN, -4096}, {204, INT32_MAX, 4096}, {8, -200, -200},    {24, 7, 7},
    };
    for (const field& f : fields) {
        std::vector<uint8_t> bytes(216, 0);
        settings_defaults();
        settings_encode(game_settings, bytes.data());
        // Writes the stored value little-endian over the field, e.g. INT32_MIN becomes bytes 00 00
        // 00 80.
        for (int b = 0; b < 4; ++b) bytes[f.offset + b] = static_cast<uint8_t>(static_cast<uint32_t>(f.stored) >> (8 * b));
        put("settings.sav", bytes);
        settings_load();
        // 54 words are the record's 216 bytes; reading game_settings this way relies on its fields
        // lying in the record's order, so offset / 4 picks the field written above.
        int32_t words[54];
        std::memcpy(words, &game_settings, sizeof words);
        EXPECT_EQ(words[f.offset / 4], f.read) << "offset " << f.offset << " stored " << f.stored;
        // What the start-up and the fade compute from them.
        EXPECT_LE(sound_output_gain(game_settings.sound_volume * 2047), 1.0f);
        for (int step = 0; step < 64; ++step) {
            fade_step_values v = fade_step(step, game_settings.gamma, game_settings.brightness);
            EXPECT_GE(v.bright_red, -256);
            // At step 0 this is the music volume itself, so it holds only if the loaded volume was
            // kept at or below 512.
            EXPECT_LE(((64 - step) * game_settings.music_volume) / 64, 512);
        }
    }
}

TEST_F(Settings, ADirectoryInPlaceOfTheFileGivesTheDefaults) {
    // A directory with the record's name cannot be read as a file, and the load falls back to the
    // defaults.
    fs::create_directories(dir / "VYK" / "settings.sav");
    settings_load();
    EXPECT_EQ(game_settings.compat, 1);
    EXPECT_EQ(game_settings.music_volume, 128);
}

TEST_F(Settings, AFailedSaveLeavesTheOldFileWhole) {
    settings_load();
    game_settings.gamma = 24;
    settings_save();
    std::vector<uint8_t> before = file("settings.sav");
    game_settings.gamma = -80;
    save_set_write_fault(100);  // the write breaks off after 100 bytes
    settings_save();
    EXPECT_EQ(file("settings.sav"), before);
    save_set_write_fault(-1);
    // A save broken off part-way must leave no file with ".tmp" in its name in the folder.
    for (const auto& entry : fs::directory_iterator(dir / "VYK"))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "no temporary file left";
    settings_load();
    EXPECT_EQ(game_settings.gamma, 24);
}

// What the written hook saw: how many calls, and whether the record was in
// place (with its new gamma) at the last one.
struct written_seen {
    int calls = 0;
    int32_t gamma_in_file = 0;
    fs::path file;
};
// A global, because the hook is a plain function taking no arguments and has nowhere else to
// report to.
written_seen written;

void note_written() {
    ++written.calls;
    std::ifstream in(written.file, std::ios::binary);
    std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A missing or shorter record reads as gamma 0, which can never be mistaken for the 24 saved
    // below.
    written.gamma_in_file = b.size() >= 12 ? static_cast<int32_t>(word_at(b, 8)) : 0;
}

TEST_F(Settings, TheWrittenHookFollowsEachFilePutInPlaceAndNoFailedOne) {
    // Reset so that calls seen in an earlier test are not counted here.
    written = written_seen{};
    written.file = dir / "VYK" / "settings.sav";
    save_set_written_hook(note_written);
    settings_load();
    game_settings.gamma = 24;
    settings_save();  // the two icon files, then the record
    // Three calls: the first save in a fresh folder also writes the two icon files before the
    // record.
    EXPECT_EQ(written.calls, 3);
    EXPECT_EQ(written.gamma_in_file, 24) << "the record is in place when the hook runs";
    game_settings.gamma = -80;
    save_set_write_fault(100);
    settings_save();
    save_set_write_fault(-1);
    EXPECT_EQ(written.calls, 3) << "a failed save calls no hook";
    save_set_written_hook(nullptr);
    // With the hook cleared, a successful save calls nothing, so the count stays at 3.
    settings_save();
    EXPECT_EQ(written.calls, 3);
}

TEST_F(Settings, ASettingsFolderWithALongPathWorks) {
    fs::path deep = dir;
    while (deep.string().size() < 300) deep /= "a-folder-with-a-rather-long-name";
    save_dir_set(deep.string());
    settings_load();
    game_settings.gamma = 40;
    settings_save();
    EXPECT_EQ(fs::file_size(deep / "VYK" / "settings.sav"), 216u);
    game_settings.gamma = 0;
    settings_load();
    EXPECT_EQ(game_settings.gamma, 40);
}

TEST_F(Settings, NoUsableDirectoryBehavesAsAMissingCard) {
    // A plain file stands where the save folder should be, so no VYK folder can be made inside it;
    // the check below confirms the save left that file in place.
    std::ofstream(dir.string()) << "a file where the directory should be";
    settings_load();
    game_settings.gamma = 8;
    settings_save();  // silently does nothing
    EXPECT_TRUE(fs::is_regular_file(dir));
    fs::remove(dir);
}

}  // namespace
