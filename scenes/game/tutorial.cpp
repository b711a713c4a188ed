// The crow's tutorial: the crow outside the cabin with the stick in its beak, its five lines in the speech
// box, the movement hint and the note in the cabin.
#include "menus/localText.h"
#include "scenes/build.h"
#include "scenes/game/map.h"
#include "scenes/game/parts.h"
#include "story/moveTutorial.h"
#include "story/takeNote.h"
#include "story/tutorialTexts.h"
#include "story/tutorialEvent.h"
#include "story/wakeUpEvent.h"
#include "trade/takeStick.h"

#include <string>

namespace lw::scene {

namespace {

constexpr float crowSize = 0.2f, stickSize = 0.2f;
constexpr Vec3 beak{-0.32f, 0.24f, -0.01f}; // from the crow's feet, as the crow faces left

// Line 3, on selling and the shop, is the scene's own; the other lines, the movement hint and the note's prompt
// are slots of the tutorial's table, whose keys the control-scheme setting gives their labels again.
std::string slot(std::size_t k) { return std::string(game::tutorialTexts[k]); }

// The crow: blinking while it waits, opening and shutting its beak while it speaks, and its flight off,
// up over the cabin's roof towards the lake, fading out among the trees.
AnimatorController crowAnimator() {
    AnimatorState idle{"crowIdle", AnimationClip{"crowIdle", 1.6f, true}};
    idle.clip.sprites = {{0, "crow_idle_0"}, {1.4f, "crow_idle_1"}};
    AnimatorState speaking{"crowSpeaking", AnimationClip{"crowSpeaking", 0.3f, true}};
    speaking.clip.sprites = {{0, "crow_talk_0"}, {0.15f, "crow_talk_1"}};
    AnimatorState flying{"crowFlyOff", AnimationClip{"crowFlyOff", 4, false}};
    for (int i = 0; i < 32; ++i) flying.clip.sprites.push_back({float(i) / 8, "crow_fly_" + std::to_string(i % 4)});
    flying.clip.position.push_back({"", {{0, {}}, {1, {-2.5f, 2.5f, 2}}, {4, {-14, 11, 12}}}});
    flying.clip.alpha = {{3, 1}, {4, 0}};
    AnimatorController c = flagPoses("speaking", std::move(idle), std::move(speaking));
    c.states.push_back(std::move(flying));
    c.transitions.push_back({AnimatorTransition::anyState, "crowFlyOff", {AnimatorCondition::flag("destroy", true)}});
    return c;
}

// The stick in the beak: let go as the crow takes off, it drops to the ground, where the stick to pick up
// takes its place.
AnimatorController heldStick() {
    Vec3 rest = map::crowStick - map::crow; // where the stick left lying waits
    AnimatorState drop = moveBetween("stickDrop", beak, {rest.x, 0.02f, rest.z}, 0.35f);
    drop.clip.length = 1.6f;
    drop.clip.alpha = {{1.5f, 1}, {1.55f, 0}};
    return flagPoses("destroy", placeAt("stickHeld", beak), std::move(drop));
}

// The note on screen grows in when it is shown and shrinks away when it is put away.
AnimatorController noteAnimator() {
    AnimatorState exit = scaleBetween("noteUIExit", 1, 0.6f, 0.3f);
    exit.clip.activation.push_back({0.3f, "", false});
    AnimatorController c;
    c.states = {scaleBetween("noteUIEnter", 0.6f, 1, 0.3f), std::move(exit)};
    return c;
}

game::takeStick& crowStick() {
    Object& stick = object("CrowStick", map::crowStick);
    boxVolume(stick, {1.6f, 2, 1.6f});
    sound(stick, {.clip = "pickup"});
    auto& take = stick.add<game::takeStick>();
    take.stickItem = &object("CrowStickSprite", {0, 0.05f, 0}, &stick);
    sprite(*take.stickItem, "items_stick", stickSize, 3);
    take.outlineStick = &outlined("CrowStickOutline", *take.stickItem, "items_stick", {1, 0.9f, 0.55f, 1});
    stick.setActive(false);
    return take;
}

// The crow outside with its volume, the view of the meeting and the stick it leaves.
game::tutorialEvent& lessons(Object& tutorial, Object& crow, Speech& speech) {
    sphereVolume(tutorial, 1.5f);
    sound(tutorial, {.clip = "crow_leave"});
    auto& t = tutorial.add<game::tutorialEvent>();
    t.setEnabled(false); // the run start switches it on
    t.imgBox = speech.imgBox;
    t.textBox = speech.textBox;
    t.crowFrameAnim = speech.crowFrameAnim;
    t.crowObj = &crow;
    Object& body = object("CrowBody", {}, &crow);
    sprite(body, "crow_idle_0", crowSize, 6);
    t.crowAnim = &body.add<Animator>();
    t.crowAnim->setController(crowAnimator());
    Object& held = object("CrowHeldStick", beak, &crow);
    sprite(held, "items_stick", stickSize, 7);
    t.stickAnim = &held.add<Animator>();
    t.stickAnim->setController(heldStick());
    t.crowCol = &object("CrowBlock", {0, 0.5f, 0}, &crow);
    solid(*t.crowCol, {0.6f, 1, 0.6f});
    t.newFollow = &object("CrowMeetingView", map::crowMeeting);
    t.newParent = &object("CrowFlightPath", map::crow);
    t.getableStick = &crowStick().object();
    return t;
}

// The note by the door inside, and the note on screen over everything but the pause; its prompt's label.
TextLabel& note() {
    Object& holder = object("Note", map::note);
    boxVolume(holder, {1.4f, 2, 1.4f});
    auto& n = holder.add<game::takeNote>();
    n.source = &sound(holder, {});
    n.note = &object("NoteSprite", {0, 0.05f, 0}, &holder);
    sprite(*n.note, "tutorial_note", 0.15f, 2);
    n.outline = &outlined("NoteOutline", *n.note, "tutorial_note", {1, 0.9f, 0.55f, 1});

    Object& canvasObject = canvas("NoteCanvas", 6);
    n.noteUI = &element("NoteUI", canvasObject, {0.5f, 0.5f}, {0, 40}, {1040, 680});
    Image& paper = image(*n.noteUI, "tutorial_paper");
    paper.type = ImageType::Sliced;
    paper.raycastTarget = false;
    TextLabel& words = textLabel(element("NoteText", *n.noteUI, {0.5f, 0.5f}, {0, 30}, {920, 560}), "note.text", 44,
                             TextAlign::TopLeft);
    words.color = {0.24f, 0.17f, 0.1f, 1};
    // The prompt is a button a touch's height: a tap or a click on it puts the note away as "Interact" does.
    n.fButton = &element("NotePrompt", *n.noteUI, {1, 0}, {-120, 95}, {170, 150});
    auto& away = n.fButton->add<Button>();
    away.targetGraphic = &image(*n.fButton, "ui_button_normal");
    away.navigation = Navigation::None;
    away.bindClick(n, "putAway");
    TextLabel& prompt = textLabel(element("Caption", *n.fButton, {0.5f, 0.5f}, {}, {160, 140}), slot(8), 64);
    n.fButton->setActive(false);
    n.noteAnim = &n.noteUI->add<Animator>();
    n.noteAnim->setController(noteAnimator());
    n.noteUI->setActive(false);
    return prompt;
}

} // namespace

Story story(Speech& speech, Object& crow) {
    Story s;
    s.tutorial = &object("TutorialEvent", map::crow);
    s.lessons = &lessons(*s.tutorial, crow, speech);
    s.crowStick = s.lessons->getableStick->get<game::takeStick>();
    s.textoOpcion4 = &speechLine(speech, "TutorialLine0", slot(4));
    s.textoOpcion5 = &speechLine(speech, "TutorialLine1", slot(5));
    s.textoOpcion6 = &speechLine(speech, "TutorialLine2", slot(6));
    TextLabel& shop = speechLine(speech, "TutorialLine3", "crow.shop");
    s.textoOpcion7 = &speechLine(speech, "TutorialLine4", slot(7));
    TextLabel* lines[] = {s.textoOpcion4, s.textoOpcion5, s.textoOpcion6, &shop, s.textoOpcion7};
    for (std::size_t i = 0; i < s.lessons->tutoText.size(); ++i) s.lessons->tutoText[i] = &lines[i]->object();

    s.textoOpcion8 = &note();
    return s;
}

void movementHint(Opening& opening, Story& story, Speech& speech) {
    // The hint comes 8 s into play (the opening shows it when play begins), long enough that anyone who means to walk has walked, and the crow
    // speaks it for 3 s, about as long as its letters take to appear.
    Object& moveTuto = object("MoveTutorial");
    auto& hint = moveTuto.add<game::moveTutorial>();
    hint.timeToActive = 8;
    hint.stopSpeakingTime = 3;
    story.textoOpcion3 = &speechLine(speech, "MoveTutoText", slot(3));
    hint.textTuto = &story.textoOpcion3->object();
    hint.textBox = speech.textBox;
    hint.crowImg = speech.imgBox;
    hint.crowFrameAnim = speech.crowFrameAnim;
    hint.crowAnim = story.lessons->crowAnim;
    story.moveHint = &hint;
    moveTuto.setActive(false);
    opening.moveHint = opening.event->moveTuto = &moveTuto;
}

} // namespace lw::scene
