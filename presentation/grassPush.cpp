/*
 * Entering picks a bend, sets the box to newSize and plays a rustle; leaving only restores the
 * box. Both ignore anything but the player.
 */
#include "presentation/grassPush.h"

#include "core/shared.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace lw::game {

void grassPush::start() { source_ = object().get<AudioSource>(); }

void grassPush::resize(Vec3 size) {
    // Every box collider on the animator's object is resized; other shapes keep their size.
    for (auto& c : animator->object().components())
        if (auto* box = dynamic_cast<Collider*>(c.get()); box && box->shape == Shape::Box) box->size = size;
}

void grassPush::onTriggerEnter(Object& other) {
    if (!isPlayer(other)) return;
    // A player at x 2 entering a tuft at x 3 gives "pushRight".
    animator->setTrigger(player->position().x < object().position().x ? "pushRight" : "pushLeft");
    resize(newSize);
    // With no sounds the last index below would be -1.
    if (sounds.empty()) return;
    source_->pitch = random::effects::range(0.7f, 1.3f);
    source_->playOneShot(sounds[std::size_t(random::effects::range(0, int(sounds.size()) - 1))]);
}

void grassPush::onTriggerExit(Object& other) {
    if (isPlayer(other)) resize(originalSize);
}

void grassPush::describe(Describe& d) {
    d.ref("animator", animator);
    d.ref("player", player);
    d.field("newSize", newSize);
    d.field("originalSize", originalSize);
    for (std::size_t i = 0; i < sounds.size(); ++i) d.field("sounds." + std::to_string(i), sounds[i]);
}

} // namespace lw::game
