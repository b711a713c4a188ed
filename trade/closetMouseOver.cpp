#include "trade/closetMouseOver.h"

#include "core/moneyCount.h"
#include "platform/adverts.h"
#include "platform/render.h"
#include "platform/settings.h"

namespace lw::game {

namespace {
void show(Object* o, bool shown) { o->setActive(shown); }
void put(Object* part, const std::string& sprite) { part->get<SpriteRenderer>()->sprite = sprite; }
void put(Image* preview, const std::string& sprite) { preview->sprite = sprite; }
} // namespace

void closetMouseOver::awake() {
    // The clothes a run starts in are always there, even after the stored settings were cleared.
    for (const char* worn : {"unlocked1", "unlocked6", "unlocked11"}) settings::setInt(worn, 1);
    buyed = settings::getInt(key(), 0);
    if (buyed == 1) show(price, false);
    source = object().get<AudioSource>();
}

std::string closetMouseOver::key() const { return "unlocked" + std::to_string(clothID); }

void closetMouseOver::BuySkin() {
    if (buyed == 0) {
        if (moneyCount->numIrisCoin <= 0) {
            // The video button now unlocks this skin, and only this one, once.
            addbtn->removeAllOnClick();
            addbtn->onClick([this] { AddSkin(); });
            show(NoMoney, true);
            ui::select(&addbtn->object()); // for the keys and the gamepad: the video is one press away
            playOnce(cantBuy, 0.2f, 0.5f);
            return;
        }
        moneyCount->numIrisCoin -= 1;
        unlock();
        return; // put on by the next press
    }
    wear();
}

void closetMouseOver::AddSkin() {
    if (AdvertService::rewardedVideoShowing()) return; // the video under way brings this skin's reward
    AdvertService::showRewardedVideo([this] {
        show(NoMoney, false);
        unlock();
        addbtn->removeAllOnClick();
        ui::select(&object()); // back on the skin, to put it on with the next press
    });
}

void closetMouseOver::unlock() {
    buyed = 1;
    settings::setInt(key(), 1);
    settings::save(); // at once: an unlock paid for must outlive the app being killed a moment later
    playOnce(buy, 1, 0.22f);
    show(price, false);
}

void closetMouseOver::wear() {
    if (top) {
        put(playerTop, newSprite);
        marks();
        put(topImg, newSprite);
    }
    if (body) {
        put(playerBody, newSprite);
        marks();
        put(bodyImg, newSprite);
    }
    if (pants) {
        put(playerPant1, newSpritePant1);
        put(playerPant2, newSpritePant2);
        put(playerLeg1, newSpriteLeg1);
        put(playerLeg2, newSpriteLeg2);
        marks();
        put(pant1Img, newSpritePant1);
        put(pant2Img, newSpritePant2);
        put(leg1Img, newSpriteLeg1);
        put(leg2Img, newSpriteLeg2);
    }
}

void closetMouseOver::marks() {
    show(check, true);
    for (Object* other : {otherCheck1, otherCheck2, otherCheck3, otherCheck4}) show(other, false);
    playOnce(equip, 1, 1);
}

void closetMouseOver::playOnce(const std::string& clip, float pitch, float volume) {
    if (!source) return; // a press before the wardrobe was first shown is silent
    source->pitch = pitch;
    source->playOneShot(clip, volume);
}

void closetMouseOver::describe(Describe& d) {
    d.field("clothID", clothID);
    d.field("buyed", buyed);
    d.field("top", top);
    d.field("body", body);
    d.field("pants", pants);
    d.field("newSprite", newSprite);
    d.field("newSpritePant1", newSpritePant1);
    d.field("newSpritePant2", newSpritePant2);
    d.field("newSpriteLeg1", newSpriteLeg1);
    d.field("newSpriteLeg2", newSpriteLeg2);
    d.ref("playerTop", playerTop);
    d.ref("playerBody", playerBody);
    d.ref("playerPant1", playerPant1);
    d.ref("playerPant2", playerPant2);
    d.ref("playerLeg1", playerLeg1);
    d.ref("playerLeg2", playerLeg2);
    d.ref("topImg", topImg);
    d.ref("bodyImg", bodyImg);
    d.ref("pant1Img", pant1Img);
    d.ref("pant2Img", pant2Img);
    d.ref("leg1Img", leg1Img);
    d.ref("leg2Img", leg2Img);
    d.ref("price", price);
    d.ref("check", check);
    d.ref("otherCheck1", otherCheck1);
    d.ref("otherCheck2", otherCheck2);
    d.ref("otherCheck3", otherCheck3);
    d.ref("otherCheck4", otherCheck4);
    d.ref("NoMoney", NoMoney);
    d.ref("addbtn", addbtn);
    d.ref("moneyCount", moneyCount);
    d.field("buy", buy);
    d.field("equip", equip);
    d.field("cantBuy", cantBuy);
    d.operation("BuySkin", [this] { BuySkin(); });
}

} // namespace lw::game
