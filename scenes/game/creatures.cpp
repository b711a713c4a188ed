// The night creatures' stand-ins that the survival core already talks to: the wendigo, the candle monster's slowing volume and its timer on the cabin's volume, and a fright's sound.
#include "creatures/candleMonster.h"
#include "creatures/slowDownPlayer.h"
#include "creatures/wendigoController.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"

namespace lw::scene {

Creatures creatures(Cabin& cabin) {
    Creatures c;
    c.wendigo = &object("Wendigo", map::wendigo);
    c.wendigo->setTag("Enemy");
    c.wendigo->add<game::wendigoController>();
    c.wendigo->setActive(false);
    c.slowVolume = &object("SlowDownPlayer", map::slowDownPlayer).add<game::slowDownPlayer>();
    c.candles = &cabin.interior->add<game::candleMonster>();
    c.candles->setEnabled(false);
    return c;
}

Object& screamerSound() {
    Object& o = object("RandomSound1", map::randomSound);
    sound(o, {.clip = "owl_hoot", .volume = 0.5f, .playOnAwake = true});
    o.setActive(false);
    return o;
}

} // namespace lw::scene
