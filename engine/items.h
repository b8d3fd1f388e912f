#pragma once
// The simpler entities: the shared vanish state, walkers that cross the
// scene, knives, shots and stars in flight, steamers and their steam, and
// breakable obstacles that may leave an item. Projectile and steam models are
// found by their fixed names.

#include "engine/entity.h"

constexpr const char* KNIFE_MODEL = "Knife";
constexpr const char* SHOT_MODEL = "Shot";
constexpr const char* STAR_MODEL = "Star";
constexpr const char* STEAM_MODEL = "Steam";
constexpr const char* RIDER_MODEL = "K'";
constexpr const char* FLASH_MODEL = "flash";
constexpr const char* TIME_ITEM_NAME = "Time";

// Raises level_complete for a boss, then frees entity_self.
void entity_vanish_think();
// Type-none models with a walk animation: cross the view, freed off it.
void walker_think();

// A knife at altitude 70 flying level; a shot at altitude 0; three stars
// sinking from altitude a. Nothing when the pack has no such model or the
// pool is full.
void knife_throw(int facing, float x, float z);
void knife_think();
void shot_fire(int facing, float x, float z);
void shot_think();
void stars_throw(int facing, float x, float z, float a);
void star_think();

// Steamers puff steam while in view; steam rises until its animation ends.
void steamer_think();
void steam_spawn(float x, float z, float a);
void steam_think();

// Obstacles: lose health without pain; destroyed, they may leave an item
// and fly away blinking until they land.
void obstacle_take_damage(game_entity* attacker, int damage, int drop, int kind);
void obstacle_broken_think();
