// The shop: the workbench in the wood with its highlight, the shop screen with its tray of articles, price
// labels and coin signs, the item inspector's detail panel and the rewarded-video coins; the lanterns the shop
// sells for the world, the boat's lights and the glow round the player that they brighten.
#include "core/shared.h"
#include "platform/outline.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"
#include "trade/mouseOver.h"
#include "trade/shopManager.h"

#include <string>

namespace lw::scene {

namespace {

constexpr Vec2 trayRest{-250, -30};  // where the tray stands on the screen between its shakes
constexpr Vec2 screenShown{0, 0}, screenBelow{0, -1300};
constexpr float slotSize = 176, iconSize = 132, columnStep = 208, rowStep = 236;
constexpr Color dullRim{0.5f, 0.42f, 0.36f, 1}; // a slot's gold rim at rest

// One article of the catalogue as the tray shows it.
struct Article {
    const char* object;      // the button's object
    const char* picture;     // its sprite, also the inspector's big picture
    const char* operation;   // the shopManager operation a click calls; its name and description are the texts
                             // "shop." + operation + ".name" and ".description"
    const char* before;      // the amount line: before the number (a text's key), the number, after it
    float number;
    const char* after;
};

struct ArticleButton {
    Button* button;
    TextLabel* price;
    Object* coin;
};

// The detail panel the inspectors fill in.
struct Details {
    Animator* tray;
    Object* bigIcon;
    TextLabel *name, *description, *amount;
    Button* buy; // for the pointer: buys the article selected
};

// A place of the tray; its rim shows which of its articles is chosen.
Object& slot(Object& tray, const std::string& name, int column, int row) {
    Object& s = element(name, tray, {0.5f, 0.5f}, {(column - 1.5f) * columnStep, (1 - row) * rowStep + 24},
                        {slotSize, slotSize});
    image(s, "shop_slot");
    return s;
}

ArticleButton article(Object& slot, const Article& a, game::shopManager& shop, const Details& d) {
    Object& o = element(a.object, slot, {0.5f, 0.5f}, {}, {iconSize, iconSize});
    image(o, a.picture); // the button's own image: the picture the refresh greys and the inspector shows
    auto& b = o.add<Button>();
    b.targetGraphic = slot.get<Image>(); // one quad for the rim and the hollow: the screen is drawn every frame
    b.colors.normal = dullRim;
    b.colors.highlighted = {0.75f, 0.68f, 0.6f, 1}; // under the pointer: brighter, not yet chosen
    b.colors.selected = {1, 1, 1, 1};
    b.colors.pressed = {1, 1, 1, 1};
    b.bindClick(shop, a.operation);
    b.pointerSelectsFirst = true; // a tap shows what it is; a second tap, or the panel's buy button, buys
    b.wrapRows = true;            // Right at a row's end goes on to the next row of the tray

    auto& inspector = o.add<game::mouseOver>();
    inspector.bandejaPlay = d.tray;
    inspector.bigIcon = d.bigIcon;
    inspector.itemName = d.name;
    inspector.itemDescription = d.description;
    inspector.itemAmount = d.amount;
    inspector.textBoxItemName = "shop." + std::string(a.operation) + ".name";
    inspector.textBoxItemDescription = "shop." + std::string(a.operation) + ".description";
    inspector.upgradeOrAmount = a.before;
    inspector.numberLevel = a.number;
    inspector.textBoxItemAmount = a.after;
    inspector.buyButton = d.buy;
    b.onSelected(ui::operationCall(inspector, "Selected"));

    // The price under the picture, with its coin sign.
    Object& priceRow = element("PriceRow", o, {0.5f, 0.5f}, {0, -(slotSize / 2 + 34)}, {200, 52});
    TextLabel& price = label(element("Price", priceRow, {0.5f, 0.5f}, {-22, 0}, {130, 52}), "", 40, TextAlign::Right);
    price.color = {1, 0.9f, 0.62f, 1};
    Object& coin = element("Coin", priceRow, {0.5f, 0.5f}, {68, 0}, {40, 40});
    image(coin, "icons_coin");
    return {&b, &price, &coin};
}

AnimatorState shake(std::string name, std::initializer_list<Vec2> offsets, float step) {
    AnimatorState s{name, AnimationClip{name, step * float(offsets.size() + 1), false}};
    Vec3Curve curve;
    curve.keys.push_back({0, {trayRest.x, trayRest.y, 0}});
    float t = 0;
    for (Vec2 o : offsets) curve.keys.push_back({t += step, {trayRest.x + o.x, trayRest.y + o.y, 0}});
    curve.keys.push_back({t + step, {trayRest.x, trayRest.y, 0}});
    s.clip.position.push_back(std::move(curve));
    return s;
}

// The tray: at rest; shaken side to side by a refusal, hopping at a purchase, nudged by a selection.
Animator& trayAnimator(Object& tray) {
    auto& a = tray.add<Animator>();
    AnimatorController c;
    c.states = {placeAt("bandejaIdle", {trayRest.x, trayRest.y, 0}),
                shake("bandejaMov1", {{-18, 0}, {16, 0}, {-12, 0}, {8, 0}}, 0.05f),
                shake("bandejaMov2", {{0, 16}, {0, -6}}, 0.07f), shake("bandejaMov3", {{0, 6}}, 0.06f)};
    for (const char* s : {"bandejaMov1", "bandejaMov2", "bandejaMov3"})
        c.transitions.push_back({s, "bandejaIdle", {}, true});
    a.setController(std::move(c));
    return a;
}

// The screen rises from below as the shop opens and sinks as it closes.
Animator& screenAnimator(Object& screen) {
    auto& a = screen.add<Animator>();
    AnimatorController c;
    c.states = {placeAt("shopHidden", {screenBelow.x, screenBelow.y, 0}),
                moveBetween("openShop", {screenBelow.x, screenBelow.y, 0}, {screenShown.x, screenShown.y, 0}, 0.3f),
                moveBetween("closeShop", {screenShown.x, screenShown.y, 0}, {screenBelow.x, screenBelow.y, 0}, 0.25f)};
    a.setController(std::move(c));
    return a;
}

Details detailPanel(Object& screen, Animator& tray) {
    Object& panelBack = element("ItemInspector", screen, {0.5f, 0.5f}, {445, 0}, {460, 650});
    image(panelBack, "shop_slot", dullRim).type = ImageType::Sliced;
    Details d{&tray, &element("BigIcon", panelBack, {0.5f, 1}, {0, -135}, {200, 200}), nullptr, nullptr, nullptr,
              nullptr};
    image(*d.bigIcon, "");
    d.name = &label(element("ItemName", panelBack, {0.5f, 1}, {0, -280}, {420, 64}), "", 46);
    d.name->color = {1, 0.88f, 0.6f, 1};
    d.description = &label(element("ItemDescription", panelBack, {0.5f, 1}, {0, -395}, {400, 170}), "", 32, TextAlign::Top);
    d.amount = &label(element("ItemAmount", panelBack, {0.5f, 0}, {0, 150}, {400, 60}), "", 40);
    // The keys and the gamepad buy with the selection's own press; the buy button is the pointer's.
    Object& buy = element("BuyButton", panelBack, {0.5f, 0}, {0, 62}, {260, 96});
    d.buy = &buy.add<Button>();
    d.buy->targetGraphic = &image(buy, "ui_button_normal");
    d.buy->navigation = Navigation::None;
    textLabel(element("Caption", buy, {0.5f, 0.5f}, {}, {240, 80}), "shop.buy", 44);
    for (Object* o : {d.bigIcon, &d.name->object(), &d.description->object(), &d.amount->object(), &buy})
        o->setActive(false);
    return d;
}

void lanterns(Shop& s, Object& player, Object& boat) {
    game::shopManager& shop = *s.manager;
    for (std::size_t i = 0; i < map::worldLanterns.size(); ++i) {
        Object& post = object("WorldLantern" + std::to_string(i + 1), map::worldLanterns[i]);
        sprite(object("Post", {0, 0, 0}, &post), "shop_lamp_post", 0.2f, 3);
        Object& lit = object("Lit", {0, 0, -0.01f}, &post);
        sprite(object("Flame", {}, &lit), "shop_lamp_post_lit", 0.2f, 4);
        sprite(object("Glow", {0.18f, 0.85f, -0.02f}, &lit), "glow_lantern_glow", 0.1f, 2).color = {1, 1, 1, 0.5f};
        auto& light = object("LanternLight", {0.18f, 1.5f, 0}, &lit).add<Light>();
        light.color = {1, 0.78f, 0.45f, 1};
        light.intensity = 1.1f;
        light.range = 5;
        lit.setActive(false);
        shop.lanterns.push_back(&light);
        shop.lanternsOn.push_back(&lit);
    }
    shop.playerLight = &object("PlayerLight", {0, 1.2f, 0}, &player).add<Light>();
    shop.playerLight->color = {1, 0.85f, 0.6f, 1};
    shop.playerLight->intensity = 0.25f;
    shop.playerLight->range = 5.5f;

    auto lamp = [&](const char* name, Vec3 at, const char* picture) {
        Object& o = object(name, at, &boat);
        sprite(o, picture, 0.08f, 4);
        return &o;
    };
    shop.boatOffLight1 = lamp("BoatOffLight1", map::boatLampBow, "items_lantern_off");
    shop.boatOffLight2 = lamp("BoatOffLight2", map::boatLampStern, "items_lantern_off");
    shop.boatOnLight1 = lamp("BoatOnLight1", map::boatLampBow, "items_lantern_on");
    shop.boatOnLight2 = lamp("BoatOnLight2", map::boatLampStern, "items_lantern_on");
    shop.boatLight = &object("BoatLight", {0, 1.5f, 0}, &boat);
    auto& boatGlow = shop.boatLight->add<Light>();
    boatGlow.color = {1, 0.8f, 0.5f, 1};
    boatGlow.range = 8;
    for (Object* o : {shop.boatOnLight1, shop.boatOnLight2, shop.boatLight}) o->setActive(false);
}

// The bench in the wood: its volume, its look with the highlight, and the shop's sounds.
void bench(Shop& s) {
    s.workbench = &object("Workbench", map::workbench);
    game::shopManager& shop = s.workbench->add<game::shopManager>();
    s.manager = &shop;
    // The bench stands a step behind its own place, so the player sent there stands at it.
    boxVolume(*s.workbench, {3.4f, 2, 3.2f});
    solid(object("WorkbenchTop", {0, 0.5f, 0.7f}, s.workbench), {2.4f, 1, 0.6f});
    Object& look = object("WorkbenchSprite", {0, 0, 0.7f}, s.workbench);
    sprite(look, "shop_workbench", 0.26f, 3);
    sortedByFeet(look);
    look.add<Outline>().setEnabled(false); // lit up while the player stands at the bench
    shop.outline = &look;
    shop.maxSeeds = 5; // a handful of each kind until a bag is bought
    AudioSource& source = sound(*s.workbench, {.clip = "shop_open"});
    shop.source = &source;
    shop.buyUpgradeSound = "buy";
    shop.buyKeySound = "coin";
    shop.buyMotorSound = "buy";
    shop.openShopSound = "shop_open";
    shop.closeShopSound = "shop_close";
    shop.buySeedSound = "pickup"; // also the refusal, played low and slow
}

// Every article of the catalogue on the tray, in its row: upgrades, keys (each key's place goes to its seed once
// bought), then the motor, oil, lanterns and bag; each with its price label, coin sign and inspector.
void articles(game::shopManager& shop, Object& tray, const Details& d) {
    const char* level = "shop.level";
    const char* held = "shop.held";
    const char* bought = "shop.bought";
    Article upgrades[] = {
        {"buttonU1", "shop_upgrade_water", "buyUpgrade1", level, 0, "/10"},
        {"buttonU2", "shop_upgrade_well", "buyUpgrade2", level, 0, "/10"},
        {"buttonU3", "shop_upgrade_speed", "buyUpgrade3", level, 0, "/10"},
        {"buttonU4", "shop_upgrade_yield", "buyUpgrade4", level, 0, "/10"}};
    Article keys[] = {
        {"buttonK1", "items_key", "buyKey1", bought, 0, "/1"},
        {"buttonK2", "items_key", "buyKey2", bought, 0, "/1"},
        {"buttonK3", "items_key", "buyKey3", bought, 0, "/1"},
        {"buttonK4", "items_key", "buyKey4", bought, 0, "/1"}};
    Article seeds[] = {{"buttonS1", "items_seeds_2", "buySeed1", held, 0, "/5"},
                       {"buttonS2", "items_seeds_3", "buySeed2", held, 0, "/5"},
                       {"buttonS3", "items_seeds_4", "buySeed3", held, 0, "/5"},
                       {"buttonS4", "items_seeds_5", "buySeed4", held, 0, "/5"}};
    Article others[] = {
        {"buttonM", "items_engine_piece", "buyMotor", held, 0, "/2"},
        {"buttonOil", "items_oil", "buyOil", "shop.oil", 100, "/100"},
        {"buttonLanterns", "items_lantern_on", "buyLanterns", level, 0, "/3"},
        {"buttonBag", "items_seed_bag", "buyBag", level, 0, "/3"}};

    ArticleButton u[4], k[4], sd[4], o[4];
    for (int i = 0; i < 4; ++i) {
        u[i] = article(slot(tray, "SlotU" + std::to_string(i + 1), i, 0), upgrades[i], shop, d);
        Object& keySlot = slot(tray, "SlotK" + std::to_string(i + 1), i, 1);
        k[i] = article(keySlot, keys[i], shop, d);
        sd[i] = article(keySlot, seeds[i], shop, d); // a key's place goes to its seed once bought
        sd[i].button->object().setActive(false);
        o[i] = article(slot(tray, std::string("Slot") + others[i].object, i, 2), others[i], shop, d);
    }
    shop.buttonU1 = u[0].button, shop.buttonU2 = u[1].button, shop.buttonU3 = u[2].button, shop.buttonU4 = u[3].button;
    shop.textCostOfUpgrade1 = shop.priceU1 = u[0].price;
    shop.textCostOfUpgrade2 = shop.priceU2 = u[1].price;
    shop.textCostOfUpgrade3 = shop.priceU3 = u[2].price;
    shop.textCostOfUpgrade4 = shop.priceU4 = u[3].price;
    shop.coinIcon1 = u[0].coin, shop.coinIcon2 = u[1].coin, shop.coinIcon3 = u[2].coin, shop.coinIcon4 = u[3].coin;
    shop.buttonK1 = k[0].button, shop.buttonK2 = k[1].button, shop.buttonK3 = k[2].button, shop.buttonK4 = k[3].button;
    shop.textCostOfKey1 = k[0].price, shop.textCostOfKey2 = k[1].price;
    shop.textCostOfKey3 = k[2].price, shop.textCostOfKey4 = k[3].price;
    shop.buttonS1 = sd[0].button, shop.buttonS2 = sd[1].button, shop.buttonS3 = sd[2].button, shop.buttonS4 = sd[3].button;
    shop.textCostOfSeed1 = sd[0].price, shop.textCostOfSeed2 = sd[1].price;
    shop.textCostOfSeed3 = sd[2].price, shop.textCostOfSeed4 = sd[3].price;
    shop.uiButtonSeed1 = &sd[0].button->object(), shop.uiButtonSeed2 = &sd[1].button->object();
    shop.uiButtonSeed3 = &sd[2].button->object(), shop.uiButtonSeed4 = &sd[3].button->object();
    shop.buttonM = o[0].button, shop.textCostOfMotor = o[0].price;
    shop.buttonOil = o[1].button;
    o[1].price->text = std::to_string(shop.costOfOil); // the oil's price never changes
    shop.buttonLanterns = o[2].button, shop.textCostOfLanterns = shop.priceLanterns = o[2].price;
    shop.coinIcon6 = o[2].coin;
    shop.buttonBag = o[3].button, shop.textCostOfBag = shop.priceBag = o[3].price;
    shop.coinIcon5 = o[3].coin;
    shop.uiFirstButton = &u[0].button->object();
}

} // namespace

Shop shop(Object& player, Object& boat) {
    Shop s;
    bench(s);
    game::shopManager& shop = *s.manager;

    // The screen.
    Object& shopCanvas = canvas("ShopCanvas", 5);
    Object& screen = element("ShopPanel", shopCanvas, {0.5f, 0.5f}, screenShown, {1400, 900});
    image(screen, "ui_panel").type = ImageType::Sliced;
    shop.ShopUI = &screen;
    shop.shopUIanimator = &screenAnimator(screen);
    textLabel(element("ShopTitle", screen, {0.5f, 1}, {-250, -60}, {700, 80}), "shop.title", 56).color = {1, 0.88f, 0.6f, 1};
    Object& tray = element("Tray", screen, {0.5f, 0.5f}, trayRest, {860, 720});
    shop.bandejaPlay = &trayAnimator(tray);
    Details d = detailPanel(screen, *shop.bandejaPlay);

    articles(shop, tray, d);

    // Ten coins for a rewarded video, and the way out for a finger or a pointer.
    Button& video = button("VideoCoinButton", screen, {0.5f, 0.5f}, {445, -390}, "shop.video", shop, "AddCoin");
    video.object().get<RectTransform>()->sizeDelta = {440, 110};
    Button& close = button("ShopCloseButton", screen, {1, 1}, {-110, -70}, "shop.close", shop, "CloseShop");
    close.object().get<RectTransform>()->sizeDelta = {180, 100};
    screen.setActive(false);

    lanterns(s, player, boat);
    return s;
}

} // namespace lw::scene
