#pragma once
// The highlight outline drawn around an object's sprite while the component is enabled.
#include "platform/math.h"
#include "platform/object.h"

namespace lw {

class Outline : public Component {
public:
    float width = 1;       // in pixels of the sprite
    Color color{1, 1, 1, 1};

    void describe(Describe& d) override {
        d.field("width", width);
        d.field("color.r", color.r);
        d.field("color.g", color.g);
        d.field("color.b", color.b);
        d.field("color.a", color.a);
    }
};

} // namespace lw
