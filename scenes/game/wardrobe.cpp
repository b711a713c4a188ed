// The wardrobe in the cabin: the cupboard with its doors, volume, highlight and sounds, and its screen: three
// rows of five skins (hats, jackets, trousers) with their price tags and worn marks, a preview of the
// character in what it wears, the panel that offers a video when there is no iris coin, and a close button.
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"
#include "trade/closet.h"
#include "trade/closetMouseOver.h"
#include "trade/sleeves.h"

#include <array>
#include <string>

namespace lw::scene {

using namespace game;

namespace {

constexpr float cupboardSize = 0.3f; // a 44 px cupboard stands 2.2 m, a head over the player

// The doors: shut, or swung open on flag "isOpen" (the cupboard's own animator).
AnimatorController doors() {
    AnimatorState shut = pose("wardrobeShut"), open = pose("wardrobeOpen");
    shut.clip.activation = {{0, "DoorShut", true}, {0, "DoorOpen", false}};
    open.clip.activation = {{0, "DoorShut", false}, {0, "DoorOpen", true}};
    return flagPoses("isOpen", std::move(shut), std::move(open));
}

// The screen grows in from a little smaller as it opens and shrinks away as it closes.
AnimatorController screenMoves() {
    AnimatorController c;
    c.states = {scaleBetween("openShop", 0.9f, 1, 0.2f), scaleBetween("closeShop", 1, 0.9f, 0.25f)};
    return c;
}

// ---- the skins

enum class Category { Top, Body, Pants };

struct Row {
    Category category;
    const char* caption;
    int firstID; // skins firstID .. firstID + 4
};
constexpr Row rows[] = {{Category::Top, "wardrobe.hats", 1}, {Category::Body, "wardrobe.coats", 6}, {Category::Pants, "wardrobe.trousers", 11}};

std::string skinSprite(const char* piece, int id) { return "skins_" + std::string(piece) + "_" + std::to_string(id); }

// ---- the preview: the character at rest, an art pixel nine units of the screen, drawn far side first

constexpr float previewPixel = 9;

// A piece of the preview: a frame of w x h art pixels whose pivot (px, py) stands at the art pixel (x, y) of
// the 32 x 48 figure.
Image& previewPiece(Object& preview, std::string name, std::string sprite, Vec2 size, Vec2 pivot, Vec2 at) {
    Vec2 centre{at.x - pivot.x + size.x / 2, at.y - pivot.y + size.y / 2};
    Vec2 offset{(centre.x - 16) * previewPixel, (24 - centre.y) * previewPixel};
    Object& o = element(std::move(name), preview, {0.5f, 0.5f}, offset, {size.x * previewPixel, size.y * previewPixel});
    Image& i = image(o, std::move(sprite));
    i.raycastTarget = false;
    return i;
}

struct Preview {
    Image *top, *body, *pant1, *pant2, *leg1, *leg2;
};

Preview preview(Object& screen) {
    Object& frame = element("WardrobePreview", screen, {0.5f, 0.5f}, {-480, -20}, {360, 600});
    image(frame, "ui_panel", {0.45f, 0.42f, 0.4f, 0.9f}).type = ImageType::Sliced;
    Object& figure = element("Figure", frame, {0.5f, 0.5f}, {0, 20}, {32 * previewPixel, 48 * previewPixel});
    Preview p{};
    std::string jacket = skinSprite("body", 6);
    Image& farArm = previewPiece(figure, "PreviewArm2", jacket + "_arm_far", {5, 12}, {2, 1}, {19, 18});
    previewPiece(figure, "PreviewBoot2", "player_rig_boot_far", {8, 5}, {4, 1}, {18, 44});
    p.leg2 = &previewPiece(figure, "PreviewLeg2", skinSprite("leg2", 11), {6, 9}, {3, 1}, {18, 37});
    p.pant2 = &previewPiece(figure, "PreviewPant2", skinSprite("pant2", 11), {6, 10}, {3, 2}, {18, 30});
    previewPiece(figure, "PreviewBoot1", "player_rig_boot_near", {8, 5}, {5, 1}, {14, 44});
    p.leg1 = &previewPiece(figure, "PreviewLeg1", skinSprite("leg1", 11), {6, 9}, {3, 1}, {14, 37});
    p.pant1 = &previewPiece(figure, "PreviewPant1", skinSprite("pant1", 11), {6, 10}, {3, 2}, {14, 30});
    p.body = &previewPiece(figure, "PreviewBody", jacket, {12, 14}, {6, 1}, {16, 16});
    previewPiece(figure, "PreviewHead", "player_rig_head", {12, 12}, {6, 10}, {16, 15});
    p.top = &previewPiece(figure, "PreviewTop", skinSprite("top", 1), {18, 16}, {9, 8}, {16, 9});
    Image& nearArm = previewPiece(figure, "PreviewArm1", jacket + "_arm_near", {5, 12}, {2, 1}, {16, 18});
    auto& cuffs = p.body->object().add<sleeves>();
    cuffs.jacket = &p.body->object();
    cuffs.nearArm = &nearArm.object();
    cuffs.farArm = &farArm.object();
    textLabel(element("Caption", frame, {0.5f, 0}, {0, 50}, {320, 60}), "wardrobe.preview", 32).color = {0.85f, 0.82f, 0.75f, 1};
    return p;
}

// ---- the grid

constexpr float buttonSize = 150, columnStep = 168, rowStep = 190;
constexpr float firstColumn = -110, firstRow = 200;

// The picture on a skin's button: the hat or the jacket, or the two trouser legs side by side.
void skinPicture(Object& button, const Row& row, int id) {
    auto picture = [&](const char* name, std::string sprite, Vec2 at, Vec2 pixels, float scale) {
        Object& o = element(name, button, {0.5f, 0.5f}, at, {pixels.x * scale, pixels.y * scale});
        image(o, std::move(sprite)).raycastTarget = false;
    };
    switch (row.category) {
    case Category::Top: picture("Picture", skinSprite("top", id), {0, 4}, {18, 16}, 6); break;
    case Category::Body: picture("Picture", skinSprite("body", id), {0, 4}, {12, 14}, 7); break;
    case Category::Pants:
        for (int leg : {1, 2}) {
            float x = leg == 1 ? -18.0f : 18.0f;
            picture(leg == 1 ? "Pant1" : "Pant2", skinSprite(leg == 1 ? "pant1" : "pant2", id), {x, 24}, {6, 10}, 6);
            picture(leg == 1 ? "Leg1" : "Leg2", skinSprite(leg == 1 ? "leg1" : "leg2", id), {x, -26}, {6, 9}, 6);
        }
        break;
    }
}

struct SkinButton {
    closetMouseOver* skin;
    Object* check;
};

SkinButton skinButton(Object& screen, const Row& row, int column, int rowIndex, const Preview& p) {
    int id = row.firstID + column;
    Object& o = element("Skin" + std::to_string(id), screen, {0.5f, 0.5f},
                        {firstColumn + float(column) * columnStep, firstRow - float(rowIndex) * rowStep},
                        {buttonSize, buttonSize});
    auto& b = o.add<Button>();
    Image& back = image(o, "ui_button_normal", {0.9f, 0.85f, 0.8f, 1}); // a framed slot, bright when selected
    back.type = ImageType::Sliced;
    b.targetGraphic = &back;
    b.colors.selected = {1.15f, 1.1f, 1, 1};
    skinPicture(o, row, id);

    // The price tag: one iris coin, in the corner, until the skin is unlocked.
    Object& price = element("Price", o, {1, 0}, {-30, 30}, {52, 52});
    image(price, "ui_panel", {0.2f, 0.16f, 0.24f, 0.95f}).raycastTarget = false;
    image(element("Coin", price, {0.5f, 0.5f}, {}, {44, 44}), "items_iris_coin").raycastTarget = false;
    // The mark of the skin worn, in the other corner.
    Object& check = element("Check", o, {1, 1}, {-28, -28}, {48, 48});
    image(check, "ui_check", {0.55f, 0.95f, 0.5f, 1}).raycastTarget = false;
    check.setActive(id == row.firstID); // a run starts in the first of each row

    auto& skin = o.add<closetMouseOver>();
    b.bindClick(skin, "BuySkin");
    skin.clothID = id;
    skin.top = row.category == Category::Top;
    skin.body = row.category == Category::Body;
    skin.pants = row.category == Category::Pants;
    if (row.category == Category::Pants) {
        skin.newSpritePant1 = skinSprite("pant1", id);
        skin.newSpritePant2 = skinSprite("pant2", id);
        skin.newSpriteLeg1 = skinSprite("leg1", id);
        skin.newSpriteLeg2 = skinSprite("leg2", id);
    } else {
        skin.newSprite = skinSprite(row.category == Category::Top ? "top" : "body", id);
    }
    skin.topImg = p.top;
    skin.bodyImg = p.body;
    skin.pant1Img = p.pant1;
    skin.pant2Img = p.pant2;
    skin.leg1Img = p.leg1;
    skin.leg2Img = p.leg2;
    skin.price = &price;
    skin.check = &check;
    skin.buy = "skin_buy";
    skin.equip = "skin_equip";
    skin.cantBuy = "skin_cant";
    sound(o, {}); // the button's own voice
    return {&skin, &check};
}

// Shown over the grid when there is no iris coin: a video unlocks the skin, or "later" puts it away.
Object& noMoneyPanel(Object& screen, Button*& video, Button*& later) {
    Object& panel = element("NoMoney", screen, {0.5f, 0.5f}, {230, 10}, {760, 420});
    image(panel, "ui_panel", {0.95f, 0.92f, 0.9f, 1}).type = ImageType::Sliced;
    textLabel(element("Text", panel, {0.5f, 1}, {0, -110}, {700, 140}), "wardrobe.noCoins", 38);
    Object& add = element("VideoButton", panel, {0.5f, 0}, {-150, 90}, {320, 110});
    video = &add.add<Button>();
    video->targetGraphic = &image(add, "ui_button_normal");
    textLabel(element("Caption", add, {0.5f, 0.5f}, {}, {300, 90}), "wardrobe.video", 38);
    Object& no = element("LaterButton", panel, {0.5f, 0}, {190, 90}, {240, 110});
    later = &no.add<Button>();
    later->targetGraphic = &image(no, "ui_button_normal");
    textLabel(element("Caption", no, {0.5f, 0.5f}, {}, {220, 90}), "wardrobe.later", 38);
    panel.setActive(false);
    return panel;
}

} // namespace

Wardrobe wardrobe(Cabin& cabin) {
    Wardrobe w;
    // The cupboard against the east wall inside the cabin.
    w.wardrobe = &object("Wardrobe", map::wardrobe, cabin.building);
    Object& cupboard = *w.wardrobe;
    w.closet = &cupboard.add<closet>(); // changes the clothes
    closet& c = *w.closet;
    boxVolume(cupboard, {2.4f, 2, 2.4f});
    solid(object("WardrobeBody", {0, 1.1f, 0.4f}, &cupboard), {1.6f, 2.2f, 0.6f});
    Object& look = object("WardrobeSprite", {0, 0, 0.4f}, &cupboard);
    sprite(look, "wardrobe_body", cupboardSize, 3);
    c.outline = &outlined("WardrobeOutline", look, "wardrobe_body", {1, 0.85f, 0.45f, 1});
    sprite(object("DoorShut", {0, 0, 0.38f}, &cupboard), "wardrobe_door_shut", cupboardSize, 4);
    Object& open = object("DoorOpen", {0, 0, 0.38f}, &cupboard);
    sprite(open, "wardrobe_door_open", cupboardSize, 4);
    open.setActive(false);
    cupboard.add<Animator>().setController(doors());
    sound(cupboard, {});
    c.open = "wardrobe_open";
    c.close = "wardrobe_close";

    // The screen.
    c.closetUI = &canvas("WardrobePanel", 5);
    Object& screen = element("WardrobeScreen", *c.closetUI, {0.5f, 0.5f}, {0, -20}, {1400, 900});
    image(screen, "ui_panel").type = ImageType::Sliced;
    auto& screenAnim = screen.add<Animator>();
    screenAnim.setController(screenMoves());
    c.closetUIAnim = &screenAnim;
    textLabel(element("Title", screen, {0.5f, 1}, {-480, -70}, {360, 80}), "wardrobe.title", 56).color = {1, 0.88f, 0.6f, 1};
    textLabel(element("Hint", screen, {0.5f, 0}, {230, 50}, {860, 50}), "wardrobe.hint", 30).color =
        {0.85f, 0.82f, 0.75f, 1};
    Preview p = preview(screen);

    // The rows with their captions, then the panel over them (drawn on top, as it comes later).
    std::array<std::array<Object*, 5>, 3> checks{};
    for (std::size_t r = 0; r < 3; ++r) {
        const Row& row = rows[r];
        Object& caption = element("Row" + std::to_string(r + 1), screen, {0.5f, 0.5f},
                                  {firstColumn - 135, firstRow - float(r) * rowStep}, {110, 70});
        textLabel(caption, row.caption, 36).color = {0.95f, 0.85f, 0.6f, 1};
        for (int col = 0; col < 5; ++col) {
            SkinButton made = skinButton(screen, row, col, int(r), p);
            w.skins[r * 5 + std::size_t(col)] = made.skin;
            checks[r][std::size_t(col)] = made.check;
        }
    }
    Button *video = nullptr, *later = nullptr;
    Object& noMoney = noMoneyPanel(screen, video, later);
    noMoney.add<ClosedWithParent>();
    c.noMoney = &noMoney;
    // Each skin's mark and the other four of its row; the panel without coins.
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t col = 0; col < 5; ++col) {
            closetMouseOver& skin = *w.skins[r * 5 + col];
            Object** others[] = {&skin.otherCheck1, &skin.otherCheck2, &skin.otherCheck3, &skin.otherCheck4};
            std::size_t n = 0;
            for (std::size_t other = 0; other < 5; ++other)
                if (other != col) *others[n++] = checks[r][other];
            skin.NoMoney = &noMoney;
            skin.addbtn = video;
        }
    Button& close = button("WardrobeClose", screen, {1, 1}, {-110, -70}, "wardrobe.close", c, "CloseCloset");
    close.object().get<RectTransform>()->sizeDelta = {180, 100};
    Object& closeCaption = *close.object().findChild("Caption");
    closeCaption.get<RectTransform>()->sizeDelta = {160, 80};
    closeCaption.get<TextLabel>()->fontSize = 38;
    // "Later" puts the panel away and gives the selection back to the grid.
    Object* firstSkin = &w.skins[0]->object();
    later->onClick([&noMoney, firstSkin] {
        noMoney.setActive(false);
        ui::select(firstSkin);
    });
    c.uiFirstButton = firstSkin;
    c.closetUI->setActive(false);
    return w;
}

} // namespace lw::scene
