#pragma once
// The spine: the game's main and the start-up sequence, which brings every
// subsystem up in a fixed order and hands the lower folders their hooks.

// Options, start-up, then the title screen, or with --level the quick play
// of that level (spine/quick_play.h). Ends through Shutdown (throws
// program_exit). A usage error prints the usage text and throws program_exit{1}.
[[noreturn]] void game_main(int argc, const char* const* argv);
// The start-up sequence; every failure ends in Shutdown. The hooks must be
// installed first (main does it once, before the pack check or the game).
void game_startup();
// Hands the lower folders what they call above them: the release sequence
// behind Shutdown, the frame step behind frame_update and the level play's
// reset behind level_load and level_unload.
void game_install_hooks();
