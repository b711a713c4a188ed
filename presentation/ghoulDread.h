#pragma once
// The ghoul is felt before it is seen: as it nears the player, the world's colour drains under a cold grey
// veil, the wood's own sounds (the ambience beds and the birds' spots) sink away under its breathing, and the
// lantern's flame gutters. All of it eases back as the ghoul goes.
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"

#include <vector>

namespace lw::game {

class ghoulDread : public Component {
public:
    Object* ghoul = nullptr;        // felt while it is out
    Object* player = nullptr;
    Image* drain = nullptr;         // the grey veil over the world, under the HUD
    Light* lanternLight = nullptr;  // gutters near the ghoul
    std::vector<AudioSource*> woodSounds; // sink away near the ghoul
    float feltFrom = 22;            // metres at which the dread begins
    float fullAt = 5;               // and is at its strongest
    float drainAlpha = 0.5f;        // the veil at its strongest
    float hush = 0.8f;              // how much of the wood's sounds goes at the strongest
    float gutter = 0.6f;            // how far the lantern's light can dip at the strongest
    float dread = 0;                // 0 far or absent .. 1 at its strongest

    void start() override;
    void update() override;
    void describe(Describe& d) override;

private:
    // A value another component owns (a volume, an intensity), scaled by this one: what was written here is
    // remembered, so that a new value set by the owner is taken as the new base.
    struct Scaled {
        float* value = nullptr;
        float base = 0, written = 0;
        void scale(float factor);
    };
    std::vector<Scaled> volumes_;
    Scaled lantern_;
};

} // namespace lw::game
