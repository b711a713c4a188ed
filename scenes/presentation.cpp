// Scene set-up of the look and sound that every scene shares (the components themselves are in presentation/;
// the game scene's own set-up of them is scenes/game/presentation.cpp).
#include "scenes/presentation.h"

#include "platform/audio.h"
#include "platform/ui.h"
#include "presentation/MoveBackground.h"
#include "presentation/buttonsOver.h"
#include "presentation/matScroll.h"
#include "presentation/vibrate.h"
#include "scenes/build.h"

namespace lw::scene {

void hoverSounds(Object& root, bool throughPause) {
    if (root.get<Button>()) {
        auto& hover = sound(root, {.clip = "ui_hover", .volume = 1});
        hover.ignoreListenerPause = throughPause;
        auto& over = root.add<game::buttonsOver>();
        over.mouseOverSFX = "ui_hover";
        over.clickSFX = "ui_click";
        // The capture refers to the component itself, not to the local name, so it still holds
        // after this function returns, for as long as the component lives.
        root.add<PointerEvents>().enter.add([&over] { over.SoundHover(); });
    }
    for (Object* child : root.children()) hoverSounds(*child, throughPause);
}

void mainMenuPresentation() {
    if (Object* lake = findObject("Lake")) {
        auto& m = lake->add<game::matScroll>();
        m.ScrollX = 0.01f;
        m.ScrollY = -0.015f;
    }
    if (Object* flies = findObject("Fireflies")) {
        auto& v = flies->add<game::vibrate>();
        v.speed = 0.4f;
        v.magnitude = 0.6f;
        v.yMultiplier = 0.5f;
    }
    if (Object* ui = findObject("MenuCanvas")) hoverSounds(*ui);
}

void cinematicPresentation() {
    if (Object* lake = findObject("Lake")) lake->add<game::matScroll>().ScrollY = -0.04f;
    // The hills stand in a row 36 m apart: drifting one gap and starting over looks endless.
    for (int i = 1;; ++i) {
        // Numbering starts at 1 and must have no gap: with Hills1, Hills2 and Hills4 the loop ends
        // at 3 and Hills4 never drifts.
        Object* hills = findObject("Hills" + std::to_string(i));
        if (!hills) break;
        auto& m = hills->add<game::MoveBackground>();
        m.speed = 0.8f;
        m.repeatWidth = 36;
    }
    if (Object* ui = findObject("CinematicCanvas")) hoverSounds(*ui);
}

} // namespace lw::scene
