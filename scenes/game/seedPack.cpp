// The seed pack the crow drops: five seeds of the first crop kind, and the cabin door comes to life.
#include "farming/firstSeed.h"
#include "platform/outline.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"

namespace lw::scene {

using namespace game;

SeedPack seedPack() {
    SeedPack s;
    // Hidden until the crow drops it at the end of the opening.
    Object& pack = object("SeedPack", map::seedPack);
    s.pack = &pack.add<firstSeed>();
    s.pack->thisOne = &pack;
    boxVolume(pack, {1.4f, 2, 1.4f}).center = {0, 1, 0};
    sound(pack, {.clip = "seed_pickup"});

    Object& picture = object("SeedPackSprite", {0, 0.05f, 0}, &pack);
    sprite(picture, "items_seeds_1", 0.18f, 3);
    auto& outline = picture.add<Outline>();
    outline.color = {1, 0.9f, 0.6f, 1};
    outline.width = 1.5f;
    outline.setEnabled(false);
    s.pack->sprite = &picture;
    s.pack->outlineObj = &picture;
    Object& shadow = object("SeedPackShadow", {0, 0.03f, 0}, &pack);
    mesh(shadow, MeshKind::Plane, {0.5f, 0, 0.3f}, &material("SeedPackShade", "", {0, 0, 0, 0.45f}));
    shadow.get<MeshRenderer>()->material->seeThrough = true;
    s.pack->shadow = &shadow;
    return s;
}

} // namespace lw::scene
