#pragma once
// A polyline drawn through points given in world space (the fishing line).
#include "platform/log.h"
#include "platform/math.h"
#include "platform/object.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lw {

class Line : public Component {
public:
    int pointCount = 0;          // how many of positions are drawn
    std::vector<Vec3> positions; // in the world
    float width = 0.02f;
    Color color{1, 1, 1, 1};

    // Sets point i (0 .. pointCount - 1); other indices are refused with one log line.
    void setPosition(int i, Vec3 world) {
        if (i < 0 || i >= pointCount) {
            if (!refused_) lw::log("Line on " + object().name() + ": no point " + std::to_string(i) + " of " + std::to_string(pointCount));
            refused_ = true;
            return;
        }
        if (positions.size() < std::size_t(pointCount)) positions.resize(std::size_t(pointCount));
        positions[std::size_t(i)] = world;
    }
    Vec3 position(int i) const { return i >= 0 && std::size_t(i) < positions.size() && i < pointCount ? positions[std::size_t(i)] : Vec3{}; }
    // The points to draw: the first pointCount positions (fewer if fewer were given).
    std::size_t drawnCount() const { return std::min(positions.size(), std::size_t(std::max(pointCount, 0))); }

    void onEnable() override;
    void onDisable() override;
    ~Line() override;
    void describe(Describe& d) override {
        d.field("pointCount", pointCount);
        d.field("width", width);
        d.field("color.r", color.r);
        d.field("color.g", color.g);
        d.field("color.b", color.b);
        d.field("color.a", color.a);
        for (std::size_t i = 0; i < drawnCount(); ++i) {
            std::string p = "positions." + std::to_string(i);
            d.field(p + ".x", positions[i].x);
            d.field(p + ".y", positions[i].y);
            d.field(p + ".z", positions[i].z);
        }
    }

private:
    bool refused_ = false;
};

} // namespace lw
