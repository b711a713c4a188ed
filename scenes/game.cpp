// Scene 1, the game: the wood by the water, the cabin, the places of the trade, farming, fishing and escape
// pieces, the creatures' stand-ins, the HUD with the pause menu and the game over panel, and the survival
// core. Each subsystem builds its own objects (scenes/game/); this file makes them in the scene's order and
// links them where one subsystem's component refers to another's.
#include "core/enemyController.h"
#include "core/lantern.h"
#include "core/lightCycle.h"
#include "core/loop1.h"
#include "core/moneyCount.h"
#include "core/oilBar.h"
#include "core/playerController.h"
#include "core/safeZone.h"
#include "core/startGameEvent.h"
#include "creatures/balloonController.h"
#include "creatures/clown1.h"
#include "creatures/clown2.h"
#include "creatures/clownController.h"
#include "creatures/candleMonster.h"
#include "creatures/randomTimeScreamer.h"
#include "creatures/screamerPercentageAtEnter.h"
#include "creatures/shadowMonsterController.h"
#include "creatures/slowDownPlayer.h"
#include "creatures/wendigoController.h"
#include "escape/cabinDoor.h"
#include "escape/boatAxis.h"
#include "escape/cabinDoorInterior.h"
#include "escape/endGame.h"
#include "escape/engine.h"
#include "escape/openDoor.h"
#include "farming/cropPlot.h"
#include "farming/firstSeed.h"
#include "farming/getWater.h"
#include "farming/plantCrop.h"
#include "fishing/fishScreamer.h"
#include "fishing/fishingSite.h"
#include "menus/dropdownControls.h"
#include "menus/pauseGame.h"
#include "menus/pauseGameMap.h"
#include "scenes/game/parts.h"
#include "scenes/scenes.h"
#include "story/moveTutorial.h"
#include "story/tutorialEvent.h"
#include "story/wakeUpEvent.h"
#include "presentation/CameraRotationScript.h"
#include "presentation/UIhider.h"
#include "trade/barIcons.h"
#include "trade/closet.h"
#include "trade/closetMouseOver.h"
#include "trade/itemGen.h"
#include "trade/mouseOverRecycler.h"
#include "trade/recycler.h"
#include "trade/shopManager.h"
#include "trade/takeStick.h"

#include <type_traits>

namespace lw {

namespace {

using namespace scene;

struct GameScene {
    NavSurface* walkable = nullptr;
    Cabin cabin;
    Trade trade;
    Wardrobe wardrobe;
    Shop shop;
    Farming farming;
    Fishing fishing;
    FishScreamer fishScreamer;
    Escape escape;
    SeedPack seedPack;
    View view;
    Creatures creatures;
    Clowns clowns;
    Shadow shadow;
    Wendigo wendigo;
    Screamers screamers;
    Story story;
    Speech speech;
    Opening opening;
    Menus menus;
    Core core;
    Presentation presentation;
    Warnings warnings;
};

// What every killer is linked to: the player it hunts and kills (the player's controller is told of the
// death; the wendigo knows the player by the object), and the game over panel its kill shows with the retry
// button that panel selects first.
template <class Killer> void linkKiller(Killer& killer, GameScene& s) {
    killer.player = s.core.player;
    if constexpr (std::is_same_v<decltype(killer.playerController), Object*>)
        killer.playerController = s.core.player;
    else
        killer.playerController = s.core.controller;
    killer.gameOverPanel = s.menus.gameOver;
    killer.retryFirstButton = &s.menus.retry->object();
}

// The survival core: the player's HUD, the camera's shake and the pause; the ledger's and the oil's bars;
// the cycle's sun; the creatures the loop, the safe zone and the run start reach.
void linkCore(GameScene& s) {
    Core& core = s.core;
    Menus& menus = s.menus;
    game::playerController& pc = *core.controller;
    pc.staminaBar = menus.staminaBar;
    pc.totalMoneyText = menus.moneyLabel;
    pc.survivedTimeText = menus.timeLabel;
    pc.impulse = s.view.deathShake;
    pc.slowDownPlayer = s.shadow.slowVolume;
    pc.pauseGame = menus.pause;

    core.ledger->text = menus.coinLabel;
    core.ledger->waterBar = menus.waterBar;
    core.ledger->waterEdge = menus.waterEdge;
    core.oil->oilSlider = menus.oilBar;
    core.oil->oilEdge = menus.oilEdge;
    core.cycle->sun = s.view.sun;
    linkKiller(*core.enemy, s);
    core.safe->wendigo = s.wendigo.creature;
    core.start->tutorialEvent = s.story.tutorial;
    core.start->wendigo = s.wendigo.creature;
    core.start->randomSound1 = s.creatures.randomSound;
    s.view.camera->follow = core.player;
    menus.map->player = core.player;
}

// Farming: the plots pay into the ledger and its coin counter and read the shop's crop-yield upgrade; the well
// fills the ledger's can and shows the can's edge icon again; bonus seeds show over the player.
void linkFarming(GameScene& s) {
    for (game::cropPlot* plot : s.farming.plots) {
        plot->gameManager = s.core.manager;
        plot->coinUI = s.menus.coinUI;
        plot->shopManager = s.shop.manager;
    }
    s.farming.firstKind->playerTransform = s.core.player;
    s.farming.water->gameManager = s.core.manager;
    s.farming.water->vialWaterEdge = s.menus.waterEdge;
}

// The pause refuses while one of the screens that take input is open.
void linkPause(GameScene& s) {
    game::pauseGame& pause = *s.menus.pause;
    pause.shopManager = s.shop.manager;
    pause.closet = s.wardrobe.closet;
    pause.recycler = s.trade.recycler;
    pause.playerController = s.core.controller;
}

// The shop: the ledger it takes coins from, the player it speeds up and pauses, the lantern and its oil, the
// well, the gates its keys open and the hotbar's seed icons.
void linkShop(GameScene& s) {
    Core& core = s.core;
    game::shopManager& shop = *s.shop.manager;
    shop.gameManager = core.manager;
    shop.playerControllerScript = core.player;
    shop.playerController = core.controller;
    shop.pauseGame = s.menus.pause;
    shop.lantern = core.player->get<game::lantern>();
    shop.oilBar = core.oil;
    shop.oilEdge = s.menus.oilEdge;
    shop.getWaterScript = &s.farming.water->object();
    Object** locks[] = {&shop.lock1_1, &shop.lock1_2, &shop.lock2_1, &shop.lock2_2,
                        &shop.lock3_1, &shop.lock3_2, &shop.lock4_1, &shop.lock4_2};
    for (std::size_t i = 0; i < s.escape.gates.size(); ++i) *locks[i] = &s.escape.gates[i]->object();
    shop.seed2Icon = s.trade.hotbar.seedIcons[1];
    shop.seed3Icon = s.trade.hotbar.seedIcons[2];
    shop.seed4Icon = s.trade.hotbar.seedIcons[3];
    shop.seed5Icon = s.trade.hotbar.seedIcons[4];
}

// The gathering: the spots, the stick by the path, the recycler and its sell buttons, and the hotbar count
// what the ledger holds; the spots start with the survival clock.
void linkTrade(GameScene& s) {
    Trade& trade = s.trade;
    for (game::itemGen* spot : trade.spots) {
        spot->moneyCount = s.core.ledger;
        spot->playerController = s.core.controller;
    }
    trade.stick->moneyCount = s.core.ledger;
    trade.recycler->playerController = s.core.controller;
    for (game::mouseOverRecycler* seller : trade.sellButtons) seller->moneyCount = s.core.ledger;
    trade.hotbar.bar->gameManager = s.core.manager;
    // P hides the hotbar with the rest of the HUD.
    Object& hider = s.presentation.hudHider->object();
    hider.add<game::UIhider>().canvas = trade.hotbar.bar->object().parent()->get<Canvas>();
}

// The gates, the cabin door and the seed pack.
void linkEscape(GameScene& s) {
    for (game::openDoor* gate : s.escape.gates) gate->surface = s.walkable;
    game::firstSeed& pack = *s.seedPack.pack;
    pack.gameManager = s.core.manager;
    pack.seed1Icon = s.trade.hotbar.seedIcons[0];
    pack.doorTriggerExt = &s.cabin.doorOutside->object();
    pack.doorTriggerInt = &s.cabin.doorInside->object();
    pack.doorColl = s.cabin.doorway;
}

// The shadow and candle monsters: the player the shadow hunts and slows, and the game over panel of its kill.
void linkShadow(GameScene& s) {
    game::shadowMonsterController& monster = *s.shadow.monster;
    linkKiller(monster, s);
    s.shadow.slowVolume->playerController = s.core.controller;
}

// The wendigo: the player it follows and kills, the cycle whose night shrinks its detection sphere.
void linkWendigo(GameScene& s) {
    game::wendigoController& w = *s.wendigo.controller;
    linkKiller(w, s);
    w.lightCycle = s.core.cycle;
}

// The screamers: the time of day they wait for and the camera they take for a moment.
void linkScreamers(GameScene& s) {
    s.screamers.night->lightCycle = s.core.cycle;
    s.screamers.night->virtualCamera = s.view.camera;
    s.screamers.day->lightCycle = s.core.cycle;
    s.screamers.day->virtualCamera = s.view.camera;
}

// Escape: the boat. The engine uses the shop's pieces and watches the player's steps; the deck lifts the
// player aboard; the escape trigger has the player store the run's totals.
void linkBoat(GameScene& s) {
    game::engine& eng = *s.escape.boatEngine;
    eng.shopManager = s.shop.manager;
    eng.characterController = s.core.player->get<CharacterMover>();
    s.escape.axis->objectToModify = s.core.player;
    s.escape.ending->playerController = s.core.controller;
}

// Fishing: the site takes the rod's sticks and fibres from the ledger and pays its fish into it, with the
// coin counter's rise.
void linkFishing(GameScene& s) {
    s.fishing.fishingSite->moneyCount = s.core.ledger;
    s.fishing.fishingSite->coinUI = s.menus.coinUI;
}

// The fish screamer: the catches that start its countdown, the player it spares once dead or aboard, the
// screens it closes and the camera it turns.
void linkFishScreamer(GameScene& s) {
    game::fishScreamer& f = *s.fishScreamer.screamer;
    f.fishingSite = s.fishing.fishingSite;
    f.playerController = s.core.controller;
    f.shopManager = s.shop.manager;
    f.closet = s.wardrobe.closet;
    f.cam = s.view.camera;
}

// The wardrobe: the player it pauses and dresses, and the ledger's iris coins that pay for the skins.
void linkWardrobe(GameScene& s) {
    Core& core = s.core;
    s.wardrobe.closet->playerController = core.controller;
    for (game::closetMouseOver* skin : s.wardrobe.skins) {
        skin->playerTop = core.playerTop;
        skin->playerBody = core.playerBody;
        skin->playerPant1 = core.playerPant1;
        skin->playerPant2 = core.playerPant2;
        skin->playerLeg1 = core.playerLeg1;
        skin->playerLeg2 = core.playerLeg2;
        skin->moneyCount = core.ledger;
    }
}

// The clowns: the night that calls them and the ghoul they keep clear of, both of which read their flags; the
// player the clownie hunts and kills, whose balloon swings as the player walks; the game over panel; the
// cabin's doorway that a killer clownie opens, and the ground it then paths over into the cabin.
void linkClowns(GameScene& s) {
    Clowns& clowns = s.clowns;
    game::clownController& controller = *clowns.controller;
    controller.lightCycle = s.core.cycle;
    controller.loop1 = s.core.loop;
    s.core.cycle->clownController = &controller;
    s.core.loop->clownController = &controller;

    game::clown2& clownie = *clowns.clownie;
    linkKiller(clownie, s);
    clownie.surface = s.walkable;
    clownie.cabinDoorCollider = s.cabin.doorwayNav;
    clowns.balloon->playerControllerScript = s.core.controller;
}

// The crow's tutorial: the camera it turns to the crow, the player whose first move sends the movement hint
// away, and the ledger, hotbar and recycler the stick it leaves goes into.
void linkTutorial(GameScene& s) {
    s.story.lessons->vCam = s.view.camera;
    s.story.moveHint->playerController = s.core.player->get<CharacterMover>();
    game::takeStick& stick = *s.story.crowStick;
    stick.moneyCount = s.core.ledger;
    stick.stickIcon = s.trade.hotbar.stickIcon;
    stick.stickRecycler = s.trade.recyclerSlots[0];
    stick.recycler = s.trade.recycler;

    // The tutorial's labels the control scheme writes its texts into (the opening links its own).
    game::dropdownControls& texts = *s.menus.schemeTexts;
    texts.textoOpcion3 = s.story.textoOpcion3;
    texts.textoOpcion4 = s.story.textoOpcion4;
    texts.textoOpcion5 = s.story.textoOpcion5;
    texts.textoOpcion6 = s.story.textoOpcion6;
    texts.textoOpcion7 = s.story.textoOpcion7;
    texts.textoOpcion8 = s.story.textoOpcion8;
}

// The opening holds play: the player, the camera control and the pause stay off, and the HUD and the seed
// pack hidden, until the wake-up sequence switches them on.
void linkOpening(GameScene& s) {
    game::wakeUpEvent& wake = *s.opening.event;
    wake.pauseGame = s.menus.pause;
    wake.vcamRotationScript = &s.view.rotation->object();
    wake.player = s.core.player;
    wake.vCam = s.view.camera;
    wake.firstSeeds = &s.seedPack.pack->object();
    wake.uiBars = s.menus.bars;
    wake.uiCoins = s.menus.coins;
    wake.uiHotBar = &s.trade.hotbar.bar->object();

    s.core.controller->setEnabled(false);
    s.view.rotation->setEnabled(false);
    s.menus.pause->setEnabled(false);
    for (Object* hidden : {wake.uiBars, wake.uiCoins, wake.uiHotBar, wake.firstSeeds}) hidden->setActive(false);
    // The control-scheme setting writes the crow's seeds line (slot 2 of the tutorial's text table). Not the
    // get-up prompt (slot 1): the opening removes it, and a slot's label must live as long as the scene.
    s.menus.schemeTexts->textoOpcion2 = s.opening.seedsText;
}

// Every reference from one subsystem's component to another subsystem's object.
void link(GameScene& s) {
    linkCore(s);
    linkFarming(s);
    linkPause(s);
    linkShop(s);
    linkTrade(s);
    linkEscape(s);
    linkShadow(s);
    linkWendigo(s);
    linkScreamers(s);
    linkBoat(s);
    linkFishing(s);
    // The fish screamer
    linkFishScreamer(s);
    linkWardrobe(s);
    linkClowns(s);
    linkTutorial(s);
    linkOpening(s);
}

} // namespace

void setUpGame() {
    GameScene s;
    s.walkable = ground();
    s.cabin = cabin();
    s.trade = trade();
    s.wardrobe = wardrobe(s.cabin);
    s.farming = farming();
    s.fishing = fishing();
    s.fishScreamer = fishScreamer();
    s.escape = escape();
    s.seedPack = seedPack();
    deliveries(s.trade);
    s.view = view();
    s.shadow = shadow(s.cabin);
    s.wendigo = wendigo();
    s.screamers = screamers();
    s.speech = speech();
    s.story = story(s.speech, *s.trade.crow);
    s.opening = opening(s.speech, *s.seedPack.pack->sprite);
    s.creatures.randomSound = &screamerSound();
    s.menus = menus();
    s.core = core(s.cabin);
    s.presentation = presentation(s.core, s.menus, s.cabin, s.farming, s.fishing);
    s.shop = shop(*s.core.player, *s.escape.boat);
    s.clowns = clowns(*s.core.player);
    // After the player: the movement hint reads the player's move of the same frame.
    movementHint(s.opening, s.story, s.speech);
    pause(s.menus, *s.core.manager);
    link(s);
    s.warnings = warnings({s.core, s.menus, s.view, s.cabin, s.trade, s.wardrobe, s.shop, s.clowns, s.shadow, s.wendigo,
                           s.speech, s.presentation});
}

} // namespace lw
