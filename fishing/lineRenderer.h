#pragma once
// Draws the fishing line through eight points of the scene, from the rod's tip to the hook, wherever the
// rod's animation has moved them this frame.
#include "platform/line.h"
#include "platform/object.h"

#include <array>

namespace lw::game {

class lineRenderer : public Component {
public:
    Line* line = nullptr; // the line-drawing component
    Object* pos1 = nullptr; // the rod's tip, the line's first point
    Object* pos2 = nullptr; // the points between, in order from the tip
    Object* pos3 = nullptr; // third point
    Object* pos4 = nullptr; // fourth point
    Object* pos5 = nullptr; // fifth point
    Object* pos6 = nullptr; // sixth point
    Object* pos7 = nullptr; // seventh point
    Object* pos8 = nullptr; // the float, the line's last point

    void start() override;
    void update() override;
    void describe(Describe& d) override;

private:
    std::array<Object*, 8> points() const { return {pos1, pos2, pos3, pos4, pos5, pos6, pos7, pos8}; }
};

} // namespace lw::game
