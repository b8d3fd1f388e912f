// STUB until the player behaviour lands: every call does nothing.
#include "engine/player.h"

void player_think() {}
void player_jump_think() {}
void player_grab_think() {}
void player_grab_attack_think() {}
void player_throw_think() {}
void player_held_think() {}
void player_pain_think() {}
void player_fall_think() {}
void player_land_think() {}
void player_rise_think() {}
void player_dead_think() {}
int player_move(float, float) { return 0; }
void player_start_jump(int) {}
int player_try_special() { return 0; }
void player_lose_life() {}
void player_take_damage(game_entity*, int, int, int) {}
