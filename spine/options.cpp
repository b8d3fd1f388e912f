/*
 * Reads the command line into game_options in one pass. Each argument is matched without case,
 * first against a table of options that keep their next word as text, then against the options
 * taking numbers or no value. An unknown word or a missing or malformed value stops the parse and
 * names the offending argument in bad. After the loop, combinations are checked, the recording
 * path is moved aside for online play and the recording's setup is filled in; options_usage builds
 * the help text, headed by the refused option.
 */
#include "spine/options.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "net/synctest.h"

namespace {

// A whole base-10 number from low to high, all of text; false otherwise
// (no digits, other characters, or a value beyond what a long holds).
bool read_number(const char* text, long low, long high, long* out) {
    // errno is cleared first because strtol sets it only on overflow, and a leftover ERANGE would
    // reject a good number. "12x" fails because end stops at 'x', and "" fails because end stays
    // at text.
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || v < low || v > high) return false;
    *out = v;
    return true;
}

}  // namespace

bool options_parse(int argc, const char* const* argv, game_options* out, std::string* bad) {
    const char* players_given = nullptr;  // the quick play's own options need --level
    const char* hero_given = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // left counts the arguments after this one. It is checked before argv[i + 1] is read, so
        // an option at the end with no value fails instead of reading past argv.
        int left = argc - i - 1;
        // fail names the option word being parsed, not its value, as the bad argument.
        auto fail = [&] {
            *bad = a;
            return false;
        };
        // Options that take one argument, stored as text.
        struct text_option {
            const char* name;
            std::string* target;
        };
        const text_option text_options[] = {
            {"-pak", &out->pak},
            {"--record", &out->platform.record_path},
            {"--replay", &out->platform.replay_path},
            {"--screenshot", &out->platform.screenshot_path},
            {"--audio-out", &out->platform.audio_out_path},
            {"--save-dir", &out->platform.save_dir},
            {"--level", &out->level},
            {"--hero", &out->hero},
            {"--net-sim", &out->net_sim},
        };
        bool matched = false;
        for (const auto& t : text_options) {
            if (strcasecmp(a, t.name) != 0) continue;
            if (left < 1) return fail();
            // Remembering where --hero appeared lets the combination checks after the loop name
            // it.
            if (t.target == &out->hero) hero_given = a;
            // An empty level path or hero name is refused, while the other text options accept an
            // empty value.
            if ((t.target == &out->level || t.target == &out->hero) && argv[i + 1][0] == '\0') return fail();
            *t.target = argv[++i];
            matched = true;
            break;
        }
        if (matched) continue;
        if (strcasecmp(a, "-res") == 0) {
            // A size the screen cannot have (0, negative, beyond 4096, or not
            // a number) is refused rather than making a screen without pixels.
            long width = 0, height = 0;
            // Both numbers are checked before either is stored, so a bad height leaves the
            // resolution unchanged.
            if (left < 2 || !read_number(argv[i + 1], 1, RES_MAX, &width) ||
                !read_number(argv[i + 2], 1, RES_MAX, &height))
                return fail();
            out->res_width = static_cast<int>(width);
            out->res_height = static_cast<int>(height);
            out->have_res = true;
            i += 2;
        } else if (strcasecmp(a, "--frames") == 0) {
            if (left < 1 || !read_number(argv[i + 1], 0, LONG_MAX, &out->platform.frames)) return fail();
            ++i;
        } else if (strcasecmp(a, "--synctest") == 0) {
            long distance = 0;
            if (left < 1 || !read_number(argv[i + 1], 1, SYNCTEST_DISTANCE_MAX, &distance)) return fail();
            out->synctest = static_cast<int>(distance);
            ++i;
        } else if (strcasecmp(a, "--host") == 0) {
            // An optional port: 0 takes any free port (the host prints it).
            out->host = true;
            long port = 0;
            // When the next word is not a port in range, it is left for the next round and parsed
            // as an option of its own.
            if (left >= 1 && read_number(argv[i + 1], 0, 65535, &port)) {
                out->port = port;
                ++i;
            }
        } else if (strcasecmp(a, "--join") == 0) {
            if (left < 1) return fail();
            std::string where = argv[++i];
            // The last colon splits host from port, so "example:7000" gives host "example" and
            // port 7000; an invalid port after the colon fails the option.
            const std::size_t colon = where.rfind(':');
            if (colon != std::string::npos) {
                long port = 0;
                if (!read_number(where.c_str() + colon + 1, 1, 65535, &port)) return fail();
                out->port = port;
                where.erase(colon);
            }
            // A bare ":7000" leaves an empty host and is refused.
            if (where.empty()) return fail();
            out->join = true;
            out->address = where;
        } else if (strcasecmp(a, "--players") == 0) {
            long players = 0;
            if (left < 1 || !read_number(argv[i + 1], 1, 2, &players)) return fail();
            out->players = static_cast<int>(players);
            out->players_given = true;
            players_given = a;
            ++i;
        } else if (strcasecmp(a, "--autoplay") == 0) {
            out->autoplay = 1;
            // Only a following "1" or "2" is taken as the count; any other word stays for the next
            // round, and autoplay remains 1.
            if (left >= 1 && (std::strcmp(argv[i + 1], "1") == 0 || std::strcmp(argv[i + 1], "2") == 0))
                out->autoplay = argv[++i][0] - '0';
        } else if (strcasecmp(a, "--headless") == 0) {
            out->platform.headless = true;
        } else if (strcasecmp(a, "--fullscreen") == 0) {
            out->platform.fullscreen = true;
        } else if (strcasecmp(a, "--check") == 0) {
            out->check = true;
            // The check implies headless, so --check alone needs no --headless.
            out->platform.headless = true;
        } else if (strcasecmp(a, "--help") == 0 || strcasecmp(a, "-h") == 0) {
            out->help = true;
        } else {
            return fail();
        }
    }
    // Online the joiner brings its hero too; the host's level is both sides'.
    if ((out->level.empty() && !out->join && !out->host && (hero_given || players_given)) ||
        ((out->host || out->join) && players_given)) {
        *bad = hero_given && !(out->host || out->join) ? hero_given : players_given;
        return false;
    }
    if (out->host && out->join) {
        *bad = "--join";
        return false;
    }
    if (!out->net_sim.empty() && !out->host && !out->join) {
        *bad = "--net-sim";
        return false;
    }
    if (out->join && !out->level.empty()) {
        *bad = "--level";
        return false;
    }
    // Online the game writes its own recording: the frames both sides
    // played, not this side's presents.
    if (out->host || out->join) {
        // The given path moves to online_record. Clearing record_path leaves the platform's own
        // recorder with no file.
        out->online_record = out->platform.record_path;
        out->platform.record_path.clear();
    }
    // The setup a recording keeps: two autoplay fighters play a level of
    // two unless --players says otherwise.
    out->platform.setup.level = out->level;
    out->platform.setup.hero = out->hero;
    // --autoplay 2 without --players records a two-player setup; --autoplay 2 --players 1 keeps 1.
    out->platform.setup.players = out->autoplay == 2 && !out->players_given ? 2 : out->players;
    out->platform.players_given = out->players_given;
    return true;
}

std::string options_usage(const std::string& bad) {
    // An empty bad gives the plain help. Otherwise the refused option heads the text.
    std::string text = bad.empty() ? "" : "Option '" + bad + "' not recognized or improperly used.\n\n";
    text += "Avaliable options:\n"
                       "-pak [filename]        Use alternative PAK file\n"
                       "-res [width] [height]  Use alternative resolution\n\n"
                       "Example:\nvyk.exe -pak custom.pak\nvyk.exe -res 640 480\n\n";
    text +=
        "PC options:\n"
        "-pak DIR              Play the loose files under the folder DIR as a pack\n"
        "--headless            Run without a window or sound device\n"
        "--frames N            End normally after N presented frames\n"
        "--record FILE         Record pads and timer of every frame into FILE\n"
        "--replay FILE         Play a recorded run back instead of the devices\n"
        "--screenshot FILE     With --frames: write the last frame as PNG\n"
        "--audio-out FILE      Headless: write the mixed sound as WAV\n"
        "--save-dir DIR        Keep settings in DIR (default ~/.config/vyk)\n"
        "--fullscreen          Start in fullscreen\n"
        "--check               Check every model, level and scene of the pack\n"
        "--level PATH          Play the level file PATH of the pack at once\n"
        "--hero NAME           With --level: play it with this hero\n"
        "--players 1|2         With --level: one or two players\n"
        "--autoplay [1|2]      A built-in fighter plays player 1 (or both)\n"
        "--synctest N          In levels, play every frame again from N (1-8) frames back and compare\n"
        "--host [PORT]         Wait for a player to join an online game (port 7765)\n"
        "--join HOST[:PORT]    Join the online game a host waits with\n"
        "--help                Show this text\n\n"
        "Keys for game makers in a level: F1 boxes, F2 hold the clock, F3 one frame, F4 spawn list,\n"
        "F5 reload the level and its models\n\n";
    return text;
}
