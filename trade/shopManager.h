#pragma once
// The workbench shop: "Interact" at the bench opens its screen, where coins buy upgrades, keys to the locked
// gates, seeds, engine pieces, lantern oil, lanterns for the world and seed bags. Every purchase takes its
// price from the ledger's coins and adds it to the run's spent total.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/routine.h"
#include "platform/ui.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace lw::game {

class getWater;
class lantern;
class moneyCount;
class oilBar;
class pauseGame;
class playerController;

class shopManager : public Component {
public:
    bool isOpen = false;           // counts as open from 0.4 s after opening to 0.25 s after closing

private:
    bool canUse = true;            // false during the opening and closing transitions

public:
    bool showShop = false;         // the screen is shown; its labels and tints are refreshed every frame
    bool atWorkbenchRange = false; // the player stands at the bench
    int numOfUpgrade1 = 0;         // levels bought of each upgrade, 0 to 10
    int numOfUpgrade2 = 0;
    int numOfUpgrade3 = 0;
    int numOfUpgrade4 = 0;         // read by the crop plots: each level adds to a harvest
    int numOfMotor = 0;            // engine pieces held, 0 to 2; the boat engine uses them up
    int numOfLanterns = 0;         // lanterns bought, 0 to 3
    int numOfBag = 0;              // seed bags bought, 0 to 3
    int maxSeeds = 5;              // most seeds of one kind a purchase may bring the ledger to; the scene's value
    int filledAlready = 0;         // 1 after oil was bought, until the oil is seen at 95 or less
    int costOfUpgrade1 = 10;       // current upgrade prices
    int costOfUpgrade2 = 10;
    int costOfUpgrade3 = 10;
    int costOfUpgrade4 = 10;
    int costOfKey1 = 10;           // key prices
    int costOfKey2 = 10;
    int costOfKey3 = 10;
    int costOfKey4 = 10;
    int costOfSeed1 = 10;          // seed prices (shop seed N is the ledger's seed kind N + 1)
    int costOfSeed2 = 10;
    int costOfSeed3 = 10;
    int costOfSeed4 = 10;
    int costOfMotor = 10;
    int costOfOil = 120;
    int costOfLanterns = 240;      // current lantern price
    int costOfBag = 60;            // current bag price

    Object* gameManager = nullptr;            // carries the ledger
    Object* getWaterScript = nullptr;         // carries the well, whose refill speed upgrade 2 raises
    Object* playerControllerScript = nullptr; // carries the player whose speeds upgrade 3 raises
    game::playerController* playerController = nullptr; // isDead read, pauseDelay set, pauseCDrun started
    game::pauseGame* pauseGame = nullptr;
    game::lantern* lantern = nullptr;         // relit after an oil purchase
    game::oilBar* oilBar = nullptr;           // refilled by an oil purchase
    Object* lock1_1 = nullptr;                // the two gates of each key, each with an openDoor
    Object* lock1_2 = nullptr;
    Object* lock2_1 = nullptr;
    Object* lock2_2 = nullptr;
    Object* lock3_1 = nullptr;
    Object* lock3_2 = nullptr;
    Object* lock4_1 = nullptr;
    Object* lock4_2 = nullptr;
    Object* ShopUI = nullptr;                 // the shop screen
    Animator* shopUIanimator = nullptr;       // states "openShop" and "closeShop"
    Animator* bandejaPlay = nullptr;          // the tray: "bandejaMov2" on a purchase, "bandejaMov1" on a refusal
    Object* outline = nullptr;                // carries the bench's highlight outline
    Button* buttonU1 = nullptr;               // the article buttons, each with its image and item inspector
    Button* buttonU2 = nullptr;
    Button* buttonU3 = nullptr;
    Button* buttonU4 = nullptr;
    Button* buttonK1 = nullptr;
    Button* buttonK2 = nullptr;
    Button* buttonK3 = nullptr;
    Button* buttonK4 = nullptr;
    Button* buttonS1 = nullptr;
    Button* buttonS2 = nullptr;
    Button* buttonS3 = nullptr;
    Button* buttonS4 = nullptr;
    Button* buttonM = nullptr;
    Button* buttonOil = nullptr;
    Button* buttonLanterns = nullptr;
    Button* buttonBag = nullptr;
    TextLabel* textCostOfUpgrade1 = nullptr;  // price labels, rewritten while the screen shows
    TextLabel* textCostOfUpgrade2 = nullptr;
    TextLabel* textCostOfUpgrade3 = nullptr;
    TextLabel* textCostOfUpgrade4 = nullptr;
    TextLabel* textCostOfKey1 = nullptr;
    TextLabel* textCostOfKey2 = nullptr;
    TextLabel* textCostOfKey3 = nullptr;
    TextLabel* textCostOfKey4 = nullptr;
    TextLabel* textCostOfSeed1 = nullptr;
    TextLabel* textCostOfSeed2 = nullptr;
    TextLabel* textCostOfSeed3 = nullptr;
    TextLabel* textCostOfSeed4 = nullptr;
    TextLabel* textCostOfMotor = nullptr;
    TextLabel* textCostOfLanterns = nullptr;
    TextLabel* textCostOfBag = nullptr;
    TextLabel* priceU1 = nullptr;             // labels that read "MAX" once the article is at its limit
    TextLabel* priceU2 = nullptr;
    TextLabel* priceU3 = nullptr;
    TextLabel* priceU4 = nullptr;
    TextLabel* priceBag = nullptr;
    TextLabel* priceLanterns = nullptr;
    Object* coinIcon1 = nullptr;              // coin signs of upgrades 1 to 4, the bag and the lanterns
    Object* coinIcon2 = nullptr;
    Object* coinIcon3 = nullptr;
    Object* coinIcon4 = nullptr;
    Object* coinIcon5 = nullptr;
    Object* coinIcon6 = nullptr;
    Object* seed2Icon = nullptr;              // hotbar icons of seed kinds 2 to 5, shown by a seed purchase
    Object* seed3Icon = nullptr;
    Object* seed4Icon = nullptr;
    Object* seed5Icon = nullptr;
    std::vector<Light*> lanterns;             // lights of the world's lanterns
    std::vector<Object*> lanternsOn;          // lit lanterns, shown by a lantern purchase
    Light* playerLight = nullptr;             // the glow around the player
    Object* boatOffLight1 = nullptr;          // boat lights switched by the third lantern
    Object* boatOffLight2 = nullptr;
    Object* boatOnLight1 = nullptr;
    Object* boatOnLight2 = nullptr;
    Object* boatLight = nullptr;
    Object* oilEdge = nullptr;                // shown 0.15 s after an oil purchase
    Object* uiFirstButton = nullptr;          // selected when the shop opens
    Object* uiButtonSeed1 = nullptr;          // selected after the matching key purchase
    Object* uiButtonSeed2 = nullptr;
    Object* uiButtonSeed3 = nullptr;
    Object* uiButtonSeed4 = nullptr;
    AudioSource* source = nullptr;            // the shop's sound player
    std::string buyUpgradeSound, buyKeySound, buySeedSound, buyMotorSound, openShopSound, closeShopSound;

    void awake() override;
    void update() override;
    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
    void describe(Describe& d) override;

    void buyUpgrade1();
    void buyUpgrade2();
    void buyUpgrade3();
    void buyUpgrade4();
    void buyKey1();
    void buyKey2();
    void buyKey3();
    void buyKey4();
    void buySeed1();
    void buySeed2();
    void buySeed3();
    void buySeed4();
    void buyMotor();
    void buyOil();
    void buyLanterns();
    void buyBag();
    // Offers 10 coins for a rewarded video; presses while a video runs ask for nothing more.
    void AddCoin();
    void OpenShop();
    void CloseShop();

    Routine isOpenActive();
    Routine isOpenDeactive();
    Routine refillDelay();

private:
    // One article of the catalogue, as the screen shows it and a purchase changes it. The table is built once
    // when the component awakes, from the published fields above, which stay what the dump and a console see.
    struct Article {
        Button* button = nullptr;            // its image greyed while it cannot be bought
        int* cost = nullptr;
        TextLabel* price = nullptr;          // shows the cost while it is on sale (none: set once by the scene)
        TextLabel* soldOut = nullptr;        // reads "MAX" at the limit (none: the price stays)
        Object* coin = nullptr;              // hidden with it
        int* count = nullptr;                // bought or held so far, raised by each purchase (none: a key)
        const int* limit = nullptr;          // the most count may reach
        bool inspectorCounts = true;         // the inspector's number is count (without a count: one more)
        int (*rise)(int count) = nullptr;    // what the price goes up by on reaching count (none: fixed)
        const std::string* sound = nullptr;  // played at the purchase, at this volume
        float volume = 1;
        bool stopFirst = false;              // cut what the shop's player is playing
        std::function<void()> effect = {};   // what the purchase does besides
    };
    enum Row { upgrade1, upgrade2, upgrade3, upgrade4, key1, key2, key3, key4, seed1, seed2, seed3, seed4, motor,
               oil, lanternsRow, bag, rows };

    Article key(int& cost, TextLabel& price, Object& gateA, Object& gateB, Button& button, Button& seed,
                Object& seedSelection);
    Article seed(int& cost, TextLabel& price, int& held, Button& button, Object& hotbarIcon);
    bool soldOut(const Article& a) const;
    void buy(Article& a);
    bool affordable(int price) const; // the ledger can pay it, and add it to what was spent
    void pay(int price);
    void playOnce(const std::string& clip, float volume, bool stopFirst = false);
    void refuse();
    void refresh();

    game::moneyCount* ledger_ = nullptr; // the game manager's, found when the component awakes
    std::array<Article, rows> articles_;
    int openings_ = 0;                   // each close outdates the opening still waiting
};

} // namespace lw::game
