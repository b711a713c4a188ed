// The trade's places: the recycler with its panel, the hotbar,
// the spots where the crow drops items and the stick that lies by the path from the start.
#include "core/shared.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"
#include "trade/barIcons.h"
#include "trade/itemGen.h"
#include "trade/mouseOverRecycler.h"
#include "trade/recycler.h"
#include "trade/takeStick.h"

#include <memory>
#include <string>

namespace lw::scene {

using namespace game;

namespace {

// How big the gathered items are drawn in the world: a 16 px item is half a metre across, easy to see by
// lantern light.
constexpr float itemSize = 0.2f;
constexpr float crowSize = 0.2f;

// ---- the hotbar

// A slot of the hotbar: its frame, the item's picture and the count beside it.
struct Slot {
    Object* icon;
    TextLabel* count;
};

Slot hotbarSlot(Object& page, const std::string& name, int index, const std::string& image) {
    constexpr float width = 100;
    Object& icon = element(name + "Icon", page, {0.5f, 0.5f}, {(float(index) - 2) * width, 0}, {92, 92});
    lw::scene::image(icon, "ui_panel", {1, 1, 1, 0.85f});
    lw::scene::image(element("Picture", icon, {0.5f, 0.5f}, {0, 6}, {64, 64}), image);
    TextLabel& count = label(element("Count", icon, {1, 0}, {-22, 20}, {60, 36}), "0", 30, TextAlign::Right);
    return {&icon, &count};
}

// The two pages, "seedPage" and "itemPage", flipped by trigger "barChange"; the page coming in drops into place.
AnimatorController hotbarPages() {
    auto page = [](std::string name, const std::string& in, const std::string& out) {
        AnimatorState s{name, AnimationClip{name, 0.15f, false}};
        s.clip.activation = {{0, in, true}, {0, out, false}};
        s.clip.position.push_back({in, {{0, {0, 30, 0}}, {0.15f, {0, 0, 0}}}});
        return s;
    };
    AnimatorController c;
    c.states = {page("seedPage", "SeedPage", "ItemPage"), page("itemPage", "ItemPage", "SeedPage")};
    c.transitions = {onTrigger("seedPage", "itemPage", "barChange"), onTrigger("itemPage", "seedPage", "barChange")};
    return c;
}

void hotbar(Hotbar& h) {
    Object& hotbarCanvas = canvas("HotbarCanvas", 1);
    // At the top in the middle, clear of the coin and bars on the left, the pause button on the right and the
    // thumbs' controls at the bottom, on a 4:3 tablet as on a long phone.
    Object& bar = element("Hotbar", hotbarCanvas, {0.5f, 1}, {0, -70}, {500, 100});
    h.bar = &bar.add<barIcons>();
    barIcons& icons = *h.bar;
    Object& seeds = element("SeedPage", bar, {0.5f, 0.5f}, {}, {500, 100});
    Object& items = element("ItemPage", bar, {0.5f, 0.5f}, {}, {500, 100});
    TextLabel** seedNums[] = {&icons.seedIconNum1, &icons.seedIconNum2, &icons.seedIconNum3, &icons.seedIconNum4,
                              &icons.seedIconNum5};
    for (int i = 0; i < 5; ++i) {
        std::string n = std::to_string(i + 1);
        Slot s = hotbarSlot(seeds, "Seed" + n, i, "items_seeds_" + n);
        h.seedIcons[i] = s.icon;
        *seedNums[i] = s.count;
        s.icon->setActive(false); // the seed pack shows the first kind, the shop the others
    }
    Slot stick = hotbarSlot(items, "Stick", 1, "items_stick");
    Slot fiber = hotbarSlot(items, "Fiber", 2, "items_fibre");
    Slot coin = hotbarSlot(items, "IrisCoin", 3, "items_iris_coin");
    h.stickIcon = stick.icon;
    h.fiberIcon = fiber.icon;
    h.irisCoinIcon = coin.icon;
    for (Slot s : {stick, fiber, coin}) s.icon->setActive(false); // shown by the first pick-up of the kind
    icons.stickNum = stick.count;
    icons.fiberNum = fiber.count;
    icons.irisCoinNum = coin.count;
    // The items page before anything is gathered says what it is for.
    Object& empty = element("NothingGathered", items, {0.5f, 0.5f}, {}, {760, 70});
    image(empty, "ui_panel", {0, 0, 0, 0.6f}).raycastTarget = false;
    textLabel(element("Text", empty, {0.5f, 0.5f}, {}, {740, 60}), "hotbar.nothingGathered", 32);
    icons.nothingGathered = &empty;
    items.setActive(false);
    icons.myAnimator = &bar.add<Animator>();
    icons.myAnimator->setController(hotbarPages());
}

// ---- the recycler

// The saw spins once through its blade's turns on trigger "spin", again from the start on the next sale.
AnimatorController sawSpin() {
    AnimatorState spin = flipbook("spin", {}, 16, false);
    for (int i = 0; i < 20; ++i)
        spin.clip.sprites.push_back({float(i) / 16, i % 2 ? "recycler_saw_1" : "recycler_saw_0"});
    spin.clip.length = 20.0f / 16;
    AnimatorController c;
    c.states = {flipbook("sawIdle", {"recycler_saw_0"}, 1, false), std::move(spin)};
    c.transitions = {{AnimatorTransition::anyState, "spin", {AnimatorCondition::trigger("spin")}, false, true},
                     {"spin", "sawIdle", {}, true}};
    return c;
}

// The coin that rises from the slot at a sale and fades.
AnimatorController coinRise(Vec2 at) {
    AnimatorState idle = pose("coinIdle");
    idle.clip.alpha = {{0, 0}};
    AnimatorState rise{"moneyRiseAnim", AnimationClip{"moneyRiseAnim", 0.9f, false}};
    rise.clip.position.push_back({"", {{0, {at.x, at.y, 0}}, {0.9f, {at.x, at.y + 160, 0}}}});
    rise.clip.alpha = {{0, 1}, {0.6f, 1}, {0.9f, 0}};
    AnimatorController c;
    c.states = {std::move(idle), std::move(rise)};
    c.transitions = {{"moneyRiseAnim", "coinIdle", {}, true}};
    return c;
}

struct Kind {
    const char* name;    // of its objects: "Stick" makes "StickRecycler", "StickButton", "StickCover"
    const char* caption; // what the player reads: a key of the text tables
    const char* image;
    int price;
    Color dust;          // the machine's dust after a sale of this kind
};

// Coins for one item. Sticks and fibres come about as often, a fibre is worth a little more; an iris coin,
// five times rarer and also the wardrobe's currency, is worth a handful of sticks.
constexpr Kind kinds[] = {
    {"Stick", "recycler.stick", "items_stick", 5, {0.62f, 0.47f, 0.32f, 0.8f}},
    {"Fiber", "recycler.fiber", "items_fibre", 8, {0.45f, 0.62f, 0.38f, 0.8f}},
    {"Coin", "recycler.irisCoin", "items_iris_coin", 30, {0.66f, 0.5f, 0.86f, 0.8f}},
};

// A kind's place on the panel: a "?" until the first item of the kind is picked up, then its found slot with
// the picture, the price, the sell button and the cover.
struct SellSlot {
    Object *slot, *button, *cover;
    mouseOverRecycler* seller;
};

SellSlot sellSlot(Object& panel, const Kind& k, Vec2 at) {
    // Where a slot will be, until the first item of its kind is picked up.
    Object& empty = element(std::string(k.name) + "SlotBack", panel, {0.5f, 0.5f}, at, {300, 400});
    image(empty, "ui_panel", {0.5f, 0.5f, 0.55f, 0.6f});
    label(element("Unknown", empty, {0.5f, 0.5f}, {}, {200, 120}), "？", 80).color = {0.6f, 0.6f, 0.65f, 1};

    // A found slot hides the place it takes: dark beneath, its frame over that.
    Object& slot = element(std::string(k.name) + "Recycler", panel, {0.5f, 0.5f}, at, {300, 400});
    image(slot, "", {0.07f, 0.06f, 0.09f, 1});
    Object& frame = object("Frame", {}, &slot);
    frame.add<RectTransform>().stretch();
    Image& slotImage = image(frame, "ui_panel", {0.85f, 0.85f, 0.85f, 1});
    image(element("Picture", slot, {0.5f, 1}, {0, -100}, {140, 140}), k.image);
    textLabel(element("Name", slot, {0.5f, 1}, {0, -200}, {280, 56}), k.caption, 40);
    label(element("Price", slot, {0.5f, 1}, {0, -252}, {280, 50}), "+" + std::to_string(k.price) + " <sprite=0>", 36)
        .color = {0.95f, 0.8f, 0.35f, 1};
    Object& sellObject = element(std::string(k.name) + "Button", slot, {0.5f, 0}, {0, 62}, {260, 100});
    auto& seller = sellObject.add<mouseOverRecycler>();
    auto& sell = sellObject.add<Button>();
    sell.targetGraphic = &image(sellObject, "ui_button_normal");
    sell.bindClick(seller, "recycleItem");
    textLabel(element("Caption", sellObject, {0.5f, 0.5f}, {}, {240, 90}), "recycler.sell", 44);
    // The cover lies over the picture while none of the kind is held; the button stays, and refuses.
    Object& cover = element(std::string(k.name) + "Cover", slot, {0.5f, 1}, {0, -140}, {260, 240});
    image(cover, "recycler_cover", {1, 1, 1, 0.92f}).raycastTarget = false;
    seller.slot = &slotImage;
    slot.setActive(false);
    return {&slot, &sellObject, &cover, &seller};
}

void recyclerPanel(Trade& t, Object& machine, ParticleSystem& dust) {
    recycler& r = *t.recycler;
    Object& panelCanvas = canvas("RecyclerCanvas", 5);
    r.panelUI = &element("RecyclerPanel", panelCanvas, {0.5f, 0.5f}, {0, -60}, {1100, 600});
    Object& panel = *r.panelUI;
    image(panel, "ui_panel");
    textLabel(element("Title", panel, {0.5f, 1}, {0, -60}, {800, 80}), "recycler.title", 56);
    textLabel(element("Hint", panel, {0.5f, 0}, {0, 40}, {1000, 50}), "recycler.hint", 30).color = {0.8f, 0.8f, 0.75f, 1};
    auto& sawAnim = element("Saw", panel, {0.5f, 1}, {-250, -60}, {72, 72}).add<Animator>();
    image(sawAnim.object(), "recycler_saw_0");
    sawAnim.setController(sawSpin());
    r.panel = &panel.add<Animator>();
    r.panel->setController(flagPoses("enter", scaleBetween("RecyclerClosing", 1, 0.85f, 0.25f),
                                     scaleBetween("RecyclerOpening", 0.85f, 1, 0.2f)));
    r.openSfx = &sound(panel, {.clip = "recycler_open"});
    r.closeSfx = &soundObject(machine, "CloseSfx", {.clip = "recycler_close"}); // heard after the panel hides
    AudioSource& sellSfx = soundObject(machine, "SellSfx", {.clip = "saw"});
    AudioSource& cantSfx = soundObject(machine, "CantSellSfx", {.clip = "refused"});

    Object* buttons[3]{};
    Object* covers[3]{};
    Object* slots[3]{};
    mouseOverRecycler* sellers[3]{};
    for (int i = 0; i < 3; ++i) {
        SellSlot made = sellSlot(panel, kinds[i], {(float(i) - 1) * 340, -30});
        buttons[i] = made.button;
        covers[i] = made.cover;
        slots[i] = made.slot;
        sellers[i] = made.seller;
    }
    // For the pointer and the touch screen; the keys and the gamepad close it with "Run", F or Escape.
    Button& close = button("RecyclerClose", panel, {1, 1}, {-120, -60}, "recycler.close", r, "CloseRecycler");
    close.object().get<RectTransform>()->sizeDelta = {180, 90};
    Object& closeCaption = *close.object().findChild("Caption");
    closeCaption.get<RectTransform>()->sizeDelta = {160, 70};
    closeCaption.get<TextLabel>()->fontSize = 36;
    Object& coin = element("CoinRise", panel, {0.5f, 0.5f}, {0, 120}, {72, 72});
    image(coin, "icons_coin").raycastTarget = false;
    auto& coinAnim = coin.add<Animator>();
    coinAnim.setController(coinRise({0, 120}));

    for (int i = 0; i < 3; ++i) {
        mouseOverRecycler& seller = *sellers[i];
        seller.stickButton = i == 0;
        seller.fiberButton = i == 1;
        seller.coinButton = i == 2;
        seller.stickCover = covers[0];
        seller.fiberCover = covers[1];
        seller.coinCover = covers[2];
        seller.sellAmount = kinds[i].price;
        seller.coinUI = &coinAnim;
        seller.saw = &sawAnim;
        seller.sell = &sellSfx;
        seller.cantSell = &cantSfx;
        seller.alpha = {1, 1, 1, 1}; // a slot's frame brightens with its first sale
        seller.parts = &dust;
        seller.newColor = kinds[i].dust;
    }
    r.firstButtonStick = buttons[0];
    r.firstButtonFiber = buttons[1];
    r.firstButtonCoin = buttons[2];
    t.recyclerSlots = {slots[0], slots[1], slots[2]};
    t.sellButtons = {sellers[0], sellers[1], sellers[2]};
    panel.setActive(false);
}

void recyclerMachine(Trade& t) {
    Object& machine = object("Recycler", map::recycler);
    t.recycler = &machine.add<recycler>(); // sells gathered items for coins
    boxVolume(machine, {4, 2, 4});
    Object& body = object("RecyclerBody", {}, &machine);
    solid(body, {2.2f, 2, 1.2f});
    Object& look = object("RecyclerSprite", {}, &machine);
    sprite(look, "recycler_machine", 0.35f, 3);
    sortedByFeet(look);
    t.recycler->outline = &outlined("RecyclerOutline", look, "recycler_machine", {1, 0.85f, 0.45f, 1});
    // A small warm lamp over the slot, so the machine is found at night.
    Light& lamp = object("RecyclerLamp", {0.3f, 1.6f, -0.4f}, &machine).add<Light>();
    lamp.color = {1, 0.75f, 0.45f, 1};
    lamp.intensity = 0.8f;
    lamp.range = 4;
    auto& dust = particles(object("RecyclerDust", {0.6f, 2.2f, 0}, &machine),
                           {.emissionRate = 3, .startColor = {0.55f, 0.55f, 0.58f, 0.5f}, .startSize = 0.25f,
                            .lifetime = 1.6f, .startSpeed = 0.3f, .acceleration = {0, 0.4f, 0},
                            .sprite = "particles_smoke"});
    recyclerPanel(t, machine, dust);
}

// ---- the item spots

// The crow's flight to a spot: in from the east and down to the ground in 3 s, where it lets go of the item,
// then off to the west and up; 6 s in all, as long as the delivering crow is shown.
AnimatorController crowFlight() {
    AnimatorState fly{"deliver", AnimationClip{"deliver", 6, false}};
    for (int i = 0; i < 48; ++i) fly.clip.sprites.push_back({float(i) / 8, "crow_fly_" + std::to_string(i % 4)});
    fly.clip.position.push_back({"", {{0, {12, 9, 3}}, {2.6f, {0.4f, 0.6f, 0}}, {3, {0, 0.5f, 0}},
                                      {3.4f, {-0.6f, 0.9f, 0}}, {6, {-14, 10, 3}}}});
    AnimatorController c;
    c.states = {std::move(fly)};
    return c;
}

// The items of one kind at a spot: lying on the ground with its highlight, and in the crow's beak.
struct SpotItem {
    Object *lying, *outline, *carried;
};

SpotItem spotItem(Object& spot, Object& crowBody, const std::string& name, const std::string& image) {
    Object& lying = object(name + "Item", {0, 0.05f, 0}, &spot);
    sprite(lying, image, itemSize, 3);
    Object& line = outlined(name + "Outline", lying, image, {1, 0.9f, 0.55f, 1});
    lying.setActive(false);
    // In the beak: a child of the crow's sprite takes the crow's scale, so it is sized back to the world's.
    Object& carried = object(name + "Crow", {-1.6f, 1.2f, -0.01f}, &crowBody);
    sprite(carried, image, itemSize / crowSize * 0.8f, 6);
    carried.setActive(false);
    return {&lying, &line, &carried};
}

} // namespace

Trade trade() {
    Trade t;
    recyclerMachine(t);
    hotbar(t.hotbar);
    return t;
}

// Every spot draws on its own period, and the spots start one after another so that they never roll together.
// A draw succeeds about once in 28, so six spots bring an item somewhere on the map about every 40 s and any
// one spot about every 4 minutes: some twenty items a day, a little over a hundred coins if every one is
// gathered and sold; a start, not a living, beside the crops and the fish.
constexpr float spotStarts[] = {5, 9, 14, 18, 23, 27};
constexpr float spotPeriods[] = {8, 8.5f, 9, 8, 9.5f, 8.5f};

void deliveries(Trade& t) {
    auto flight = std::make_shared<const AnimatorController>(crowFlight()); // one for every spot's crow
    for (std::size_t i = 0; i < map::itemSpots.size(); ++i) {
        Object& spot = object("ItemSpot" + std::to_string(i + 1), map::itemSpots[i]);
        t.itemSpots[i] = &spot;
        auto& gen = spot.add<itemGen>();
        boxVolume(spot, {2, 2, 2}).setEnabled(false); // opened when an item lies there
        sound(spot, {.clip = "pickup"});
        gen.obj = &object("SpotRing", {0, 0.02f, 0}, &spot);
        sprite(*gen.obj, "recycler_spot_ring", 0.25f, 2);
        gen.obj->setActive(false);

        gen.crowGiveEntity = &object("DeliveryCrow", {}, &spot);
        Object& crowBody = *gen.crowGiveEntity;
        sprite(crowBody, "crow_fly_0", crowSize, 6);
        crowBody.add<Animator>().controller = flight;
        sound(crowBody, {.clip = "crow_fly", .playOnAwake = true}); // the wing beats, each time it comes
        SpotItem stick = spotItem(spot, crowBody, "Stick", "items_stick");
        SpotItem fiber = spotItem(spot, crowBody, "Fiber", "items_fibre");
        SpotItem coin = spotItem(spot, crowBody, "IrisCoin", "items_iris_coin");
        crowBody.setActive(false);
        gen.stickItem = stick.lying;
        gen.fiberItem = fiber.lying;
        gen.irisCoinItem = coin.lying;
        gen.stickCrow = stick.carried;
        gen.fiberCrow = fiber.carried;
        gen.irisCrow = coin.carried;
        gen.outlineStick = stick.outline;
        gen.outlineFiber = fiber.outline;
        gen.outlineIrisCoin = coin.outline;
        gen.stickIcon = t.hotbar.stickIcon;
        gen.fiberIcon = t.hotbar.fiberIcon;
        gen.irisCoinIcon = t.hotbar.irisCoinIcon;
        gen.stickRecycler = t.recyclerSlots[0];
        gen.fiberRecycler = t.recyclerSlots[1];
        gen.coinRecycler = t.recyclerSlots[2];
        gen.recycler = t.recycler;
        gen.timeToStart = spotStarts[i];
        gen.timeToGenerateAgain = spotPeriods[i];
        t.spots[i] = &gen;
    }
    t.crow = &object("Crow", map::crow); // the crow that talks

    // The stick by the path: the first thing to sell.
    Object& stick = object("PathStick", map::worldStick);
    boxVolume(stick, {1.6f, 2, 1.6f});
    sound(stick, {.clip = "pickup"});
    auto& take = stick.add<takeStick>();
    take.stickItem = &object("PathStickSprite", {0, 0.05f, 0}, &stick);
    sprite(*take.stickItem, "items_stick", itemSize, 3);
    take.outlineStick = &outlined("PathStickOutline", *take.stickItem, "items_stick", {1, 0.9f, 0.55f, 1});
    take.stickIcon = t.hotbar.stickIcon;
    take.stickRecycler = t.recyclerSlots[0];
    take.recycler = t.recycler;
    t.stick = &take;
}

} // namespace lw::scene
