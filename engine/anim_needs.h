#pragma once
// What a model's behaviour asks of it: the animations the states of its kind
// start without asking first, so a model that lacks one would stop the game
// with the fatal animation message the first time that state is reached. The
// pack check reports such models before anyone plays.

struct model_def;

// The first animation slot (ANIM_*) a model needs and lacks, or -1 when it
// has all it needs (also for nullptr). Players: idle, walk, jump, pain,
// fall, rise, get, grab and throw, and attack2 and attack3 when it has
// attack1; enemies on foot, and the biker's rider ("K'") whatever its type:
// idle, walk, pain, fall and rise; bikers: idle and pain; obstacles: idle
// and fall; every other type, and the models the engine spawns by name
// (knife, shot, star, steam, flash): idle.
int model_missing_anim(const model_def* model);
