#pragma once
// The autoplayer: plays a run from the main menu to the boat as a player would, through the input rig only,
// reading the scene to decide. Call beforeFrame() before every engine frame; outcome() says how the run
// ended once it has.
#include "autoplay/controls.h"
#include "autoplay/moving.h"
#include "autoplay/scene_view.h"
#include "autoplay/screens.h"
#include "autoplay/survival.h"
#include "engine/engine.h"

#include <optional>
#include <string>

namespace lw::autoplay {

enum class Outcome { Escaped, Died };

class Bot {
public:
    explicit Bot(engine::Engine& engine)
        : engine_(engine), scene_(engine), controls_(engine), walker_(controls_), shop_(controls_), recycler_(controls_) {}

    void beforeFrame();
    std::optional<Outcome> outcome() const { return outcome_; }
    // The object name of the creature that killed the player.
    const std::string& killedBy() const { return killedBy_; }
    // The player's goal now, for the log ("to the shop", "hiding"...).
    const std::string& goal() const { return goal_; }

private:
    // The player's goals, one frame of each.
    void menu();
    void game();
    bool opening();
    void takeSeedPack(Vec3 at);
    bool gather(Vec3 at);
    bool gatherDelivered(Vec3 at);
    void farm(Vec3 at);
    void fish(Vec3 at);
    bool balloonErrand(Vec3 at);
    void sell(Vec3 at);
    void buyPieces(Vec3 at, int pieces, bool watchVideos);
    void fitPiece(Vec3 at);
    void board(Vec3 at);
    void follow(const Advice& advice, Vec3 at);
    void setGoal(const char* goal);
    void pressOnce(input::ButtonName button, double gap);
    double now() const;

    engine::Engine& engine_;
    SceneView scene_;
    Controls controls_;
    Walker walker_;
    ShopScreen shop_;
    RecyclerScreen recycler_;
    Survival survival_;
    std::optional<Outcome> outcome_;
    std::string killedBy_;
    std::string goal_;
    double nextPress_ = 0; // run clock: one menu or prompt press at a time
    bool holdingInteract_ = false;
    bool sawRepair_ = false;
    double holdUntil_ = 0; // game time: a hold that never got going is given up
    int piecesBefore_ = 0;
    int boatDoorLeg_ = 0;
    bool farming_ = false; // Plant and Water held on the plot (or Interact at the well or the jetty) this frame
    bool drawing_ = false; // Interact held at the well until the can is full
    bool drawingBefore_ = false;
    bool farmedBefore_ = false;
};

} // namespace lw::autoplay
