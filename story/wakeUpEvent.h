#pragma once
// The opening of every run: the player lies in bed in the dark cabin while the crow talks. The screen starts
// black and a get-up prompt comes up; the player gets up, the crow says two lines, drops the first seeds and
// flies off, and only then do the player's movement, the camera control, the HUD and the pause come on. A
// player who has seen the whole opening once may skip it with "Start" on later runs ("canSkipTutorial1").
// Each line waits for its advance prompt and then for "Interact" held (or Space, Return, or a click or a tap on
// the speech box).
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"

#include <array>
#include <string>

namespace lw::game {

class pauseGame;

class wakeUpEvent : public Component {
public:
    game::pauseGame* pauseGame = nullptr;   // enabled when play begins
    Object* vcamRotationScript = nullptr;   // carries the CameraRotationScript, enabled when play begins
    Object* player = nullptr;               // carries the playerController, enabled when play begins
    Object* crowObj = nullptr;              // the crow in the cabin, removed when it leaves
    AudioSource* source = nullptr;          // plays the three clips, each once at full volume
    std::string crowInBed = "crow_in_bed";  // the crow at the bed
    std::string getUp = "get_up";           // the player getting up
    std::string crowFly = "crow_fly_off";   // the crow flying off
    Animator* crowAnim = nullptr;           // the crow: flags "speaking" and "drop"
    Animator* crowFrameAnim = nullptr;      // the crow of the portrait box: flag "speaking"
    VirtualCamera* vCam = nullptr;          // the game camera
    Object* newFollow = nullptr;            // what the camera follows while the crow talks
    Image* blackScreen = nullptr;           // the full-screen black image
    Object* blackScreenObj = nullptr;       // and its object
    Object* firstSeeds = nullptr;           // the seeds the crow drops
    Animator* firstSeedsAnim = nullptr;     // their drop
    Object* imgBox = nullptr;               // the crow's portrait box
    Object* textBox = nullptr;              // the speech box
    Object* pressFbutton = nullptr;         // the advance prompt, shown when a line may be advanced
    std::array<Object*, 4> crowText{};      // 0 the crow at the bed, 1 the get-up prompt, 2 and 3 the crow's lines
    bool canSkip = false;                   // the current prompt accepts "Interact"
    int phaseNum = 0;                       // 0 in bed, 2 first line, 3 second line, 4 seeds dropped
    Object* uiBars = nullptr;               // the HUD's bars, hidden during the opening
    Object* uiCoins = nullptr;              // the coin counter, hidden during the opening
    Object* uiHotBar = nullptr;             // the hotbar, hidden during the opening
    Object* moveTuto = nullptr;             // the movement hint, shown when play begins
    Object* skipTutoText = nullptr;         // the hint that "Start" skips the opening
    int canSkipTuto = 0;                    // the stored permission to skip: 1 allows it

    void start() override;
    void update() override;
    void describe(Describe& d) override;

    // The get-up prompt's on-screen button: gets up, if the prompt is up.
    void Fbtn();
    // A click or a tap on the speech box or its advance prompt: the next line, once the prompt is up.
    void NextLine();
    // Straight to play: the seeds land at once, the crow goes, everything comes on. Nothing once the player
    // is up or has skipped.
    void SkipTutorial();

    Routine startPressF();
    Routine fade();
    Routine phase2();
    Routine pressFbuttonOn();
    Routine startPlaying();
    Routine letPauseGame();

private:
    Object* vcamTransform = nullptr; // the camera's own object, turned while the crow talks
    Object* defaultFollow = nullptr; // what the camera followed before, restored when play begins
    float fDelay = 0;                // seconds before the advance prompt shows for the current line
    bool used = false;               // the player got up or skipped: no skip hint after that

    void advance(); // answers the prompt that is up: gets up, or goes on to the next line
    void getUpStep();
    void tiltCamera(float degrees);
    void setSpeaking(bool speaking);
    void beginPlay(); // the HUD, the camera back, the player and the camera control on, the movement hint
};

} // namespace lw::game
