#pragma once
// The advertising service. The game asks for adverts at fixed moments and never waits for one; the only
// result it relies on is the action of a rewarded video, run once when the reward is granted.
//
// There is no advertising network behind it: every request is written to the log ("Advert requested:
// OpenShop"). A rewarded video shows a stand-in for a few seconds of real time (it also runs while the game
// is paused) that the player may skip; either way the reward is granted. A stand-in still showing when the
// scene changes is dropped with its reward.
#include <functional>
#include <string_view>

namespace lw {

struct AdvertService {
    AdvertService() = delete;

    static void showPlacement(std::string_view placement); // "OpenShop", "OpenSkin", "Setting", "MainMenu", "Retry"
    static void showRewardedVideo(std::function<void()> action);
    static void showCtrl();
    static void showNative();
    static void showStartGame();
    static void showPause();
    static void showDeath();

    // The stand-in of a rewarded video: shown, seconds left, and its skip button.
    static bool rewardedVideoShowing();
    static float rewardedVideoSecondsLeft();
    static void skipRewardedVideo();
};

} // namespace lw
