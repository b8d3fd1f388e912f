// The whole game as a player goes through it, run headless on the demo pack
// with replays: the title's menu, the options kept for the next run, and a
// game from the difficulty menu through the player select, levels, tallies,
// game over and the ending. Screens are told apart by the music titles the
// program prints when "Show music titles" is on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t PAD_START = 0x0800, PAD_RIGHT = 0x2000, PAD_DOWN = 0x4000;
constexpr uint8_t EVENT_BACK = 1;

// A replay: what both pads hold and the events of every present, 60 a second.
struct replay {
    struct frame {
        uint16_t pad0 = 0, pad1 = 0;
        uint8_t events = 0;
    };
    std::vector<frame> frames;

    explicit replay(int length) : frames(static_cast<std::size_t>(length)) {}
    // Pad 1 holds buttons for two presents from at (a screen's "Loading..."
    // present in between does not lose the press).
    replay& hold(int at, uint16_t buttons) {
        frames.at(at).pad0 |= buttons;
        frames.at(at + 1).pad0 |= buttons;
        return *this;
    }
    replay& back(int at) {
        frames.at(at).events |= EVENT_BACK;
        return *this;
    }
    // Start skips the logo's wait, the logo scene and the intro scene, then
    // opens the menu: the menu is up from frame 140.
    replay& to_menu() { return hold(30, PAD_START).hold(60, PAD_START).hold(90, PAD_START).hold(120, PAD_START); }
    void write(const fs::path& path) const {
        std::ofstream out(path);
        out << "vyk-replay 1\n";
        for (std::size_t i = 0; i < frames.size(); ++i) {
            char line[64];
            std::snprintf(line, sizeof line, "%04x %04x %u %u\n", frames[i].pad0, frames[i].pad1,
                          static_cast<unsigned>(frames[i].events),
                          replay_timer_at(i));
            out << line;
        }
    }
};

class GameFlow : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fresh_test_folder("vyk-flow");
        fs::create_directories(dir / "save");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the program headless on pack with the replay; its output.
    run_result play(const fs::path& pack, const replay& r, const std::string& name) {
        r.write(dir / name);
        return run_tool("vyk", "--headless -pak '" + pack.string() + "' --replay '" + (dir / name).string() +
                                   "' --save-dir '" + (dir / "save").string() + "'",
                        dir);
    }

    // The settings file as the program keeps it (an empty record when there is none).
    settings_record saved_settings() {
        std::string bytes = slurp(dir / "save" / "VYK" / "settings.sav");
        settings_record record{};
        settings_decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &record);
        return record;
    }
    // Default settings with the music titles shown, as a player would have saved them.
    void save_settings_showing_music_titles() {
        settings_defaults();
        game_settings.show_music_titles = 1;
        uint8_t bytes[SETTINGS_RECORD_SIZE];
        settings_encode(game_settings, bytes);
        fs::create_directories(dir / "save" / "VYK");
        std::ofstream(dir / "save" / "VYK" / "settings.sav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }

    // A copy of the demo pack whose levels named in emptied have no spawn
    // list (they are won as soon as they start), and whose level order is
    // replaced by order when it is not empty.
    fs::path demo_copy(const std::vector<std::string>& emptied, const std::string& order = "") {
        fs::path files = dir / "files";
        EXPECT_EQ(run_tool("vykpak", "extract '" + demo_pack.string() + "' '" + files.string() + "'", dir).status, 0);
        for (const std::string& level : emptied) {
            std::ifstream in(files / level);
            std::stringstream kept;
            for (std::string line; std::getline(in, line);) {
                std::string word;
                std::istringstream(line) >> word;
                if (word == "spawn" || word == "group" || word == "wait") break;
                kept << line << "\n";
            }
            in.close();
            std::ofstream(files / level) << kept.str();
        }
        if (!order.empty()) std::ofstream(files / "data/levels.txt") << order;
        fs::path pack = dir / "flow.pak";
        EXPECT_EQ(run_tool("vykpak", "build '" + files.string() + "' '" + pack.string() + "'", dir).status, 0);
        return pack;
    }

    // Asserts that the texts appear in the output in this order.
    static void expect_in_order(const std::string& output, const std::vector<std::string>& texts) {
        std::size_t at = 0;
        for (const std::string& text : texts) {
            std::size_t found = output.find(text, at);
            ASSERT_NE(found, std::string::npos) << "missing or out of order: " << text << "\n" << output;
            at = found + text.size();
        }
    }

    fs::path dir;
    const fs::path demo_pack = VYK_BINARY_DIR "/vyk.pak";
};

TEST_F(GameFlow, OptionsChangedInTheMenusAreKeptForTheNextRun) {
    // Menu: down to "Options", start; right raises the brightness; down four
    // times to "TV options...", start, right moves the picture; back out of
    // both menus and the title's menu.
    replay r(300);
    r.to_menu().hold(150, PAD_DOWN).hold(160, PAD_START).hold(170, PAD_RIGHT);
    for (int at : {180, 190, 200, 210}) r.hold(at, PAD_DOWN);
    r.hold(220, PAD_START).hold(230, PAD_RIGHT).back(240).back(250).back(260);
    run_result first = play(demo_pack, r, "first.txt");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    settings_record once = saved_settings();
    EXPECT_EQ(once.brightness, 8);
    EXPECT_EQ(once.tv_x_offset, 1);
    EXPECT_EQ(once.compat, 1);

    // The second run starts from what the first kept: the same keys raise
    // both again.
    run_result second = play(demo_pack, r, "second.txt");
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    settings_record twice = saved_settings();
    EXPECT_EQ(twice.brightness, 16);
    EXPECT_EQ(twice.tv_x_offset, 2);
}

// From the title to the end of the first set, every level won as it starts:
// the tallies, the ending scene, the fade; the finished game opens the
// second set, also for the next run.
TEST_F(GameFlow, AFinishedSetOpensTheNextAlsoAfterARestart) {
    save_settings_showing_music_titles();
    fs::path pack = demo_copy({"data/levels/street.txt", "data/levels/harbour.txt", "data/levels/club.txt",
                               "data/levels/shaft.txt", "data/levels/ship.txt"});
    // "Start game", the first set, player 1 ready with the first hero; the
    // levels, tallies and scenes then run by themselves.
    replay game(3000);
    game.to_menu().hold(150, PAD_START).hold(170, PAD_START).hold(200, PAD_START);
    run_result first = play(pack, game, "first.txt");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    // A level won as it starts is over before its music's title shows.
    expect_in_order(first.out, {"\"Vyk Theme\"", "\"Pick Your Fighter\"", "\"Stage Clear\"", "\"Stage Clear\"",
                                "\"Vyk Theme\""});
    EXPECT_EQ(saved_settings().games_finished, 1u);

    // The next run: down to the second set, which now opens (a locked one
    // would keep the difficulty menu up).
    replay second_set(1200);
    second_set.to_menu().hold(150, PAD_START).hold(170, PAD_DOWN).hold(180, PAD_START).hold(210, PAD_START);
    run_result second = play(pack, second_set, "second.txt");
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    expect_in_order(second.out, {"\"Pick Your Fighter\"", "\"Stage Clear\""});
}

// The first level won at once and tallied, then the second played without
// a key: every life is lost, "GAME OVER" shows with its music, and the title
// comes back; no game is counted.
TEST_F(GameFlow, LosingEveryLifeEndsInGameOverAndTheTitle) {
    save_settings_showing_music_titles();
    fs::path pack = demo_copy({"data/levels/street.txt"},
                              "set Street\nfile data/levels/street.txt\nnext\nfile data/levels/harbour.txt\nnext\n");
    replay game(60 * 60 * 15);  // fifteen minutes at most: the level clock ends any wait
    game.to_menu().hold(150, PAD_START).hold(170, PAD_START).hold(200, PAD_START);
    run_result r = play(pack, game, "game.txt");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    expect_in_order(r.out, {"\"Pick Your Fighter\"", "\"Stage Clear\"", "\"Dusk at the Docks\"", "\"Lights Out\"",
                            "\"Vyk Theme\""});
    EXPECT_EQ(saved_settings().games_finished, 0u);
}

}  // namespace
