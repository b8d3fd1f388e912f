#pragma once
// The release sequence behind Shutdown (core/exit.h): prints
// "Shutdown() called: ...", releases level data, graphics, game data, timer,
// input and sound in that order, then prints the message again. The start-up
// installs it with exit_set_release; every step accepts what was never
// created.

void shutdown_release(const char* message);
