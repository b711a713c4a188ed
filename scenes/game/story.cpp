// The boxes the crow speaks in: its portrait, whose crow blips as it speaks, and the speech box, where every
// line is typed out as it is shown.
#include "menus/localText.h"
#include "scenes/build.h"
#include "scenes/game/parts.h"
#include "story/crowSpeakVoice.h"
#include "story/textDisplay.h"

namespace lw::scene {

namespace {

// The portrait's crow: sits blinking until "speaking", then opens and shuts its beak, with a blip of its
// voice each time the beak opens.
AnimatorController portraitCrow() {
    AnimatorState idle{"portraitIdle", AnimationClip{"portraitIdle", 1.6f, true}};
    idle.clip.sprites = {{0, "crow_idle_0"}, {1.4f, "crow_idle_1"}};
    AnimatorState speaking{"portraitSpeaking", AnimationClip{"portraitSpeaking", 0.3f, true}};
    speaking.clip.sprites = {{0, "crow_talk_0"}, {0.15f, "crow_talk_1"}};
    speaking.clip.events = {{0, "speakSound"}};
    return flagPoses("speaking", std::move(idle), std::move(speaking));
}

} // namespace

// At the foot of the screen, 230 units up, on every screen from 4:3 (1440 canvas units wide) to 19.5:9. The box
// holds four lines, two of them with a control's icon: as high as it can be on a 4:3 screen with the joystick
// standing aside above the portrait.
Speech speech() {
    Speech s;
    Object& canvasObject = canvas("SpeechCanvas", 5);
    s.imgBox = &element("CrowPortrait", canvasObject, {0.5f, 0}, {-560, 330}, {200, 200});
    Image& portrait = image(*s.imgBox, "ui_panel", {1, 1, 1, 1});
    portrait.raycastTarget = false;
    portrait.clearOfControls = true;
    Object& crow = element("PortraitCrow", *s.imgBox, {0.5f, 0.5f}, {0, 0}, {170, 170});
    image(crow, "crow_idle_0").raycastTarget = false;
    s.crowFrameAnim = &crow.add<Animator>();
    s.crowFrameAnim->setController(portraitCrow());
    sound(crow, {});
    crow.add<game::crowSpeakVoice>().voice = "crow_speak";
    s.imgBox->setActive(false);

    s.textBox = &element("SpeechBox", canvasObject, {0.5f, 0}, {110, 335}, {1080, 210});
    Image& box = image(*s.textBox, "ui_panel", {1, 1, 1, 1});
    box.raycastTarget = false;
    box.clearOfControls = true; // the lines are read while the player still walks
    s.lines = &element("Lines", *s.textBox, {0.5f, 0.5f}, {0, 0}, {1020, 200});
    s.textBox->setActive(false);
    return s;
}

TextLabel& speechLine(Speech& speech, std::string name, std::string key) {
    Object& line = object(std::move(name), {}, speech.lines);
    line.add<RectTransform>().stretch();
    TextLabel& l = textLabel(line, std::move(key), 35, TextAlign::Left); // its text is written before it is typed
    line.add<game::textDisplay>().text = &l;
    line.setActive(false);
    return l;
}

} // namespace lw::scene
