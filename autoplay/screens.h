#pragma once
// The panels, worked as a gamepad player works them: Interact at the machine opens the panel, a button is
// selected and pressed with Return, F closes it.
#include "autoplay/controls.h"
#include "autoplay/scene_view.h"

namespace lw::autoplay {

class ShopScreen {
public:
    explicit ShopScreen(Controls& controls) : controls_(controls) {}

    // One frame at the workbench towards holding `pieces` engine pieces: opens the shop, buys while the coins
    // last (watching the rewarded video for more if `watchVideos`), and closes the shop. True once it is
    // closed again and the player may walk.
    bool buyPieces(SceneView& scene, int pieces, bool watchVideos);

private:
    Controls& controls_;
    double nextPress_ = 0; // game time: one press at a time, each seen by the panel before the next
    bool done_ = false;
};

class RecyclerScreen {
public:
    explicit RecyclerScreen(Controls& controls) : controls_(controls) {}

    // One frame at the recycler: opens it, sells every gathered item, closes it. True once it is closed with
    // nothing left to sell.
    bool sellAll(SceneView& scene);

private:
    Controls& controls_;
    double nextPress_ = 0;
};

} // namespace lw::autoplay
