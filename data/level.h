#pragma once
// Level files: the current level_def and its pictures.

// Frees the current level and its pictures; safe when none is loaded.
void level_unload();
