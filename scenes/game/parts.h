#pragma once
// The game scene's subsystems as the set-up builds them: each builder makes its objects in its own file and
// hands back what the others reach; setUpGame (scenes/game.cpp) calls them in order and links them.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"

#include <array>
#include <string>
#include <vector>

namespace lw {
class NavSurface;
}

namespace lw::game {
class CameraRotationScript;
class changeLayerOrder;
class changeStepSound;
class fpsCounter;
class footSteps;
class grassPush;
class leafParticles;
class lookAtCam;
class randomSoundEveryTime;
class UIhider;
class balloonController;
class barIcons;
class boatAxis;
class cabinDoor;
class cabinDoorInterior;
class candleMonster;
class captionsToggle;
class dropdownControls;
class clown1;
class clown2;
class closet;
class closetMouseOver;
class clownController;
class cropPlot;
class dangerCaptions;
class dropdownControls;
class endGame;
class engine;
class enemyController;
class firstSeed;
class fishScreamer;
class fishingSite;
class getWater;
class itemGen;
class lightCycle;
class loop1;
class mainMenu;
class moneyCount;
class mouseOverRecycler;
class moveTutorial;
class oilBar;
class openDoor;
class pauseGame;
class pauseGameMap;
class plantCrop;
class playerController;
class randomTimeScreamer;
class recycler;
class safeZone;
class screamerPercentageAtEnter;
class shadowMonsterController;
class shopManager;
class slowDownPlayer;
class startGameEvent;
class takeStick;
class tutorialEvent;
class wakeUpEvent;
class wendigoController;
class screenDanger;
class killShow;
class candleWarnings;
class nightfall;
class ghoulDread;
class speechHider;
} // namespace lw::game

namespace lw::scene {

// The camera and the sun (world.cpp).
struct View {
    VirtualCamera* camera = nullptr;
    CameraShake* deathShake = nullptr;
    Animator* sun = nullptr; // states "sunIdle", "sunGoNight", "sunGoDay"
    game::CameraRotationScript* rotation = nullptr; // the player's tilt and zoom, on the game camera
};

// The cabin's parts that turn see-through, its fire and the room inside (cabin.cpp).
struct Cabin {
    Object* building = nullptr;
    Object* interior = nullptr; // the safe zone's volume
    Object *front = nullptr, *roof = nullptr, *door = nullptr;
    Animator *frontAnim = nullptr, *roofAnim = nullptr, *doorAnim = nullptr;
    Material *frontOpaque = nullptr, *roofOpaque = nullptr, *doorOpaque = nullptr;
    Material *frontFade = nullptr, *roofFade = nullptr, *doorFade = nullptr;
    Animator* fireplace = nullptr;
    Object* bed = nullptr;
    std::array<Object*, 3> candleLit{};   // each candle's flame with its light
    std::array<Object*, 3> candleSmoke{}; // each candle's stub and smoke once it is out
    // The door comes to life when the seed pack is taken: its outer and inner triggers are hidden until then,
    // and the doorway is blocked.
    game::cabinDoor* doorOutside = nullptr;
    game::cabinDoorInterior* doorInside = nullptr;
    Object* doorway = nullptr;
    Object* doorwayNav = nullptr; // keeps the creatures' ground out of the doorway; a killer clownie hides it
};

// The hotbar at the top of the screen: its component and the icons the first item of a kind shows
// (trade.cpp). The seed pack shows seedIcons[0]; the shop shows seedIcons[1] to [4].
struct Hotbar {
    game::barIcons* bar = nullptr;
    std::array<Object*, 5> seedIcons{};
    Object *stickIcon = nullptr, *fiberIcon = nullptr, *irisCoinIcon = nullptr;
};

// The recycler with its panel, the hotbar, the crow's item spots and the stick by the path (trade.cpp).
struct Trade {
    game::recycler* recycler = nullptr;
    std::array<Object*, 3> recyclerSlots{}; // stick, fibre, iris coin: shown by the first pick-up
    std::array<game::mouseOverRecycler*, 3> sellButtons{}; // the same order
    Hotbar hotbar;
    std::array<Object*, 6> itemSpots{};
    std::array<game::itemGen*, 6> spots{};
    game::takeStick* stick = nullptr;
    Object* crow = nullptr;
};

// The wardrobe in the cabin and its screen: the closet and its fifteen skin buttons, tops 1-5, jackets 6-10,
// trousers 11-15 (wardrobe.cpp).
struct Wardrobe {
    Object* wardrobe = nullptr;
    game::closet* closet = nullptr;
    std::array<game::closetMouseOver*, 15> skins{};
};

// The workbench with the shop and its screen (shop.cpp).
struct Shop {
    Object* workbench = nullptr;
    game::shopManager* manager = nullptr;
};

// The well and one crop plot per kind, kinds 1 to 5 in order (farming.cpp).
struct Farming {
    Object* well = nullptr;
    game::getWater* water = nullptr;
    std::array<Object*, 5> cropPlots{};
    std::array<game::cropPlot*, 5> plots{};
    game::plantCrop* firstKind = nullptr; // the plot whose bonus seeds show over the player
};

// The fishing site on the shore (fishing.cpp).
struct Fishing {
    Object* site = nullptr;
    game::fishingSite* fishingSite = nullptr; // read by the fish fright
};

// The fish fright in the cabin and the fish-headed thing it shows (fishScreamer.cpp).
struct FishScreamer {
    game::fishScreamer* screamer = nullptr;
    Object* creature = nullptr;
};

// The boat with its engine and the locked gates (escape.cpp): "Gate1_1", "Gate1_2" for key 1 .. "Gate4_2".
struct Escape {
    Object* boat = nullptr;
    Object* hull = nullptr;    // bobs on the water; the deck's height follows it
    Object* engine = nullptr;
    game::engine* boatEngine = nullptr;
    game::boatAxis* axis = nullptr; // on the deck's volume: holds the player at the deck's height
    game::endGame* ending = nullptr; // the escape trigger in the cabin
    Object* doorway = nullptr;      // blocks the cabin's doorway until the engine runs
    std::array<game::openDoor*, 8> gates{}; // two a key, in the order of the keys
};

// The seed pack the crow drops (seedPack.cpp).
struct SeedPack {
    game::firstSeed* pack = nullptr;
};

// The fright's sound the run start lets loose (creatures.cpp).
struct Creatures {
    Object* randomSound = nullptr;
};

// The clowns' visits (clowns.cpp): the controller, the clown, the clownie and the balloon the player carries
// (hung on the player, hidden until a balloon is taken).
struct Clowns {
    game::clownController* controller = nullptr;
    game::clown1* clown = nullptr;
    game::clown2* clownie = nullptr;
    game::balloonController* balloon = nullptr;
};

// The candle timer on the cabin's volume, the shadow from under the bed and the slowing volume (shadow.cpp).
struct Shadow {
    game::candleMonster* candles = nullptr;
    game::shadowMonsterController* monster = nullptr;
    game::slowDownPlayer* slowVolume = nullptr;
};

// The deer that turns into the wendigo (wendigo.cpp).
struct Wendigo {
    Object* creature = nullptr;
    game::wendigoController* controller = nullptr;
};

// The day and night screamers (screamers.cpp); the doors the creatures smash need nothing of the others.
struct Screamers {
    game::randomTimeScreamer* night = nullptr;
    game::screamerPercentageAtEnter* day = nullptr;
};

// The crow's tutorial outside the cabin, the movement hint and the note in the cabin (tutorial.cpp). The
// labels are the text slots the control-scheme setting writes, by slot number.
struct Story {
    Object* tutorial = nullptr;
    game::tutorialEvent* lessons = nullptr;
    game::moveTutorial* moveHint = nullptr;
    game::takeStick* crowStick = nullptr;  // the stick the crow leaves when it flies off
    TextLabel* textoOpcion3 = nullptr;     // the movement hint
    TextLabel* textoOpcion4 = nullptr;     // the crow's lines on planting, the well and the lantern
    TextLabel* textoOpcion5 = nullptr;
    TextLabel* textoOpcion6 = nullptr;
    TextLabel* textoOpcion7 = nullptr;     // its last line, before it flies off
    TextLabel* textoOpcion8 = nullptr;     // the note's prompt to put it away
};

// The opening of a run (opening.cpp): the wake-up sequence with the crow in the cabin, and the tutorial's
// movement hint it shows when play begins.
struct Opening {
    game::wakeUpEvent* event = nullptr;
    Object* moveHint = nullptr; // "MoveTutorial"
    TextLabel* seedsText = nullptr; // the crow's seeds line, which the control-scheme setting writes
};

// What the crow says is shown in: its portrait box at the lower left and the speech box beside it, on a
// canvas of their own over the HUD, both hidden until a line is spoken (story.cpp). The lines' labels are
// children of the speech box's "Lines" element, one label a line, each hidden until spoken.
struct Speech {
    Object* imgBox = nullptr;         // the crow's portrait box
    Object* textBox = nullptr;        // the speech box
    Object* lines = nullptr;          // where the lines' labels go, inside the speech box
    Animator* crowFrameAnim = nullptr; // the portrait's crow; flag "speaking"
};

// The menus' component, the HUD, the pause menu and the game over panel (menus.cpp).
struct Menus {
    game::mainMenu* menu = nullptr;
    Canvas* hud = nullptr;
    Object* coins = nullptr; // the HUD's coin counter with its icon
    Object* bars = nullptr;  // the HUD's water, stamina and oil bars with their icons
    TextLabel* coinLabel = nullptr;
    Animator* coinUI = nullptr; // the coin counter's "moneyRiseAnim" when coins come in
    Slider* waterBar = nullptr;
    Object* waterEdge = nullptr;
    Image* staminaBar = nullptr;
    Slider* oilBar = nullptr;
    Object* oilEdge = nullptr;
    Object* pauseMenu = nullptr;
    Button* resume = nullptr;
    Animator* options = nullptr;
    std::array<AudioSource*, 4> buttonSounds{};
    AudioSource *openPause = nullptr, *closePause = nullptr;
    Object* gameOver = nullptr;
    TextLabel *moneyLabel = nullptr, *timeLabel = nullptr;
    Button* retry = nullptr;
    game::pauseGame* pause = nullptr; // made after the survival core, on its game manager
    game::pauseGameMap* map = nullptr; // the pause menu's map, whose player mark follows the player
    game::dangerCaptions* captions = nullptr;      // the warning captions at the top of the HUD
    game::captionsToggle* captionsToggle = nullptr; // the options' "字幕" toggle
    game::dropdownControls* schemeTexts = nullptr;  // the options' control-scheme dropdown, which writes the tutorial texts
};

// The player, the game manager with the ledger, the cycle and the loop, the ghoul and the run start
// (core.cpp).
struct Core {
    Object* player = nullptr;
    // The pieces of the player's rig that the wardrobe dresses: the hat or hair, the jacket, the near (1) and
    // far (2) thighs and shins.
    Object *playerTop = nullptr, *playerBody = nullptr;
    Object *playerPant1 = nullptr, *playerPant2 = nullptr, *playerLeg1 = nullptr, *playerLeg2 = nullptr;
    game::playerController* controller = nullptr;
    Object* manager = nullptr;
    game::moneyCount* ledger = nullptr;
    game::lightCycle* cycle = nullptr;
    game::oilBar* oil = nullptr;
    Object* ghoul = nullptr;
    game::enemyController* enemy = nullptr;
    game::loop1* loop = nullptr;
    game::safeZone* safe = nullptr;
    game::startGameEvent* start = nullptr;
};

// The presentation: the footsteps and their ground zones, the ambient sound spots, the bending grass by the
// walks, the falling leaves, the draw order of the props and creatures against the player, the frame-rate
// readout and the HUD's hider (presentation.cpp). Built after the core, whose player it dresses.
struct Presentation {
    game::footSteps* footSteps = nullptr; // on the player's sprite, called by the walking animation
    std::vector<game::changeStepSound*> groundZones; // on the room's, the plots', the well's, the jetty's volumes
    std::vector<game::randomSoundEveryTime*> soundSpots;
    std::vector<game::grassPush*> grass;
    std::vector<game::changeLayerOrder*> creatureOrders; // the ghoul, the clown, the clownie and the wendigo
    std::vector<game::lookAtCam*> billboards;
    game::UIhider* hudHider = nullptr;
    game::fpsCounter* fps = nullptr;
};

// The warnings a player must see whatever is on the screen, the kill's show, the night's coming and the
// ghoul's dread (warnings.cpp). They only look at the others, so they are made last, from everything built.
struct Warnings {
    game::screenDanger* screenDanger = nullptr;
    game::killShow* killShow = nullptr;
    game::candleWarnings* candles = nullptr;
    game::nightfall* nightfall = nullptr;
    game::ghoulDread* dread = nullptr;
    game::speechHider* speech = nullptr;
};
// What the warnings look at, from every subsystem that was built.
struct Warned {
    Core& core;
    Menus& menus;
    View& view;
    Cabin& cabin;
    Trade& trade;
    Wardrobe& wardrobe;
    Shop& shop;
    Clowns& clowns;
    Shadow& shadow;
    Wendigo& wendigo;
    Speech& speech;
    Presentation& presentation;
};
Warnings warnings(const Warned& from);

NavSurface* ground(); // gives back the walkable ground, rebuilt when a gate opens
Cabin cabin();
Trade trade();
Wardrobe wardrobe(Cabin& cabin);
// Made after the player and the boat: the glow round the player and the boat's lamps hang on them.
Shop shop(Object& player, Object& boat);
Farming farming();
Fishing fishing();
FishScreamer fishScreamer();
Escape escape();
SeedPack seedPack();
void deliveries(Trade& trade); // the item spots, the crow and the stick by the path
View view();
Clowns clowns(Object& player); // made after the player, who carries their balloon
Shadow shadow(Cabin& cabin);
Wendigo wendigo();
Screamers screamers();
// The crow is the trade's talking crow; its lines go in the speech box.
Story story(Speech& speech, Object& crow);
// The movement hint "MoveTutorial", hidden until the opening shows it when play begins. It is made after the
// player, since it reads the player's move of the same frame; its crow is the tutorial's.
void movementHint(Opening& opening, Story& story, Speech& speech);
Speech speech();
// A line of the crow's, hidden, in the speech box, typed out when it is shown: the text under the key in the
// stored language (or under the key the control-scheme setting gives it since).
TextLabel& speechLine(Speech& speech, std::string name, std::string key);
// Made after the speech boxes and the seed pack: the crow speaks in the boxes and drops the pack's picture.
Opening opening(Speech& speech, Object& seedPackSprite);
Object& screamerSound(); // the random sound the run start lets loose
Menus menus();
game::pauseGameMap& pauseMap(Object& pauseMenu); // the map on the pause menu, beside its buttons (pauseMap.cpp)
Core core(Cabin& cabin);
Presentation presentation(Core& core, Menus& menus, Cabin& cabin, Farming& farming, Fishing& fishing);
// A prop's sprite sorted against the player by their feet, as the trees are: the player's feet behind the
// prop's (further up the screen) put the player under it, in front over it (presentation.cpp).
void sortedByFeet(Object& look);
// The pause on the game manager, then the menu buttons' own sounds.
void pause(Menus& menus, Object& holder);

} // namespace lw::scene
