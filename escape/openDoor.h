#pragma once
// A locked gate: chained double gates with a padlock. Without its key a try only rattles the chains and the
// lock; once the shop has sold the key, the player's next try opens it for good.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/navigation.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/routine.h"

#include <string>

namespace lw::game {

class openDoor : public Component {
public:
    Object* lock1 = nullptr;                    // the padlock; hidden 5 s after the opening
    Object* lock2 = nullptr;                    // the hasp over the join of the wings; hidden at the opening
    Object* collider1 = nullptr;                // the wings' blocking colliders; hidden 2.8 s after the opening
    Object* collider2 = nullptr;
    Object* outlineDoor = nullptr;              // carries the gate's highlight outline
    Object* otherChains = nullptr;              // the chains wound round the bars; hidden at the opening
    Animator* locker = nullptr;                 // the padlock: "lockerTryOpen", "LockOpen"
    Animator* door1 = nullptr;                  // the two wings: "GateOpen"
    Animator* door2 = nullptr;
    Animator* chains1 = nullptr;                // the two chains: "chainTryOpen", "ChainOpen"
    Animator* chains2 = nullptr;
    bool haveKey = false;                       // the key of this gate has been bought; set by the shop
    ParticleSystem* spinParcicle = nullptr;     // played 1.73 s after the opening
    ParticleSystem* explotionParticule = nullptr; // played 2.5 s after the opening
    NavSurface* surface = nullptr;              // rebuilt once the colliders are gone
    std::string openSound = "gate_open";        // the lock's clip from the opening on
    Animator* needs = nullptr;                  // the bubble showing the key it needs: flag "popUp"

    void awake() override;
    void onTriggerEnter(Object& other) override;
    void onTriggerStay(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

    Routine borraOutline();
    Routine spinParticle();
    Routine explotionParticle();
    Routine borrarColliders();
    Routine selfDestroy();
    Routine startCooldown();

private:
    bool canInteract = true; // cleared for 1 s after a locked try
    AudioSource* source_ = nullptr; // the lock's own: the locked try, then the opening
    Collider* volume_ = nullptr;    // the lock's box volume, off for good once it opens

    void tryLocked();
    void open();
    void outline(bool on);
};

} // namespace lw::game
