// The opening of a run: the player wakes in the dark cabin with the crow on the end of the bed, gets up, hears
// the crow's two lines, and the crow drops the seed pack and flies out of the door. Until then the player, the
// camera control, the pause and the HUD are off (the opening switches them on).
#include "menus/localText.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"
#include "story/tutorialTexts.h"
#include "story/wakeUpEvent.h"

#include <string>

namespace lw::scene {

using namespace game;

namespace {

constexpr Vec3 crowPerch{1.8f, 0.6f, 2.0f};     // the foot of the bed, beside where the player wakes
constexpr Vec3 talkView{0.9f, 0.4f, 0.2f}; // by the player and the crow, so both stand above the speech box
constexpr Vec3 crowOut{0, 3.2f, -9};            // out of the door and up over the walk
constexpr float crowSize = 0.2f;                // as the crows that bring the items
constexpr float seedsFall = 1.4f;               // how far the pack falls from the crow's beak to the floor

// The crow on the bed: sits blinking, opens and shuts its beak while "speaking", and once "drop" is set
// flies out of the door over the walk and away.
AnimatorController cabinCrow() {
    AnimatorState sit{"crowSit", AnimationClip{"crowSit", 1.6f, true}};
    sit.clip.sprites = {{0, "crow_idle_0"}, {1.4f, "crow_idle_1"}};
    AnimatorState speaking{"crowSpeaking", AnimationClip{"crowSpeaking", 0.3f, true}};
    speaking.clip.sprites = {{0, "crow_talk_0"}, {0.15f, "crow_talk_1"}};
    AnimatorState fly = moveBetween("crowFly", crowPerch, crowOut, 3);
    for (int i = 0; i < 24; ++i) fly.clip.sprites.push_back({float(i) / 8, "crow_fly_" + std::to_string(i % 4)});
    AnimatorController c;
    c.states = {std::move(sit), std::move(speaking), std::move(fly)};
    c.transitions = {onFlag("crowSit", "crowSpeaking", "speaking", true),
                     onFlag("crowSpeaking", "crowSit", "speaking", false),
                     onFlag(AnimatorTransition::anyState, "crowFly", "drop", true)};
    c.parameters = {{"speaking", ParameterType::Bool, 0}, {"drop", ParameterType::Bool, 0}};
    return c;
}

// The pack falls from the crow's beak to the floor; the skip plays it twelve times as fast.
AnimatorController seedsDrop() {
    AnimatorState drop{"seedsDrop", AnimationClip{"seedsDrop", 0.6f, false}};
    drop.clip.position.push_back({"", {{0, {0, seedsFall, 0}}, {0.6f, {0, 0.05f, 0}}}});
    AnimatorController c;
    c.states = {std::move(drop)};
    return c;
}

// A line of text on the opening's own canvas, over the black.
TextLabel& openingText(Object& canvasObject, std::string name, Vec2 position, std::string key, float size) {
    Object& o = element(std::move(name), canvasObject, {0.5f, 0.5f}, position, {1300, 200});
    TextLabel& l = textLabel(o, std::move(key), size);
    o.setActive(false);
    return l;
}

} // namespace

Opening opening(Speech& speech, Object& seedPackSprite) {
    Opening o;
    Object& holder = object("WakeUpEvent");
    o.event = &holder.add<wakeUpEvent>();
    wakeUpEvent& wake = *o.event;
    wake.source = &sound(holder, {.clip = "crow_in_bed"});

    // The crow at the foot of the bed.
    Object& crow = object("CabinCrow", crowPerch);
    sprite(crow, "crow_idle_0", crowSize, 6);
    wake.crowObj = &crow;
    wake.crowAnim = &crow.add<Animator>();
    wake.crowAnim->setController(cabinCrow());
    wake.crowFrameAnim = speech.crowFrameAnim;
    wake.newFollow = &object("CrowTalkView", talkView);

    // The dark, over the world and the HUD but under the crow's boxes, which come up as it lifts.
    Object& blackCanvas = canvas("OpeningBlackCanvas", 4);
    Object& black = panel("OpeningBlack", blackCanvas, {0, 0, 0, 1}, "");
    wake.blackScreenObj = &black;
    wake.blackScreen = black.get<Image>();
    wake.blackScreen->raycastTarget = false;
    black.setActive(false);

    // What is said and asked for in the dark, over the crow's boxes.
    Object& texts = canvas("OpeningTextCanvas", 6);
    wake.crowText[0] = &openingText(texts, "WakeUpLine", {0, 120}, "crow.wake", 52).object();
    // The get-up prompt is a button too: a tap or a click on it gets up, as "Interact" does.
    TextLabel& getUp = openingText(texts, "GetUpPrompt", {0, -120}, std::string(tutorialTexts[1]), 60);
    getUp.raycastTarget = true;
    Button& getUpButton = getUp.object().add<Button>();
    getUpButton.targetGraphic = &getUp;
    getUpButton.bindClick(wake, "Fbtn");
    getUp.object().get<RectTransform>()->sizeDelta = {520, 170};
    wake.crowText[1] = &getUp.object();
    wake.skipTutoText = &element("SkipOpeningHint", texts, {0.5f, 1}, {0, -90}, {900, 90});
    // A tap or a click on the hint skips too.
    TextLabel& skipLabel = textLabel(*wake.skipTutoText, "opening.skip", 40);
    skipLabel.raycastTarget = true;
    Button& skipButton = wake.skipTutoText->add<Button>();
    skipButton.targetGraphic = &skipLabel;
    skipButton.bindClick(wake, "SkipTutorial");
    wake.skipTutoText->setActive(false);

    // The crow's two lines in its speech box, and the advance prompt in the box's corner.
    wake.imgBox = speech.imgBox;
    wake.textBox = speech.textBox;
    wake.crowText[2] = &speechLine(speech, "CrowLine1", "crow.awake").object();
    // Written for the control scheme by the scheme setting, as slot 2 of the tutorial's texts.
    o.seedsText = &speechLine(speech, "CrowLine2", std::string(tutorialTexts[2]));
    wake.crowText[3] = &o.seedsText->object();
    // A click or a tap on the box, its corner prompt too, goes on as "Interact" does; it takes no selection,
    // so Return and gamepad A keep their game meanings.
    Button& box = speech.textBox->add<Button>();
    box.targetGraphic = speech.textBox->get<Image>();
    box.targetGraphic->raycastTarget = true;
    box.navigation = Navigation::None;
    box.colors.highlighted = box.colors.pressed = box.colors.normal;
    box.bindClick(wake, "NextLine");
    wake.pressFbutton = &element("AdvancePrompt", *speech.textBox, {1, 0}, {-60, 50}, {100, 90});
    textLabel(*wake.pressFbutton, "tutorial.prompt", 52);
    wake.pressFbutton->setActive(false);

    // The pack falls from the crow's beak when it is dropped.
    wake.firstSeedsAnim = &seedPackSprite.add<Animator>();
    wake.firstSeedsAnim->setController(seedsDrop());
    // The tutorial's movement hint, shown when play begins, is made after the player (movementHint()).
    return o;
}

} // namespace lw::scene
