#pragma once
// Leaves that fall from a tree now and then: a shower of a random length, then a random wait.
#include "platform/object.h"
#include "platform/render.h"
#include "platform/routine.h"

namespace lw::game {

class leafParticles : public Component {
public:
    ParticleSystem* particles = nullptr;
    float leafCD = 0;            // seconds until the next shower; the first wait is the scene's
    float minCD = 0;             // the waits after a shower, from minCD to maxCD seconds
    float maxCD = 0;
    float partsDurationMin = 0;  // a shower's length, in seconds
    float partsDurationMax = 0;

    void update() override;
    void describe(Describe& d) override;

    Routine stopParts();

private:
    bool actived = false;
};

} // namespace lw::game
