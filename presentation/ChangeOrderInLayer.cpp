#include "presentation/ChangeOrderInLayer.h"

namespace lw::game {

void ChangeOrderInLayer::start() {
    sprite_ = object().get<SpriteRenderer>();
    player_ = findWithTag("Player");
}

void ChangeOrderInLayer::update() {
    if (!sprite_ || !player_) return; // a prop in a scene without a player keeps its order
    sprite_->sortingOrder = player_->position().z > object().position().z + offset ? highLayer : lowLayer;
}

void ChangeOrderInLayer::describe(Describe& d) {
    d.field("offset", offset);
    d.field("lowLayer", lowLayer);
    d.field("highLayer", highLayer);
}

} // namespace lw::game
