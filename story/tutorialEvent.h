#pragma once
// The crow outside the cabin teaches for the first minutes of a run: five lines on timers of game time from
// the moment the run start switches it on, the first brought forward when the player walks up to it; after
// the last line it flies off and leaves a stick behind.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/routine.h"

#include <array>

namespace lw::game {

class tutorialEvent : public Component {
public:
    Object* imgBox = nullptr;            // the crow's portrait box, shown with each line
    Object* textBox = nullptr;           // the speech box, shown with each line
    std::array<Object*, 5> tutoText{};   // the five lines, 0 to 4
    Animator* crowAnim = nullptr;        // the crow: flags "speaking" and "destroy"
    Animator* crowFrameAnim = nullptr;   // the portrait's crow: flag "speaking"
    Animator* stickAnim = nullptr;       // the stick in the crow's beak: flag "destroy"
    VirtualCamera* vCam = nullptr;       // the game camera
    Object* newFollow = nullptr;         // what the camera looks at while the player meets the crow
    Object* crowObj = nullptr;           // the crow
    Object* newParent = nullptr;         // the crow hangs on it when it flies off
    Object* getableStick = nullptr;      // the stick the crow leaves, shown once it has gone
    Object* crowCol = nullptr;           // the crow's body that the player walks round, hidden once it has gone

    void start() override;
    void onTriggerEnter(Object& other) override;
    void describe(Describe& d) override;

    Routine text0();
    Routine text1();
    Routine text2();
    Routine text3();
    Routine text4();
    Routine text0out();
    Routine text1out();
    Routine text2out();
    Routine text3out();
    Routine text4out();
    Routine stopVoice();
    Routine cameraControlBack();
    Routine leaveMap();
    Routine spawnStick();

private:
    Object* defaultFollow = nullptr; // what the camera followed when the tutorial started
    bool stopFirstRoutine = false;   // the player reached the crow: the 30 s timer of line 0 does nothing
    float customTime = 0;            // how long the crow speaks for the line being shown
    AudioSource* source = nullptr;   // the crow's leaving
    Collider* sphere_ = nullptr;     // the volume round the crow, until line 0 is spoken

    void showLine(int line, float speakingTime, Routine closing);
    void hideLine(int line);
    void speaking(bool on);
};

} // namespace lw::game
