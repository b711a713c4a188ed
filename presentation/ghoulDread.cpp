/*
 * Turns the ghoul's distance into one eased value, dread, and drives the veil, the wood's volumes
 * and the lantern from it each frame. start() must first record the volumes and the intensity, as
 * update() scales from those records.
 */
#include "presentation/ghoulDread.h"

#include "platform/time.h"

#include <cmath>

namespace lw::game {

void ghoulDread::Scaled::scale(float factor) {
    // Scaling from base, not from the current value, keeps the factor from compounding frame after
    // frame.
    if (*value != written) base = *value;
    written = base * factor;
    *value = written;
}

void ghoulDread::start() {
    for (AudioSource* s : woodSounds) volumes_.push_back({&s->volume, s->volume, s->volume});
    lantern_ = {&lanternLight->intensity, lanternLight->intensity, lanternLight->intensity};
}

void ghoulDread::update() {
    float target = 0;
    if (ghoul->activeInHierarchy()) {
        Vec3 d = ghoul->position() - player->position();
        float distance = std::sqrt(d.x * d.x + d.z * d.z);
        // Height is left out of the distance. With the defaults, 13.5 m gives (22 - 13.5) / 17 =
        // 0.5.
        target = clamp01((feltFrom - distance) / (feltFrom - fullAt));
    }
    // It creeps in and eases off over a second or so rather than jumping with each step.
    float dt = time::deltaTime();
    dread += (target - dread) * clamp01(2 * dt);
    // Easing alone would leave a tiny remainder; the snap brings dread to exactly 0, which
    // switches the veil's object off.
    if (std::abs(dread - target) < 0.001f) dread = target;

    drain->color.a = drainAlpha * dread;
    drain->object().setActive(dread > 0);
    for (Scaled& v : volumes_) v.scale(1 - hush * dread);
    float flicker = noise::perlin(float(time::sinceSceneLoad()) * 9, 0.37f); // 0..1, never the same twice running
    lantern_.scale(1 - gutter * dread * flicker);
}

void ghoulDread::describe(Describe& d) {
    d.ref("ghoul", ghoul);
    d.ref("player", player);
    d.ref("drain", drain);
    d.ref("lanternLight", lanternLight);
    d.field("feltFrom", feltFrom);
    d.field("fullAt", fullAt);
    d.field("drainAlpha", drainAlpha);
    d.field("hush", hush);
    d.field("gutter", gutter);
    d.field("dread", dread);
}

} // namespace lw::game
