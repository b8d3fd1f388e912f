/*
 * Checks options_parse and options_usage: option names in any case, the game's and the platform's
 * options landing in game_options, and quick play's options with their defaults. It also covers
 * autoplay's optional count, refused input being reported by its first word, and the exact opening
 * of the usage text. parse supplies argument 0 so each case lists only the options.
 */
#include <gtest/gtest.h>

#include <vector>

#include "spine/options.h"

namespace {

// One parse's result: whether it succeeded, the options it filled, and the offending word.
struct parsed {
    bool ok;
    game_options options;
    std::string bad;
};

// options_parse starts at argv[1], so a program name is put in front.
parsed parse(std::vector<const char*> args) {
    args.insert(args.begin(), "vyk");
    parsed p;
    p.ok = options_parse(static_cast<int>(args.size()), args.data(), &p.options, &p.bad);
    return p;
}

TEST(Options, ReadsTheGameOptionsIgnoringCase) {
    parsed p = parse({"-RES", "640", "480", "-Pak", "custom.pak"});
    ASSERT_TRUE(p.ok);
    EXPECT_TRUE(p.options.have_res);
    EXPECT_EQ(p.options.res_width, 640);
    EXPECT_EQ(p.options.res_height, 480);
    EXPECT_EQ(p.options.pak, "custom.pak");
}

TEST(Options, ReadsThePcOptions) {
    parsed p = parse({"--headless", "--frames", "30", "--record", "r.txt", "--screenshot", "s.png",
                      "--save-dir", "/tmp/x", "--audio-out", "a.wav", "--fullscreen"});
    ASSERT_TRUE(p.ok);
    EXPECT_TRUE(p.options.platform.headless);
    EXPECT_EQ(p.options.platform.frames, 30);
    EXPECT_EQ(p.options.platform.record_path, "r.txt");
    EXPECT_EQ(p.options.platform.screenshot_path, "s.png");
    EXPECT_EQ(p.options.platform.save_dir, "/tmp/x");
    EXPECT_EQ(p.options.platform.audio_out_path, "a.wav");
    EXPECT_TRUE(p.options.platform.fullscreen);
}

TEST(Options, ReadsTheQuickPlayOptions) {
    parsed p = parse({"--LEVEL", "data/levels/street.txt", "--hero", "Kira", "--Players", "2"});
    ASSERT_TRUE(p.ok) << p.bad;
    EXPECT_EQ(p.options.level, "data/levels/street.txt");
    EXPECT_EQ(p.options.hero, "Kira");
    EXPECT_EQ(p.options.players, 2);
    parsed plain = parse({"--level", "a.txt"});
    ASSERT_TRUE(plain.ok);
    EXPECT_EQ(plain.options.hero, "");
    EXPECT_EQ(plain.options.players, 1);
}

TEST(Options, AutoplayTakesAnOptionalPlayerCount) {
    struct autoplay_case {
        std::vector<const char*> args;
        int autoplay;
    };
    // Each row pairs arguments with the autoplay count they should give. A missing count means 1,
    // and a following option is not taken as the count.
    const autoplay_case cases[] = {
        {{"--headless"}, 0},
        {{"--autoplay"}, 1},
        {{"--AUTOPLAY", "2"}, 2},
        {{"--autoplay", "1", "--level", "a.txt"}, 1},
        {{"--autoplay", "--headless"}, 1},  // the next word is an option of its own
    };
    for (const autoplay_case& c : cases) {
        parsed p = parse(c.args);
        ASSERT_TRUE(p.ok) << p.bad;
        EXPECT_EQ(p.options.autoplay, c.autoplay) << c.args[0];
    }
    EXPECT_TRUE(parse({"--autoplay", "--headless"}).options.platform.headless);
    parsed three = parse({"--autoplay", "3"});  // 3 is no count: an unknown word
    EXPECT_FALSE(three.ok);
    EXPECT_EQ(three.bad, "3");
}

TEST(Options, RefusesUnknownWordsAndMissingArguments) {
    // Covers, among others: a "-res" missing its height, a side of 0, -320, 4097 or "240x", a
    // frame count beyond a long, and "--hero" or "--players" without "--level".
    const std::vector<std::vector<const char*>> cases = {
        {"-res", "640"}, {"-pak"}, {"-bogus"}, {"--frames"}, {"--frames", "x"}, {"--frames", "-3"}, {"--replay"},
        {"-res", "abc", "def"}, {"-res", "320", "0"}, {"-res", "-320", "240"},
        {"-res", "4097", "240"}, {"-res", "320", "240x"}, {"--frames", "99999999999999999999999"},
        {"--level"}, {"--level", ""}, {"--players", "3", "--level", "a.txt"}, {"--players", "1x", "--level", "a.txt"},
        {"--hero", "Kira"}, {"--players", "2"},  // the quick play's own options need a level
    };
    for (const auto& args : cases) {
        parsed p = parse(args);
        EXPECT_FALSE(p.ok) << args[0];
        // The first word is reported even when a later one is at fault, so "--players 3 --level
        // a.txt" reports "--players".
        EXPECT_EQ(p.bad, args[0]);
    }
}

TEST(Options, UsageTextStartsWithTheGamesOwnText) {
    std::string usage = options_usage("-res");
    // rfind from position 0 is a prefix test: the usage must begin with exactly this text.
    EXPECT_EQ(usage.rfind(
                  "Option '-res' not recognized or improperly used.\n\nAvaliable options:\n"
                  "-pak [filename]        Use alternative PAK file\n"
                  "-res [width] [height]  Use alternative resolution\n\n"
                  "Example:\nvyk.exe -pak custom.pak\nvyk.exe -res 640 480\n\n",
                  0),
              0u);
    // The platform's options and quick play's follow the game's own text.
    EXPECT_NE(usage.find("--headless"), std::string::npos);
    EXPECT_NE(usage.find("--level PATH"), std::string::npos);
}

}  // namespace
