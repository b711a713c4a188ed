#pragma once
// The animation facility behind platform/animation.h: advances every enabled animator of the scene once a
// frame.
#include "engine/world.h"
#include "platform/animation.h"

#include <vector>

namespace lw::engine {

class Animation : public Facility {
public:
    static constexpr Stage stage = Stage::Animation;
    explicit Animation(World& world);

    void add(Animator& a);
    void remove(Animator& a);
    void update(float deltaTime) override;

    // Every enabled animator on an active object, in the order they were enabled.
    const std::vector<Animator*>& animators() const { return animators_; }

private:
    World& world_;
    std::vector<Animator*> animators_;
    bool updating_ = false;
};

} // namespace lw::engine
