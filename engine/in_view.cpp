/*
 * Measures where an entity's standing body lies against the view's edges in level x. Under the
 * level's keep-in-view flag, it trims walking steps at those edges and allows firing only from a
 * body wholly inside the view.
 */
#include "engine/in_view.h"

#include "data/level.h"
#include "engine/entity.h"
#include "engine/level_state.h"
#include "engine/tick.h"

namespace {

// The view's edges in level x.
float view_left() { return level_play.scroll_x; }
float view_right() { return level_play.scroll_x + static_cast<float>(VIEW_WIDTH); }

}  // namespace

bool level_keeps_in_view() {
    const level_def* level = level_current();
    return level && level->keep_in_view != 0;
}

bool entity_standing_span(const game_entity* entity, float* left, float* right) {
    *left = 0;
    *right = 0;
    const int32_t* box = entity_standing_box(entity);
    if (!box) return false;
    const entity_rect r = entity_box_rect(box, 0, 0, entity->facing);
    *left = static_cast<float>(r.left);
    *right = static_cast<float>(r.right);
    return true;
}

bool entity_in_view(const game_entity* entity) {
    float left = 0, right = 0;
    // The return value is ignored: with no body box, both offsets stay 0, so the test falls back
    // to the entity's x alone.
    entity_standing_span(entity, &left, &right);
    return entity->x + left >= view_left() && entity->x + right <= view_right();
}

float view_walk_step(const game_entity* entity, float dx) {
    if (dx == 0 || !level_keeps_in_view()) return dx;
    float left = 0, right = 0;
    entity_standing_span(entity, &left, &right);
    if (dx < 0) {
        const float body = entity->x + left, edge = view_left();
        if (body + dx >= edge) return dx;
        // The step is cut so the body lands exactly on the edge, or is 0 when the body is already
        // past it; body at 12, edge 10, dx -5 gives -2.
        return body >= edge ? edge - body : 0;
    }
    const float body = entity->x + right, edge = view_right();
    if (body + dx <= edge) return dx;
    return body <= edge ? edge - body : 0;
}

bool entity_may_fire(const game_entity* entity) { return !level_keeps_in_view() || entity_in_view(entity); }
