/*
 * Runs a shop at a workbench from one table of articles, built in awake and used both for buying
 * and for drawing the screen. A button's operation hands its row to buy, which checks money and
 * stock, pays from the ledger, raises the count and the price, and runs the row's own effect.
 * While the shop shows, refresh reads the same rows every frame. showShop changes as soon as the
 * shop is opened or closed, while isOpen and canUse wait for timed routines, so input is held back
 * during the animations. Nothing can be bought or refreshed before awake has run.
 */
#include "trade/shopManager.h"

#include "core/lantern.h"
#include "core/moneyCount.h"
#include "core/oilBar.h"
#include "core/playerController.h"
#include "core/shared.h"
#include "creatures/slowDownPlayer.h"
#include "escape/openDoor.h"
#include "farming/getWater.h"
#include "menus/pauseGame.h"
#include "platform/adverts.h"
#include "platform/input.h"
#include "platform/outline.h"
#include "platform/screen.h"
#include "trade/mouseOver.h"
#include "trade/screenPointer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lw::game {

namespace {

// The rows store the addresses of these limits, so they must outlive the table; constants local to
// awake would leave the rows with dangling pointers.
constexpr int upgradeLevels = 10, motorsHeld = 2, oilFillings = 1, lanternsSold = 3, bagsSold = 3;
constexpr Color unavailable{0.35f, 0.35f, 0.35f, 1}, available{1, 1, 1, 1};

// The button's object must carry a mouseOver, since the result is dereferenced. It comes back by
// reference, so callers write straight into the component.
mouseOver& inspector(Button& b) { return *b.object().get<mouseOver>(); }
void tint(Button& b, bool canBuy) { b.object().get<Image>()->color = canBuy ? available : unavailable; }

} // namespace

// The rows hold pointers to this component's prices and counts and to the ledger's counters, not
// copies, so a value changed elsewhere counts at the next read. The labels, icons and buttons
// passed by reference are dereferenced here and must be bound before this runs.
void shopManager::awake() {
    ledger_ = gameManager->get<moneyCount>();
    // Builds a row for an upgrade of up to ten levels. The parameters are references to members,
    // so the addresses taken from them stay good after the lambda returns. rise gets the level
    // just reached: the first purchase adds 4 to the price, the second 8, the third 12.
    auto upgrade = [this](int& level, int& cost, Button& button, TextLabel& price, TextLabel& max, Object& coin,
                          std::function<void()> effect) {
        return Article{.button = &button, .cost = &cost, .price = &price, .soldOut = &max, .coin = &coin,
                       .count = &level, .limit = &upgradeLevels, .rise = [](int reached) { return 4 * reached; },
                       .sound = &buyUpgradeSound, .volume = 0.8f, .effect = std::move(effect)};
    };
    // The buy methods find a row by a named index, so the order here must match those names. A row
    // inserted or moved without its index would make a button sell another article.
    articles_ = {
        upgrade(numOfUpgrade1, costOfUpgrade1, *buttonU1, *textCostOfUpgrade1, *priceU1, *coinIcon1,
                [this] { ledger_->maxWater += 24; }),
        upgrade(numOfUpgrade2, costOfUpgrade2, *buttonU2, *textCostOfUpgrade2, *priceU2, *coinIcon2,
                [this] { getWaterScript->get<getWater>()->refillSpeed += 3; }),
        upgrade(numOfUpgrade3, costOfUpgrade3, *buttonU3, *textCostOfUpgrade3, *priceU3, *coinIcon3,
                [this] {
                    auto& player = *playerControllerScript->get<game::playerController>();
                    player.runSpeedMultiplier += 0.019f;
                    // The walking speed rises; a dash or a slowing in progress ends on it as the player's own
                    // rules have it, so neither becomes the new walking speed.
                    player.regularSpeed += 0.13f;
                    if (!player.isRunning && !player.slowDownPlayer->attacking) player.speed = player.regularSpeed;
                }),
        upgrade(numOfUpgrade4, costOfUpgrade4, *buttonU4, *textCostOfUpgrade4, *priceU4, *coinIcon4, {}),
        key(costOfKey1, *textCostOfKey1, *lock1_1, *lock1_2, *buttonK1, *buttonS1, *uiButtonSeed1),
        key(costOfKey2, *textCostOfKey2, *lock2_1, *lock2_2, *buttonK2, *buttonS2, *uiButtonSeed2),
        key(costOfKey3, *textCostOfKey3, *lock3_1, *lock3_2, *buttonK3, *buttonS3, *uiButtonSeed3),
        key(costOfKey4, *textCostOfKey4, *lock4_1, *lock4_2, *buttonK4, *buttonS4, *uiButtonSeed4),
        seed(costOfSeed1, *textCostOfSeed1, ledger_->numSeeds2, *buttonS1, *seed2Icon),
        seed(costOfSeed2, *textCostOfSeed2, ledger_->numSeeds3, *buttonS2, *seed3Icon),
        seed(costOfSeed3, *textCostOfSeed3, ledger_->numSeeds4, *buttonS3, *seed4Icon),
        seed(costOfSeed4, *textCostOfSeed4, ledger_->numSeeds5, *buttonS4, *seed5Icon),
        Article{.button = buttonM, .cost = &costOfMotor, .price = textCostOfMotor, .count = &numOfMotor,
                .limit = &motorsHeld, .sound = &buyMotorSound, .volume = 0.75f, .stopFirst = true},
        // The oil is sold once until the lantern has burnt some of it; the inspector shows the oil left.
        Article{.button = buttonOil, .cost = &costOfOil, .count = &filledAlready, .limit = &oilFillings,
                .inspectorCounts = false, .sound = &buyMotorSound, .volume = 0.75f, .stopFirst = true,
                .effect = [this] {
                    // buy has already set filledAlready to 1 by now, so the oil counts as sold out
                    // until refresh puts it back to 0. The bar is refilled at once, the lantern
                    // itself by refillDelay a moment later.
                    oilBar->oilBarRefill();
                    startRoutine(refillDelay());
                }},
        Article{.button = buttonLanterns, .cost = &costOfLanterns, .price = textCostOfLanterns,
                .soldOut = priceLanterns, .coin = coinIcon6, .count = &numOfLanterns, .limit = &lanternsSold,
                .rise = [](int) { return 10; }, .sound = &buyMotorSound, .volume = 0.8f,
                .effect = [this] {
                    // Runs after buy has raised numOfLanterns, so the first purchase sees 1 and
                    // gives the ranges 5.6 and 6.2.
                    for (Object* lit : lanternsOn) lit->setActive(true);
                    for (Light* light : lanterns) {
                        if (numOfLanterns == 1) {
                            light->range = 5.6f;
                            playerLight->range = 6.2f;
                        } else if (numOfLanterns == 2) {
                            light->range = 6.5f;
                            playerLight->range = 6.7f;
                        } else {
                            // Third and last purchase: besides the widest ranges it swaps the
                            // boat's unlit lights for the lit ones. These calls and the player's
                            // range repeat for each lantern with the same values, so the repeats
                            // change nothing.
                            light->range = 7.4f;
                            playerLight->range = 7.2f;
                            boatOffLight1->setActive(false);
                            boatOffLight2->setActive(false);
                            boatOnLight1->setActive(true);
                            boatOnLight2->setActive(true);
                            boatLight->setActive(true);
                        }
                    }
                }},
        Article{.button = buttonBag, .cost = &costOfBag, .price = textCostOfBag, .soldOut = priceBag,
                .coin = coinIcon5, .count = &numOfBag, .limit = &bagsSold,
                .rise = [](int bags) { return bags == 1 ? 10 : bags == 2 ? 15 : 0; }, .sound = &buyMotorSound,
                .volume = 0.75f, .stopFirst = true,
                .effect = [this] {
                    // numOfBag is already raised, so the second bag gives 20 and the text "/20".
                    // The seed rows point at maxSeeds, so a seed that was full at 10 can be bought
                    // again at once.
                    maxSeeds = 10 * numOfBag;
                    std::string limit = "/" + std::to_string(maxSeeds);
                    for (Button* seed : {buttonS1, buttonS2, buttonS3, buttonS4})
                        inspector(*seed).textBoxItemAmount = limit;
                }},
    };
}

// A key row has no count, so soldOut never stops it; hiding its button is what takes it off sale.
// The effect captures the objects behind the reference parameters, which outlive this call, so it
// can run long after key has returned.
shopManager::Article shopManager::key(int& cost, TextLabel& price, Object& gateA, Object& gateB, Button& button,
                                      Button& seed, Object& seedSelection) {
    // The key's place on the tray goes to its seed, which is chosen at once.
    return {.button = &button, .cost = &cost, .price = &price, .sound = &buyKeySound, .volume = 0.2f,
            .effect = [&gateA, &gateB, &button, &seed, &seedSelection] {
                gateA.get<openDoor>()->haveKey = true;
                gateB.get<openDoor>()->haveKey = true;
                // The seed's button is made active before the selection moves to the seed. With
                // the selection off the key, the key's own click handler in mouseOver no longer
                // writes its amount line over the panel.
                button.object().setActive(false);
                seed.object().setActive(true);
                ui::clearSelection();
                ui::select(&seedSelection);
            }};
}

// held is a counter in the ledger, offset by one from the article: the first seed article fills
// numSeeds2, the fourth numSeeds5. The limit is the address of maxSeeds, so it grows with the bags
// instead of being fixed when the row is built.
shopManager::Article shopManager::seed(int& cost, TextLabel& price, int& held, Button& button, Object& hotbarIcon) {
    return {.button = &button, .cost = &cost, .price = &price, .count = &held, .limit = &maxSeeds,
            .sound = &buySeedSound, .volume = 0.4f, .effect = [&hotbarIcon] { hotbarIcon.setActive(true); }};
}

void shopManager::update() {
    // "Interact" is read as held, not as pressed, so a key already down opens the shop as soon as
    // the other conditions hold. canUse is false from the moment of opening, which keeps the held
    // key from opening it again before isOpen turns true.
    if (atWorkbenchRange && input::button("Interact") && !isOpen && !pauseGame->isPaused && canUse &&
        !playerController->isDead)
        OpenShop();
    // "Start" closes it while the player stands at the bench, read here once a frame: a frame may hold no
    // physics step, or two.
    bool closeKey = input::keyPressed(Key::F) || input::keyPressed(Key::Escape) || input::button("Run") ||
                    (atWorkbenchRange && input::buttonPressed("Start"));
    // Needs both flags, so a closing key does nothing during the 0.4 s of opening or the 0.25 s of
    // closing.
    if (closeKey && isOpen && canUse) CloseShop();
    // Tests showShop and not isOpen, so a death during the opening animation closes the shop too.
    // CloseShop clears showShop, so this happens once and refresh is skipped in the same frame.
    if (showShop && playerController->isDead) CloseShop(); // nothing is bought from beyond the grave
    if (showShop) refresh();
}

void shopManager::onTriggerEnter(Object& other) {
    if (!isPlayer(other)) return;
    outline->get<Outline>()->setEnabled(true);
    atWorkbenchRange = true;
}

// Leaving the bench calls CloseShop whether or not the shop was open. If it was not, no sound
// plays, but the closing animation starts and canUse is off for 0.25 s.
void shopManager::onTriggerExit(Object& other) {
    if (!isPlayer(other)) return;
    outline->get<Outline>()->setEnabled(false);
    atWorkbenchRange = false;
    CloseShop();
}

// ---- the catalogue

bool shopManager::affordable(int price) const {
    // Prices come from the scene or a console; one below 0 would pay the player, and the spent total must
    // still hold the sum after the purchase.
    return price >= 0 && ledger_->count >= price && ledger_->totalMoney <= std::numeric_limits<int>::max() - price;
}

// Call it only after affordable has accepted the same price: that check keeps count from going
// below 0 and totalMoney from overflowing. With 50 held and 100 spent, a price of 20 leaves 30 and
// 120.
void shopManager::pay(int price) {
    ledger_->count -= price;
    ledger_->totalMoney += price;
}

// The pitch is set back to 1 because refuse leaves the shared source at 0.2. With stopFirst the
// sound still playing is cut; without it the two may overlap.
void shopManager::playOnce(const std::string& clip, float volume, bool stopFirst) {
    if (stopFirst) source->stop();
    source->pitch = 1;
    source->volume = volume;
    source->playOneShot(clip);
}

// Reuses the seed sound at a fifth of its pitch as the refusal. Neither money nor counts change
// here.
void shopManager::refuse() {
    source->stop();
    source->pitch = 0.2f;
    source->volume = 0.6f;
    source->playOneShot(buySeedSound);
    bandejaPlay->play("bandejaMov1");
}

// An article without a count cannot sell out; one with a count must also have a limit, which is
// read without a test. The comparison is >=, so a count above its limit is full as well.
bool shopManager::soldOut(const Article& a) const { return a.count && *a.count >= *a.limit; }

// The order matters: the old price is paid before it rises, and the count goes up before rise and
// effect read it. With lanterns at 30 and none bought, the player pays 30, numOfLanterns becomes
// 1, the price is raised by 10 and the effect sets the first pair of ranges.
void shopManager::buy(Article& a) {
    if (!affordable(*a.cost) || soldOut(a)) return refuse();
    pay(*a.cost);
    if (a.count) ++*a.count;
    float& shown = inspector(*a.button).numberLevel;
    // Keys have no counter to copy, so their inspector's number is itself counted up. The oil has
    // one but is left alone here, as its inspector shows the oil left and refresh writes that.
    if (!a.count) shown += 1;
    else if (a.inspectorCounts) shown = float(*a.count);
    // rise needs the count, so a row with a rise must have one. For the bag it gives 10 after the
    // first, 15 after the second and 0 after the third, when none is left to sell.
    if (a.rise) addHeld(*a.cost, a.rise(*a.count));
    playOnce(*a.sound, a.volume, a.stopFirst);
    bandejaPlay->play("bandejaMov2");
    // The fourth upgrade has an empty effect, and calling an empty std::function throws, hence the
    // test. For that upgrade the raised level is the whole result.
    if (a.effect) a.effect();
}

void shopManager::buyUpgrade1() {
    if (!canUse) return; // not even the refusal while the screen comes and goes
    buy(articles_[upgrade1]);
}
void shopManager::buyUpgrade2() { buy(articles_[upgrade2]); }
void shopManager::buyUpgrade3() { buy(articles_[upgrade3]); }
void shopManager::buyUpgrade4() { buy(articles_[upgrade4]); }
void shopManager::buyKey1() { buy(articles_[key1]); }
void shopManager::buyKey2() { buy(articles_[key2]); }
void shopManager::buyKey3() { buy(articles_[key3]); }
void shopManager::buyKey4() { buy(articles_[key4]); }
void shopManager::buySeed1() { buy(articles_[seed1]); }
void shopManager::buySeed2() { buy(articles_[seed2]); }
void shopManager::buySeed3() { buy(articles_[seed3]); }
void shopManager::buySeed4() { buy(articles_[seed4]); }
void shopManager::buyMotor() { buy(articles_[motor]); }
void shopManager::buyOil() { buy(articles_[oil]); }
void shopManager::buyLanterns() { buy(articles_[lanternsRow]); }
void shopManager::buyBag() { buy(articles_[bag]); }

// The coins are added in the callback, not at the press. They go to count alone; totalMoney
// records what was spent and stays as it is.
void shopManager::AddCoin() {
    if (AdvertService::rewardedVideoShowing()) return; // one video, one gift of coins
    AdvertService::showRewardedVideo([this] { addHeld(ledger_->count, 10); });
}

// ---- opening and closing

void shopManager::OpenShop() {
    // From here update refreshes the screen every frame, so prices and tints are kept current
    // during the opening animation, before isOpen is true.
    showShop = true;
    ShopUI->setActive(true); // shown first, so that the first article's inspector hears its selection
    ui::clearSelection();
    ui::select(uiFirstButton);
    // Stays false until isOpenActive ends its wait, which blocks the closing keys in update and
    // the purchase on the first upgrade meanwhile.
    canUse = false;
    startRoutine(isOpenActive());
    screen::showPointer(true);
    AdvertService::showPlacement("OpenShop");
    shopUIanimator->play("openShop");
    playOnce(openShopSound, 0.35f);
    playerController->pauseDelay = true;
}

// Can be called in any state: from the keys, on death, on leaving the bench or as an operation.
// The flags that stop input change at once, while the panel stays active until isOpenDeactive has
// waited.
void shopManager::CloseShop() {
    showShop = false;
    canUse = false;
    ++openings_; // an opening still under way no longer opens the shop once it is closed
    hidePointerAfterScreen(*playerController);
    shopUIanimator->play("closeShop");
    startRoutine(isOpenDeactive());
    // isOpen is still true for a shop that had fully opened, because isOpenDeactive clears it only
    // after its wait. A shop closed during its opening makes no closing sound.
    if (isOpen) playOnce(closeShopSound, 0.35f);
    playerController->pauseCD();
}

// Each opening keeps its own number and gives up if the counter has moved on. If the first opening
// takes 1 and the shop is closed after 0.2 s, the counter is 2 when the wait ends, so isOpen stays
// false.
Routine shopManager::isOpenActive() {
    int opening = ++openings_;
    co_await wait(0.4);
    if (opening != openings_) co_return;
    isOpen = true;
    canUse = true;
}

// The panel stays active for 0.25 s so that the closing animation can be seen. canUse returns
// last, together with isOpen going false, and from then on update may open the shop again.
Routine shopManager::isOpenDeactive() {
    co_await wait(0.25);
    ShopUI->setActive(false);
    isOpen = false;
    canUse = true;
}

// Second half of an oil purchase: the lantern's refill and the oil edge follow the bar's refill by
// 0.15 s.
Routine shopManager::refillDelay() {
    co_await wait(0.15);
    lantern->refillOil();
    oilEdge->setActive(true);
}

// ---- the screen while it shows

void shopManager::refresh() {
    for (const Article& a : articles_) {
        bool full = soldOut(a);
        // A row with a soldOut label must also have a coin icon, which is hidden here and not
        // shown again by this loop. A full article without that label, such as a seed, goes on
        // showing its price and is only greyed.
        if (full && a.soldOut) {
            a.soldOut->text = "MAX";
            a.coin->setActive(false);
        } else if (a.price) {
            // Written every frame, so a price raised by buy appears without buy touching the
            // label. The oil has no price label and is skipped.
            a.price->text = std::to_string(*a.cost);
        }
        // Picks up counts that change outside the shop as well. This sets the number only; the
        // line on the panel changes when mouseOver next writes it.
        if (a.count && a.inspectorCounts) inspector(*a.button).numberLevel = float(*a.count);
        tint(*a.button, affordable(*a.cost) && !full); // grey what cannot be bought now
    }
    // Rounded up, so 0.2 of oil left reads as 1 and a lantern that still burns does not show 0.
    inspector(*buttonOil).numberLevel = std::ceil(oilBar->oilAmount);
    // At 96 the oil stays sold out, at 95 it is for sale again. The loop above has already tinted
    // the button, so its colour follows in the next frame.
    if (oilBar->oilAmount <= 95) filledAlready = 0;
}

// Binds names to the fields, references and operations. ledger_ and articles_ are not listed,
// because awake builds them from members that are.
void shopManager::describe(Describe& d) {
    d.field("isOpen", isOpen);
    d.field("showShop", showShop);
    d.field("atWorkbenchRange", atWorkbenchRange);
    d.field("numOfUpgrade1", numOfUpgrade1);
    d.field("numOfUpgrade2", numOfUpgrade2);
    d.field("numOfUpgrade3", numOfUpgrade3);
    d.field("numOfUpgrade4", numOfUpgrade4);
    d.field("numOfMotor", numOfMotor);
    d.field("numOfLanterns", numOfLanterns);
    d.field("numOfBag", numOfBag);
    d.field("maxSeeds", maxSeeds);
    d.field("filledAlready", filledAlready);
    d.field("costOfUpgrade1", costOfUpgrade1);
    d.field("costOfUpgrade2", costOfUpgrade2);
    d.field("costOfUpgrade3", costOfUpgrade3);
    d.field("costOfUpgrade4", costOfUpgrade4);
    d.field("costOfKey1", costOfKey1);
    d.field("costOfKey2", costOfKey2);
    d.field("costOfKey3", costOfKey3);
    d.field("costOfKey4", costOfKey4);
    d.field("costOfSeed1", costOfSeed1);
    d.field("costOfSeed2", costOfSeed2);
    d.field("costOfSeed3", costOfSeed3);
    d.field("costOfSeed4", costOfSeed4);
    d.field("costOfMotor", costOfMotor);
    d.field("costOfOil", costOfOil);
    d.field("costOfLanterns", costOfLanterns);
    d.field("costOfBag", costOfBag);

    d.ref("gameManager", gameManager);
    d.ref("getWaterScript", getWaterScript);
    d.ref("playerControllerScript", playerControllerScript);
    d.ref("playerController", playerController);
    d.ref("pauseGame", pauseGame);
    d.ref("lantern", lantern);
    d.ref("oilBar", oilBar);
    d.ref("lock1_1", lock1_1);
    d.ref("lock1_2", lock1_2);
    d.ref("lock2_1", lock2_1);
    d.ref("lock2_2", lock2_2);
    d.ref("lock3_1", lock3_1);
    d.ref("lock3_2", lock3_2);
    d.ref("lock4_1", lock4_1);
    d.ref("lock4_2", lock4_2);
    d.ref("ShopUI", ShopUI);
    d.ref("shopUIanimator", shopUIanimator);
    d.ref("bandejaPlay", bandejaPlay);
    d.ref("outline", outline);
    d.ref("buttonU1", buttonU1);
    d.ref("buttonU2", buttonU2);
    d.ref("buttonU3", buttonU3);
    d.ref("buttonU4", buttonU4);
    d.ref("buttonK1", buttonK1);
    d.ref("buttonK2", buttonK2);
    d.ref("buttonK3", buttonK3);
    d.ref("buttonK4", buttonK4);
    d.ref("buttonS1", buttonS1);
    d.ref("buttonS2", buttonS2);
    d.ref("buttonS3", buttonS3);
    d.ref("buttonS4", buttonS4);
    d.ref("buttonM", buttonM);
    d.ref("buttonOil", buttonOil);
    d.ref("buttonLanterns", buttonLanterns);
    d.ref("buttonBag", buttonBag);
    d.ref("textCostOfUpgrade1", textCostOfUpgrade1);
    d.ref("textCostOfUpgrade2", textCostOfUpgrade2);
    d.ref("textCostOfUpgrade3", textCostOfUpgrade3);
    d.ref("textCostOfUpgrade4", textCostOfUpgrade4);
    d.ref("textCostOfKey1", textCostOfKey1);
    d.ref("textCostOfKey2", textCostOfKey2);
    d.ref("textCostOfKey3", textCostOfKey3);
    d.ref("textCostOfKey4", textCostOfKey4);
    d.ref("textCostOfSeed1", textCostOfSeed1);
    d.ref("textCostOfSeed2", textCostOfSeed2);
    d.ref("textCostOfSeed3", textCostOfSeed3);
    d.ref("textCostOfSeed4", textCostOfSeed4);
    d.ref("textCostOfMotor", textCostOfMotor);
    d.ref("textCostOfLanterns", textCostOfLanterns);
    d.ref("textCostOfBag", textCostOfBag);
    d.ref("priceU1", priceU1);
    d.ref("priceU2", priceU2);
    d.ref("priceU3", priceU3);
    d.ref("priceU4", priceU4);
    d.ref("priceBag", priceBag);
    d.ref("priceLanterns", priceLanterns);
    d.ref("coinIcon1", coinIcon1);
    d.ref("coinIcon2", coinIcon2);
    d.ref("coinIcon3", coinIcon3);
    d.ref("coinIcon4", coinIcon4);
    d.ref("coinIcon5", coinIcon5);
    d.ref("coinIcon6", coinIcon6);
    d.ref("seed2Icon", seed2Icon);
    d.ref("seed3Icon", seed3Icon);
    d.ref("seed4Icon", seed4Icon);
    d.ref("seed5Icon", seed5Icon);
    // The lanterns are bound one by one under numbered names, "lanterns.0", "lanterns.1" and so
    // on, while lanternsOn is handed over whole.
    for (std::size_t i = 0; i < lanterns.size(); ++i) d.ref("lanterns." + std::to_string(i), lanterns[i]);
    d.ref("lanternsOn", lanternsOn);
    d.ref("playerLight", playerLight);
    d.ref("boatOffLight1", boatOffLight1);
    d.ref("boatOffLight2", boatOffLight2);
    d.ref("boatOnLight1", boatOnLight1);
    d.ref("boatOnLight2", boatOnLight2);
    d.ref("boatLight", boatLight);
    d.ref("oilEdge", oilEdge);
    d.ref("uiFirstButton", uiFirstButton);
    d.ref("uiButtonSeed1", uiButtonSeed1);
    d.ref("uiButtonSeed2", uiButtonSeed2);
    d.ref("uiButtonSeed3", uiButtonSeed3);
    d.ref("uiButtonSeed4", uiButtonSeed4);
    d.ref("source", source);
    d.field("buyUpgradeSound", buyUpgradeSound);
    d.field("buyKeySound", buyKeySound);
    d.field("buySeedSound", buySeedSound);
    d.field("buyMotorSound", buyMotorSound);
    d.field("openShopSound", openShopSound);
    d.field("closeShopSound", closeShopSound);

    // The operations call the same methods as code would, so a press bound by name passes through
    // every check in buy.
    d.operation("buyUpgrade1", [this] { buyUpgrade1(); });
    d.operation("buyUpgrade2", [this] { buyUpgrade2(); });
    d.operation("buyUpgrade3", [this] { buyUpgrade3(); });
    d.operation("buyUpgrade4", [this] { buyUpgrade4(); });
    d.operation("buyKey1", [this] { buyKey1(); });
    d.operation("buyKey2", [this] { buyKey2(); });
    d.operation("buyKey3", [this] { buyKey3(); });
    d.operation("buyKey4", [this] { buyKey4(); });
    d.operation("buySeed1", [this] { buySeed1(); });
    d.operation("buySeed2", [this] { buySeed2(); });
    d.operation("buySeed3", [this] { buySeed3(); });
    d.operation("buySeed4", [this] { buySeed4(); });
    d.operation("buyMotor", [this] { buyMotor(); });
    d.operation("buyOil", [this] { buyOil(); });
    d.operation("buyLanterns", [this] { buyLanterns(); });
    d.operation("buyBag", [this] { buyBag(); });
    d.operation("AddCoin", [this] { AddCoin(); });
    d.operation("OpenShop", [this] { OpenShop(); });
    d.operation("CloseShop", [this] { CloseShop(); });
}

} // namespace lw::game
