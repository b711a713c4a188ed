#include "autoplay/bot.h"

#include "autoplay/scene_view.h"
#include "core/moneyCount.h"
#include "core/playerController.h"
#include "creatures/clown1.h"
#include "creatures/clown2.h"
#include "creatures/clownController.h"
#include "escape/engine.h"
#include "farming/getWater.h"
#include "farming/plantCrop.h"
#include "fishing/fishingSite.h"
#include "menus/pauseGame.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "story/wakeUpEvent.h"
#include "trade/itemGen.h"
#include "trade/recycler.h"
#include "trade/shopManager.h"
#include "trade/takeStick.h"

#include <cmath>
#include <limits>

namespace lw::autoplay {

namespace {
constexpr int gameScene = 1, endingScene = 2;
constexpr int repairsToStart = 4;
constexpr Vec3 atWorkbench{0, 0, -1.2f}; // from the bench: in front of it, inside its volume
constexpr Vec3 atRecycler{0, 0, -1.2f};
constexpr float boatDoorStep = 1.6f; // metres south of the boat's doorway, on the beach
constexpr int rodSticks = 8, rodFibres = 6;
constexpr double videosAfter = 150;  // seconds of the survival clock after which coins short are watched for

float ground(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Every button a pointer or the selection could press on screen now, in the scene's order.
std::vector<Object*> pressable(SceneView& scene) {
    std::vector<Object*> out;
    for (auto& o : scene.world().objects()) {
        Button* b = o->get<Button>();
        if (b && b->interactable && o->activeInHierarchy() && b->enabled()) out.push_back(o.get());
    }
    return out;
}
} // namespace

double Bot::now() const { return engine_.runClock(); }

void Bot::setGoal(const char* goal) {
    if (goal_ == goal) return;
    goal_ = goal;
    log("Autoplay: " + goal_);
}

void Bot::pressOnce(input::ButtonName button, double gap) {
    if (now() < nextPress_) return;
    controls_.tap(button);
    nextPress_ = now() + gap;
}

void Bot::beforeFrame() {
    controls_.beforeFrame();
    if (outcome_) return;
    if (engine_.activeIndex() == endingScene) {
        outcome_ = Outcome::Escaped;
        controls_.stop();
    } else if (engine_.activeIndex() == gameScene) {
        game();
    } else {
        menu();
    }
}

// The main menu: Play, or whatever question stands in front of it (the first of its buttons).
void Bot::menu() {
    setGoal("to the game");
    SceneView& scene = scene_;
    if (now() < nextPress_) return;
    Object* play = scene.find("PlayButton");
    std::vector<Object*> buttons = pressable(scene);
    Object* pick = nullptr;
    for (Object* b : buttons)
        if (b == play) pick = b;
    if (!pick && !buttons.empty()) pick = buttons.front();
    if (!pick) return;
    controls_.submit(*pick);
    // Play fades the menu out for a few seconds before the game loads: one press, as a player gives it.
    nextPress_ = now() + (pick == play ? 6 : 1);
}

// The wake-up and the crow's talk: while the player may not walk, each prompt is answered with Interact; a
// returning player skips it all with Start while the skip hint is up.
bool Bot::opening() {
    SceneView& scene = scene_;
    auto* player = scene.first<game::playerController>();
    if (player->enabled() && player->canMove) return false;
    setGoal("waking up");
    controls_.stop();
    auto* wakeUp = scene.first<game::wakeUpEvent>();
    if (wakeUp && wakeUp->canSkipTuto == 1 && shown(wakeUp->skipTutoText)) pressOnce("Start", 1.0);
    else pressOnce("Interact", 1.0);
    return true;
}

void Bot::game() {
    SceneView& scene = scene_;
    auto* player = scene.first<game::playerController>();
    if (player->isDead) {
        outcome_ = Outcome::Died;
        killedBy_ = player->killedBy.empty() ? "unknown" : player->killedBy;
        controls_.stop();
        return;
    }
    Vec3 at = scene.find("Player")->position();
    auto* boatEngine = scene.first<game::engine>();
    auto* shop = scene.first<game::shopManager>();
    auto* coins = scene.first<game::moneyCount>();
    auto* machine = scene.first<game::recycler>();

    drawingBefore_ = drawing_;
    drawing_ = false; // farm() keeps it while the can fills
    farmedBefore_ = farming_;
    if (farming_) {
        // The hands off the plot's buttons and the well's handle for whatever comes next; farm() takes them
        // up again while it goes on.
        controls_.release("Plant");
        controls_.release("Water");
        controls_.release("Interact");
        farming_ = false;
    }
    if (auto* pause = scene.first<game::pauseGame>(); pause && pause->isPaused) {
        // Paused (a Start that came as the opening ended): back to the game, as its close key does.
        setGoal("closing the pause menu");
        if (now() >= nextPress_) {
            controls_.tapKey(Key::Escape);
            nextPress_ = now() + 0.5;
        }
        return;
    }
    if (holdingInteract_) return fitPiece(at); // a piece going in is finished before anything else
    if (player->survived || boatDoorLeg_ == 2) return board(at);
    if (opening()) return;
    if (shown(scene.find("SeedPackSprite"))) return takeSeedPack(at);
    Advice advice = survival_.advise(scene, at);
    if (advice.what == Advice::Do::CarryOn) controls_.release("Run");
    if (advice.what != Advice::Do::CarryOn) return follow(advice, at);
    if (shown(machine->panelUI)) return sell(at);
    if (!shop->showShop && balloonErrand(at)) return;
    if (boatEngine->engineLevel >= repairsToStart) return board(at);
    if (shop->numOfMotor > 0 && !shop->showShop) return fitPiece(at);

    int wanted = std::min(2, repairsToStart - boatEngine->engineLevel);
    int short_ = wanted * shop->costOfMotor - coins->count;
    // What the gathered items fetch at the recycler, by the prices on its panel.
    int inHand = coins->numStick * 5 + coins->numFiber * 8 + coins->numIrisCoin * 30;
    if (shop->showShop || short_ <= 0 || coins->count >= shop->costOfMotor) return buyPieces(at, wanted, false);
    auto* site = scene.first<game::fishingSite>();
    bool rodReady = site && !site->faseCompra;
    bool rodBuildable = site && site->faseCompra && coins->numStick >= rodSticks && coins->numFiber >= rodFibres;
    if (rodBuildable) return fish(at); // a rod pays for its sticks and fibres with its first fish
    if (inHand >= short_) return sell(at);
    if (rodReady) return fish(at); // a fish is worth a day of the crow's items
    if (gather(at)) return;
    if (player->timeAlive > videosAfter) return buyPieces(at, wanted, true);
    if (inHand > 0) return sell(at);
    farm(at);
}

// At the jetty with Interact held: the rod built, cast, the bite pulled out and taken, round after round.
void Bot::fish(Vec3 at) {
    SceneView& scene = scene_;
    auto* site = scene.first<game::fishingSite>();
    setGoal(site->faseCompra ? "building a fishing rod" : "fishing");
    Vec3 spot = site->object().position() + Vec3{0.3f, 0, -0.5f}; // in the jetty's volume, on the shore
    if (!walker_.walkTo(scene, at, spot, farmedBefore_ ? 0.8f : 0.3f)) return;
    controls_.hold("Interact");
    farming_ = true;
}

// Between the crow's deliveries: tomatoes on the first plot, planted, watered at each stage and harvested
// by standing on it with Plant and Water held; the can filled at the well when it runs dry.
void Bot::farm(Vec3 at) {
    SceneView& scene = scene_;
    auto* coins = scene.first<game::moneyCount>();
    auto* plot = scene.first<game::plantCrop>();
    auto* well = scene.first<game::getWater>();
    bool growing = plot && !plot->cropable;
    if (!plot || (coins->numSeeds1 <= 0 && !growing)) {
        setGoal("waiting for the crow");
        walker_.walkTo(scene, at, scene.find("Workbench")->position() + atWorkbench, 0.6f);
        return;
    }
    if (coins->water < 1 || (drawingBefore_ && coins->water < coins->maxWater)) {
        setGoal("drawing water");
        bool atWell = ground(at, well->object().position()) < 2.5f && (shown(well->holdF) || drawingBefore_);
        if (!atWell) {
            walker_.walkTo(scene, at, well->object().position() + Vec3{1.2f, 0, -1.2f}, 0.3f);
            return;
        }
        controls_.stop();
        farming_ = true;
        controls_.hold("Interact");
        drawing_ = true;
        return;
    }
    setGoal("farming");
    if (!walker_.walkTo(scene, at, plot->object().position(), 0.5f)) return;
    controls_.hold("Plant");
    controls_.hold("Water");
    farming_ = true;
}

// The pick-up by the walk to the workbench, and the nearest item the crow has left lying, if any.
bool Bot::gather(Vec3 at) {
    SceneView& scene = scene_;
    if (auto* stick = scene.first<game::takeStick>(); stick && shown(stick->stickItem)) {
        setGoal("gathering");
        if (walker_.walkTo(scene, at, stick->object().position(), 0.3f)) pressOnce("Interact", 0.3);
        return true;
    }
    return gatherDelivered(at);
}

void Bot::takeSeedPack(Vec3 at) {
    setGoal("taking the seed pack");
    Vec3 pack = scene_.find("SeedPack")->position();
    if (walker_.walkTo(scene_, at, pack, 0.3f)) pressOnce("Interact", 0.5);
}

// The clowns: the balloon taken from the clown, and given to the clownie before its time runs out.
bool Bot::balloonErrand(Vec3 at) {
    SceneView& scene = scene_;
    auto* clowns = scene.first<game::clownController>();
    if (!clowns) return false;
    auto* clown = clowns->clown ? clowns->clown->get<game::clown1>() : nullptr;
    auto* clownie = clowns->clownie ? clowns->clownie->get<game::clown2>() : nullptr;
    if (clownie && shown(clowns->clownie) && !clownie->killerMode && clownie->timerRunning && clowns->haveBalloon) {
        setGoal("giving the clownie its balloon");
        if (walker_.walkTo(scene, at, clowns->clownie->position(), 0.6f) || clownie->atClownieRange)
            controls_.stop(), pressOnce("Interact", 0.4);
        return true;
    }
    if (clown && shown(clowns->clown) && shown(clown->balloon) && clown->timerRunning && !clowns->haveBalloon) {
        setGoal("taking the clown's balloon");
        if (walker_.walkTo(scene, at, clowns->clown->position(), 0.6f) || clown->atClownRange)
            controls_.stop(), pressOnce("Interact", 0.4);
        return true;
    }
    return false;
}

bool Bot::gatherDelivered(Vec3 at) {
    SceneView& scene = scene_;
    game::itemGen* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (auto& o : scene.world().objects()) {
        auto* spot = o->get<game::itemGen>();
        if (!spot || spot->randomSelectItem >= 0) continue;
        bool lying = shown(spot->stickItem) || shown(spot->fiberItem) || shown(spot->irisCoinItem);
        if (!lying) continue;
        float d = ground(at, o->position());
        if (d < bestDistance) bestDistance = d, best = spot;
    }
    if (!best) return false;
    setGoal("gathering");
    if (walker_.walkTo(scene, at, best->object().position(), 0.3f)) pressOnce("Interact", 0.3);
    return true;
}

void Bot::sell(Vec3 at) {
    setGoal("selling at the recycler");
    SceneView& scene = scene_;
    auto* machine = scene.first<game::recycler>();
    if (!shown(machine->panelUI) && !machine->onRange) {
        walker_.walkTo(scene, at, machine->object().position() + atRecycler, 0.3f);
        return;
    }
    controls_.stop();
    recycler_.sellAll(scene);
}

void Bot::buyPieces(Vec3 at, int pieces, bool watchVideos) {
    setGoal(watchVideos ? "buying engine pieces, with a video for coins" : "buying engine pieces");
    SceneView& scene = scene_;
    auto* shop = scene.first<game::shopManager>();
    Vec3 bench = scene.find("Workbench")->position() + atWorkbench;
    if (!shop->showShop && !shop->atWorkbenchRange) {
        walker_.walkTo(scene, at, bench, 0.3f);
        return;
    }
    controls_.stop();
    shop_.buyPieces(scene, pieces, watchVideos);
}

void Bot::fitPiece(Vec3 at) {
    setGoal("fitting an engine piece");
    SceneView& scene = scene_;
    auto* boatEngine = scene.first<game::engine>();
    auto* shop = scene.first<game::shopManager>();
    if (holdingInteract_) {
        // Held still until the piece is in; a let-go or a step would lose the try.
        controls_.stop();
        bool repairing = shown(boatEngine->progressBar);
        if (repairing) sawRepair_ = true;
        if (shop->numOfMotor < piecesBefore_ || (sawRepair_ && !repairing) || scene.world().gameTime() > holdUntil_) {
            controls_.release("Interact");
            holdingInteract_ = false;
        }
        return;
    }
    // The engine's volume reaches a metre and more south of it, onto the beach clear of the hull.
    Vec3 engineAt = boatEngine->object().position() + Vec3{0, 0, -1.1f};
    if (!shown(boatEngine->holdText)) {
        if (!boatEngine->canRepair && ground(at, engineAt) < 0.5f) return controls_.stop(); // cooling down
        walker_.walkTo(scene, at, engineAt, 0.2f);
        return;
    }
    controls_.stop();
    if (!boatEngine->canRepair) return;
    controls_.hold("Interact");
    holdingInteract_ = true;
    sawRepair_ = false;
    holdUntil_ = scene.world().gameTime() + 8;
    piecesBefore_ = shop->numOfMotor;
}

// Up the beach to the boat's doorway, then straight in.
void Bot::board(Vec3 at) {
    setGoal("boarding the boat");
    SceneView& scene = scene_;
    Vec3 doorway = scene.find("BoatDoorway")->position();
    Vec3 step{doorway.x, 0, doorway.z - boatDoorStep};
    if (boatDoorLeg_ == 0 && walker_.walkTo(scene, at, step, 0.3f)) boatDoorLeg_ = 1;
    if (boatDoorLeg_ == 1 && walker_.walkStraight(scene, at, {doorway.x, 0, doorway.z}, 0.2f)) boatDoorLeg_ = 2;
    if (boatDoorLeg_ == 2) walker_.walkStraight(scene, at, scene.find("EscapeTrigger")->position(), 0.05f);
}

void Bot::follow(const Advice& advice, Vec3 at) {
    SceneView& scene = scene_;
    auto* shop = scene.first<game::shopManager>();
    auto* machine = scene.first<game::recycler>();
    if (shop->showShop || shown(machine->panelUI)) { // a panel open in danger: shut it first
        setGoal("closing the panel");
        if (now() >= nextPress_) {
            controls_.tapKey(Key::F);
            nextPress_ = now() + 0.4;
        }
        return;
    }
    switch (advice.what) {
    case Advice::Do::Hide:
        setGoal("hiding in the cabin");
        walker_.walkTo(scene, at, Survival::hidingPlace, 0.5f);
        if (advice.dash && !Walker::inCabin(at)) controls_.hold("Run");
        else controls_.release("Run");
        break;
    case Advice::Do::GetOut:
        setGoal("getting out of the cabin");
        walker_.walkTo(scene, at, Survival::outside, 0.8f);
        break;
    case Advice::Do::KeepAway: {
        setGoal("keeping away");
        Vec3 away{at.x - advice.from.x, 0, at.z - advice.from.z};
        float l = away.length();
        away = l > 1e-3f ? away * (6 / l) : Vec3{6, 0, 0};
        walker_.walkTo(scene, at, at + away, 0.5f);
        if (advice.dash) controls_.hold("Run");
        else controls_.release("Run");
        break;
    }
    case Advice::Do::CarryOn: break;
    }
}

} // namespace lw::autoplay
