#pragma once
// A saw's cut: its sound and its sawdust, called by the sawing animation.
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/render.h"

namespace lw::game {

class sawSound : public Component {
public:
    AudioSource* source = nullptr;
    ParticleSystem* parts = nullptr; // the sawdust

    void sawerSound();
    void describe(Describe& d) override;
};

} // namespace lw::game
