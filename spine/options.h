#pragma once
// The command line: the game's "-res" and "-pak" and the PC build's options.

#include <string>

#include "seam/platform.h"

constexpr long RES_MAX = 4096;  // "-res": each side 1..4096

struct game_options {
    int res_width = 0;  // "-res": size of the video screen (0 = none)
    int res_height = 0;
    bool have_res = false;
    std::string pak;    // "-pak": pack file to use (empty = default)
    bool help = false;  // --help
    bool check = false; // --check
    std::string level;  // --level: the level file to play at once (empty = the title as usual)
    std::string hero;   // --hero: its hero (empty = the first selectable)
    int players = 1;    // --players: 1 or 2
    bool players_given = false;  // --players was on the command line
    int autoplay = 0;   // --autoplay: players the built-in fighter drives (0 = none, 1 or 2)
    int synctest = 0;   // --synctest: frames the sync test goes back in every level (0 = off, 1..8)
    bool host = false;  // --host [PORT]: wait for a player to join an online game
    bool join = false;  // --join HOST[:PORT]: join the online game a host waits with
    std::string address;  // --join's host
    long port = -1;       // --host's or --join's port (-1: the default)
    std::string net_sim;  // --net-sim: a simulated bad link for online play
    std::string online_record;  // --record of an online game: written by the game, frame by frame
    platform_options platform;
};

// Reads argv[1..argc-1] left to right; option names ignore case. Returns
// true, or false with the offending option in *bad (an unknown word, an
// option without all of its arguments, a "-res" side that is not a whole
// number from 1 to 4096, a "--synctest" distance that is not 1 to 8, a
// "--join" without a host or with a port that is not 1 to 65535, "--host"
// with "--join", "--net-sim" without either, a "--frames" count that is not a whole number from
// 0 to what a long holds, "--players" with other than 1 or 2, or "--hero" or
// "--players" without "--level"). "--autoplay" takes an optional 1 or 2
// (1 when the next word is neither). The platform options' setup gets the
// level, the hero and the players (2 with "--autoplay 2" unless "--players"
// says otherwise).
bool options_parse(int argc, const char* const* argv, game_options* out, std::string* bad);

// The usage text for the offending argument: the game's own text followed
// by the PC options.
std::string options_usage(const std::string& bad);
