#pragma once
// The spine: the game's main and the start-up sequence, which brings every
// subsystem up in a fixed order, and the one place that installs the hooks.

// Options, start-up, then the title screen, or with --level the quick play
// of that level (spine/quick_play.h). Ends through Shutdown (throws
// program_exit). A usage error prints the usage text and throws program_exit{1}.
[[noreturn]] void game_main(int argc, const char* const* argv);
// The start-up sequence; every failure ends in Shutdown. The hooks must be
// installed first (main does it once, before the pack check or the game).
void game_startup();
// Installs every hook of the program, the only calls that run from a lower
// folder into a higher one; everything else is called directly:
// - the release sequence behind Shutdown (core/exit.h -> spine/shutdown.h):
//   any subsystem may end the program, and the release reaches them all;
// - the hand on the pads behind the input latch (seam/platform.h ->
//   engine/autoplay.h): the autoplay fighter presses buttons where the
//   machine's input is sampled, so a recording keeps its presses; it does
//   nothing while autoplay is off.
// (The browser backend installs one on the seam for itself,
// save_set_written_hook: a saved file is stored in the browser's storage
// before the game goes on. sound/music.h has one more, music_set_stop_hook,
// that only tests use to watch the mixer thread.)
void game_install_hooks();
