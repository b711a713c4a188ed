/*
 * Records the advert requests of a scene and plays a rewarded video as a countdown that ends by
 * running the caller's action. The stored action doubles as the showing flag: requestRewarded
 * fills it and update empties it. The AdvertService functions forward to the facility of the
 * current world, so they act on the current scene.
 */
#include "engine/adverts.h"

#include "engine/engine.h"
#include "platform/adverts.h"
#include "platform/log.h"

#include <cstdlib>
#include <string>

namespace lw::engine {

namespace {
bool instantFromEnvironment() {
    const char* instant = std::getenv("LANTERNWOOD_INSTANT_ADVERTS");
    return instant && std::string_view(instant) == "1";
}
} // namespace

Adverts::Adverts(World& world) : world_(world) {}

void Adverts::request(std::string_view what) {
    requests_.emplace_back(what);
    lw::log("Advert requested: " + std::string(what));
}

void Adverts::requestRewarded(std::function<void()> action) {
    // Recorded before the checks, so a refused request still appears in the list.
    request("RewardedVideo");
    if (reward_) {
        lw::log("Rewarded video refused: one is already showing");
        return;
    }
    if (!action) {
        lw::log("Rewarded video without an action");
        return;
    }
    reward_ = std::move(action);
    instant_ = instantGrant || instantFromEnvironment();
    left_ = instant_ ? 0 : standInSeconds;
    requestedFrame_ = world_.frameIndex();
    skipped_ = false;
}

void Adverts::skip() {
    if (!reward_) {
        lw::log("No rewarded video to skip");
        return;
    }
    // Only marks the skip; the action runs from the next update, not inside this call.
    skipped_ = true;
}

void Adverts::update(float) {
    if (!reward_) return;
    // The stand-in starts counting in the frame after the request, on real time.
    if (world_.frameIndex() > requestedFrame_) left_ -= world_.engine().unscaledDeltaTime();
    // The small margin absorbs rounding: 3 seconds taken off in frame-sized steps may end a hair
    // above zero.
    if (!(skipped_ || instant_ || instantGrant || left_ <= 1e-4f)) return;
    auto action = std::move(reward_);
    // A moved-from std::function is left in an unspecified state, and showing() reads it, hence
    // the explicit null.
    reward_ = nullptr; // the action may ask for another video
    left_ = 0;
    lw::log(skipped_ ? "Rewarded video skipped; reward granted" : "Rewarded video finished; reward granted");
    skipped_ = false;
    // Runs last, so a new request made by the action is not overwritten here.
    action();
}

} // namespace lw::engine

namespace lw {

namespace {
engine::Adverts& adverts() { return engine::Engine::current().world().facility<engine::Adverts>(); }
} // namespace

void AdvertService::showPlacement(std::string_view placement) { adverts().request(placement); }
void AdvertService::showRewardedVideo(std::function<void()> action) { adverts().requestRewarded(std::move(action)); }
void AdvertService::showCtrl() { adverts().request("Ctrl"); }
void AdvertService::showNative() { adverts().request("Native"); }
void AdvertService::showStartGame() { adverts().request("StartGame"); }
void AdvertService::showPause() { adverts().request("Pause"); }
void AdvertService::showDeath() { adverts().request("Death"); }
bool AdvertService::rewardedVideoShowing() { return adverts().showing(); }
float AdvertService::rewardedVideoSecondsLeft() { return adverts().secondsLeft(); }
void AdvertService::skipRewardedVideo() { adverts().skip(); }

} // namespace lw
