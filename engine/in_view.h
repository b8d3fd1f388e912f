#pragma once
// What the view holds: where an entity's body stands along the floor, whether
// it is inside the 320 pixels the player sees, and the level rule that keeps
// the fights there ("keepinview" in the level file). Under the rule a
// fighter or an enemy walking of its own will (a fighter's jump too) takes
// its body no farther out of the view, so one that has come in stays in, and
// no enemy lets a knife, a shot or stars fly from outside it. Knock-backs,
// throws, falls and the view moving on are not walks: they may carry anyone
// out, and a walk brings them back.

struct game_entity;

// True when the current level keeps its fights in the view; false with no
// level loaded.
bool level_keeps_in_view();

// The span of the entity's standing body (entity_standing_box, tick.h) along
// the floor, relative to its x and mirrored when it faces left: *left is
// where the body begins (usually negative), *right where it ends. False,
// leaving both at 0, when it has no body box.
bool entity_standing_span(const game_entity* entity, float* left, float* right);

// True when the entity's standing body lies wholly inside the view (an
// entity without a body box: its x inside the view).
bool entity_in_view(const game_entity* entity);

// A step of dx along the floor that an entity walking of its own will may
// take under the rule: whole while its body stays inside the view; cut at
// the view's edge when it would leave it; 0 when its body is out on that
// side already. dx itself when the level does not keep fights in view.
float view_walk_step(const game_entity* entity, float dx);

// Whether an enemy may let a missile fly from where it stands: always,
// unless the level keeps fights in view and its body is not wholly inside.
bool entity_may_fire(const game_entity* entity);
