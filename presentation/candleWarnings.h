#pragma once
// The candles on the cabin's table are out of sight from most of the room: each one going out is told by a
// caption, the last, after which the shadow rises, by a stronger one.
#include "platform/object.h"

#include <vector>

namespace lw::game {

class dangerCaptions;

class candleWarnings : public Component {
public:
    std::vector<Object*> flames; // the candles' flames, the last to go out last
    dangerCaptions* captions = nullptr;
    float showFor = 4;           // seconds each caption shows

    void start() override;
    void update() override;
    void describe(Describe& d) override;

private:
    std::vector<bool> lit_; // each flame as last seen
};

} // namespace lw::game
