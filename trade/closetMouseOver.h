#pragma once
// A skin button of the wardrobe screen: a locked skin is unlocked for one iris coin, or by a rewarded video
// when the player has none; a second press on an unlocked skin puts it on. Unlocks are kept in the stored
// settings ("unlocked" + the skin's number) and last across runs; which skin is worn lasts for the run.
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <string>

namespace lw::game {

class moneyCount;

class closetMouseOver : public Component {
public:
    int clothID = 0;                  // the skin's number, 1..15
    int buyed = 0;                    // 1 when the skin is unlocked
    bool top = false;                 // the skin's categories; each that is set is put on
    bool body = false;
    bool pants = false;
    std::string newSprite;            // the top or body picture
    std::string newSpritePant1;       // the trousers: two pieces and two legs
    std::string newSpritePant2;
    std::string newSpriteLeg1;
    std::string newSpriteLeg2;
    Object* playerTop = nullptr;      // the character's part objects
    Object* playerBody = nullptr;
    Object* playerPant1 = nullptr;
    Object* playerPant2 = nullptr;
    Object* playerLeg1 = nullptr;
    Object* playerLeg2 = nullptr;
    Image* topImg = nullptr;          // the preview of the character on the screen
    Image* bodyImg = nullptr;
    Image* pant1Img = nullptr;
    Image* pant2Img = nullptr;
    Image* leg1Img = nullptr;
    Image* leg2Img = nullptr;
    Object* price = nullptr;          // the price tag, hidden once unlocked
    Object* check = nullptr;          // this skin's mark that it is worn
    Object* otherCheck1 = nullptr;    // the marks of the other four skins of the category
    Object* otherCheck2 = nullptr;
    Object* otherCheck3 = nullptr;
    Object* otherCheck4 = nullptr;
    Object* NoMoney = nullptr;        // the panel shown without an iris coin
    Button* addbtn = nullptr;         // its button that starts the rewarded video
    game::moneyCount* moneyCount = nullptr; // numIrisCoin pays for unlocks
    std::string buy;                  // unlock, put on and refusal sounds
    std::string equip;
    std::string cantBuy;

    // Ready when the screen is first shown: a press may come in that very frame, before a start() would.
    void awake() override;
    void describe(Describe& d) override;

    // The button's click: unlocks a locked skin (or offers the video), puts an unlocked one on.
    void BuySkin();
    // The video button's action: one rewarded video that unlocks this skin.
    void AddSkin();

private:
    void unlock();
    void wear();
    void marks();
    void playOnce(const std::string& clip, float pitch, float volume);
    std::string key() const;

    AudioSource* source = nullptr; // the button's own sound source
};

} // namespace lw::game
