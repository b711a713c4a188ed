// What warns the player whatever is on the screen: the red edges over a screen when a hunter comes within
// reach, the candles' captions, the night's coming, the ghoul's dread; the kill shown before the game over
// panel comes in; and the crow's speech giving way to screens and falling silent with the run's end.
#include "core/enemyController.h"
#include "core/playerController.h"
#include "creatures/clown2.h"
#include "creatures/shadowMonsterController.h"
#include "creatures/wendigoController.h"
#include "menus/gameOverActiveButtons.h"
#include "presentation/candleWarnings.h"
#include "presentation/dangerCaptions.h"
#include "presentation/ghoulDread.h"
#include "presentation/killShow.h"
#include "presentation/nightfall.h"
#include "presentation/randomSoundEveryTime.h"
#include "presentation/screenDanger.h"
#include "presentation/speechHider.h"
#include "scenes/build.h"
#include "scenes/game/parts.h"
#include "trade/closet.h"
#include "trade/recycler.h"
#include "trade/shopManager.h"

namespace lw::scene {

namespace {

// A strip of the red edge along one side of the screen: anchored along that side, thick inwards.
Image& edgeStrip(Object& edge, std::string name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size) {
    Object& o = object(std::move(name), {}, &edge);
    auto& r = o.add<RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.sizeDelta = size;
    Image& i = image(o, "", {0.85f, 0.05f, 0.03f, 1}); // its alpha pulses
    i.raycastTarget = false; // only looked at: the screen's buttons under it still take the pointer
    return i;
}

// The red edges round the whole screen, over the screens that take input: a wide band with a narrow one over
// its outer part, so the rim is bold and the red thins inwards.
Object& redEdge(Object& captionCanvas, std::vector<Image*>& images) {
    Object& edge = object("DangerEdge", {}, &captionCanvas);
    edge.add<RectTransform>().stretch();
    struct Band {
        const char* name;
        float thickness;
    };
    for (Band b : {Band{"Rim", 26}, Band{"Glow", 64}}) {
        std::string n = b.name;
        float t = b.thickness;
        images.push_back(&edgeStrip(edge, "Top" + n, {0, 1}, {1, 1}, {0.5f, 1}, {0, t}));
        images.push_back(&edgeStrip(edge, "Bottom" + n, {0, 0}, {1, 0}, {0.5f, 0}, {0, t}));
        images.push_back(&edgeStrip(edge, "Left" + n, {0, 0}, {0, 1}, {0, 0.5f}, {t, 0}));
        images.push_back(&edgeStrip(edge, "Right" + n, {1, 0}, {1, 1}, {1, 0.5f}, {t, 0}));
    }
    edge.setActive(false);
    return edge;
}

// A veil over the whole world and under the HUD, hidden until something thickens it.
Image& veil(Object& canvasObject, std::string name, Color color) {
    Object& o = panel(std::move(name), canvasObject, color, "");
    Image& i = *o.get<Image>();
    i.raycastTarget = false;
    o.setActive(false);
    return i;
}

} // namespace

Warnings warnings(const Warned& w) {
    Warnings out;
    Object& holder = object("Warnings");
    game::dangerCaptions& captions = *w.menus.captions;
    game::playerController& player = *w.core.controller;
    Object* screens[] = {w.shop.manager->ShopUI, w.trade.recycler->panelUI, w.wardrobe.closet->closetUI};

    auto& danger = holder.add<game::screenDanger>();
    danger.player = &player;
    danger.screens.assign(std::begin(screens), std::end(screens));
    danger.ghoul = w.core.enemy;
    danger.clownie = w.clowns.clownie;
    danger.shadow = w.shadow.monster;
    danger.wendigo = w.wendigo.controller;
    danger.captions = &captions;
    danger.edge = &redEdge(captions.object(), danger.edgeImages);
    out.screenDanger = &danger;

    auto& kill = holder.add<game::killShow>();
    kill.player = &player;
    kill.killers = {w.core.ghoul, &w.clowns.clownie->object(), &w.shadow.monster->object(), w.wendigo.creature};
    kill.bodies = {w.core.enemy->monster, &w.clowns.clownie->anim->object(), w.shadow.monster->monster,
                   w.wendigo.controller->wendigo};
    out.killShow = &kill;
    w.menus.gameOver->get<game::gameOverActiveButtons>()->player = &player;

    auto& candles = holder.add<game::candleWarnings>();
    candles.flames = {w.cabin.candleLit[2], w.cabin.candleLit[1], w.cabin.candleLit[0]}; // the order they go out
    candles.captions = &captions;
    out.candles = &candles;

    // The world's veils lie under the HUD and over nothing but the world.
    Object& veils = canvas("WorldVeils", -1);
    auto& dusk = holder.add<game::nightfall>();
    dusk.cycle = w.core.cycle;
    dusk.sun = w.view.sun;
    dusk.sunLight = w.view.sun->object().get<Light>();
    dusk.haze = &veil(veils, "SunsetHaze", {0.95f, 0.45f, 0.2f, 0});
    dusk.duskSound = &soundObject(holder, "NightFalls", {.clip = "dusk_fall", .volume = 0.8f});
    dusk.captions = &captions;
    out.nightfall = &dusk;

    auto& dread = holder.add<game::ghoulDread>();
    dread.ghoul = w.core.ghoul;
    dread.player = w.core.player;
    dread.drain = &veil(veils, "GhoulDrain", {0.16f, 0.17f, 0.19f, 0});
    dread.lanternLight = w.core.player->findChild("LanternLight")->get<Light>();
    for (const char* bed : {"DayAmbience", "NightAmbience", "NightAmbience2"})
        dread.woodSounds.push_back(w.core.manager->findChild(bed)->get<AudioSource>());
    for (game::randomSoundEveryTime* spot : w.presentation.soundSpots)
        dread.woodSounds.push_back(spot->object().get<AudioSource>());
    out.dread = &dread;

    auto& speech = holder.add<game::speechHider>();
    speech.speech = w.speech.imgBox->parent()->get<Canvas>();
    speech.covers = {std::begin(screens), std::end(screens)};
    speech.covers.insert(speech.covers.end(), {findObject("NoteUI"), w.menus.pauseMenu, w.menus.gameOver});
    speech.player = &player;
    out.speech = &speech;
    return out;
}

} // namespace lw::scene
