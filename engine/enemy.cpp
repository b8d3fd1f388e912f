// STUB until the enemy behaviour lands: every call does nothing.
#include "engine/enemy.h"

void enemy_enter_think() {}
void enemy_think() {}
void enemy_prepare_think() {}
void enemy_attack_think() {}
void enemy_retreat_think() {}
void enemy_jump_attack_think() {}
void enemy_throw_think() {}
void enemy_grab_think() {}
void enemy_held_think() {}
void enemy_pain_think() {}
void enemy_fall_think() {}
void enemy_down_think() {}
void enemy_rise_think() {}
void enemy_take_damage(game_entity*, int, int, int) {}
game_entity* enemy_pick_target() { return nullptr; }
int enemy_move(float, float) { return 0; }
void enemies_knock_down() {}
void enemies_kill_all(game_entity*) {}
void biker_think() {}
void bike_think() {}
void biker_take_damage(game_entity*, int, int, int) {}
