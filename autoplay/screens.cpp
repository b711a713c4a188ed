/*
 * Works the shop and recycler panels one call per frame, each call reading the scene afresh and
 * making at most one press. What to press follows from the panel's state and the player's counts,
 * so a press that changed nothing is simply made again once nextPress_ has passed. Both methods
 * use the shop, recycler, coin and player components unchecked, so the scene must hold them.
 */
#include "autoplay/screens.h"

#include "autoplay/scene_view.h"
#include "core/moneyCount.h"
#include "core/playerController.h"
#include "engine/adverts.h"
#include "trade/recycler.h"
#include "trade/shopManager.h"

#include <algorithm>

namespace lw::autoplay {

namespace {
constexpr double pressGap = 0.35; // seconds between two presses on a panel
constexpr int piecesAtATime = 2;
} // namespace

bool ShopScreen::buyPieces(SceneView& scene, int pieces, bool watchVideos) {
    auto* shop = scene.first<game::shopManager>();
    auto* coins = scene.first<game::moneyCount>();
    auto* player = scene.first<game::playerController>();
    double now = scene.world().gameTime();
    // A request for 5 still aims at 2 held; the target is pieces in hand, not pieces bought in
    // this visit.
    int want = std::min(pieces, piecesAtATime);
    bool canBuy = coins->count >= shop->costOfMotor;
    bool finished = shop->numOfMotor >= want || (!canBuy && !watchVideos);
    if (!shop->showShop) {
        // Closed: done once the player may walk again, else open it.
        if (finished && done_) return !player->pauseDelay;
        // Only a close pressed with the buying finished counts, so a panel found shut before that
        // is opened again.
        done_ = false;
        if (now >= nextPress_ && shop->atWorkbenchRange) {
            controls_.tap("Interact");
            nextPress_ = now + 1.0;
        }
        return false;
    }
    // The gap runs on game time, and no press is made while an advert is showing.
    if (!shop->isOpen || now < nextPress_ || scene.world().facility<engine::Adverts>().showing()) return false;
    nextPress_ = now + pressGap;
    if (finished) {
        done_ = true;
        controls_.tapKey(Key::F);
    } else if (canBuy) {
        controls_.submit(shop->buttonM->object());
    } else if (Object* video = scene.find("VideoCoinButton"); shown(video)) {
        controls_.submit(*video);
        nextPress_ = now + 1.0;
    }
    return false;
}

bool RecyclerScreen::sellAll(SceneView& scene) {
    auto* machine = scene.first<game::recycler>();
    auto* coins = scene.first<game::moneyCount>();
    auto* player = scene.first<game::playerController>();
    double now = scene.world().gameTime();
    struct Slot {
        int held;
        const char* button;
    };
    Slot slots[] = {{coins->numStick, "StickButton"}, {coins->numFiber, "FiberButton"}, {coins->numIrisCoin, "CoinButton"}};
    // Nothing held and the panel shut means done without opening it, so no done_ flag is needed
    // here.
    bool left = std::any_of(std::begin(slots), std::end(slots), [](const Slot& s) { return s.held > 0; });
    bool shownPanel = shown(machine->panelUI);
    if (!shownPanel) {
        if (!left) return !player->pauseDelay;
        if (now >= nextPress_ && machine->onRange) {
            controls_.tap("Interact");
            nextPress_ = now + 1.0;
        }
        return false;
    }
    if (!machine->open || now < nextPress_) return false;
    nextPress_ = now + pressGap;
    for (const Slot& s : slots) {
        if (s.held <= 0) continue;
        // One press per call, in slot order; a held item whose button is hidden is passed over for
        // the next.
        if (Object* b = scene.find(s.button); shown(b)) return controls_.submit(*b), false;
    }
    controls_.tapKey(Key::F);
    return false;
}

} // namespace lw::autoplay
