#pragma once
// The advertising stand-in behind platform/adverts.h, one per scene: the requests made in this scene and the
// rewarded video being shown. LANTERNWOOD_INSTANT_ADVERTS=1 grants rewards at the next frame without a stand-in.
#include "engine/world.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lw::engine {

class Adverts : public Facility {
public:
    static constexpr Stage stage = Stage::Adverts;
    static constexpr float standInSeconds = 3; // real time

    explicit Adverts(World& world);

    // Requests in the order made: the placement names, and "Ctrl", "Native", "StartGame", "Pause", "Death",
    // "RewardedVideo" for the other calls.
    const std::vector<std::string>& requests() const { return requests_; }
    bool instantGrant = false; // rewards at the next frame, as with LANTERNWOOD_INSTANT_ADVERTS=1

    void request(std::string_view what);
    // A second rewarded video while one is showing is refused (one log line); its action never runs.
    void requestRewarded(std::function<void()> action);
    void skip();
    bool showing() const { return bool(reward_); }
    float secondsLeft() const { return reward_ ? left_ : 0; }

    void update(float deltaTime) override;

private:
    World& world_;
    std::vector<std::string> requests_;
    std::function<void()> reward_;
    float left_ = 0;
    long long requestedFrame_ = -1;
    bool skipped_ = false;
    bool instant_ = false;
};

} // namespace lw::engine
