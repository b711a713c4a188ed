/*
 * The player's entry plays the object's own sound and then switches its sphere collider off, with
 * nothing here to switch it on again.
 */
#include "creatures/clownSoundOnProximity.h"

#include "core/shared.h"

namespace lw::game {

void clownSoundOnProximity::start() { source = object().get<AudioSource>(); }

void clownSoundOnProximity::onTriggerEnter(Object& other) {
    if (!isPlayer(other)) return;
    source->play();
    colliderOf(object(), Shape::Sphere)->setEnabled(false);
}

void clownSoundOnProximity::describe(Describe& d) { d.ref("source", source, Ref::Optional); }

} // namespace lw::game
