#pragma once
// Every menu button of the game: continue, play, options, quit and the two advert buttons of the main menu, and the
// resume, options and menu buttons of the pause menu and the retry and menu buttons of the game over panel.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"

#include <string>
#include <string_view>

namespace lw::game {

class pauseGame;

class mainMenu : public Component {
public:
    Animator* mainMenuPanel = nullptr; // flag "enters", state "mainMenuEnterGame"
    Animator* optionsPanel = nullptr;  // flag "openMenu"
    game::pauseGame* pauseGame = nullptr; // empty in the main menu scene
    Image* blackScreen = nullptr;      // the fade to black; may be absent
    Object* blackScreenObj = nullptr;
    bool soundFadeOut = false;         // starts the next step of the volume fade and the scene change
    bool menuEnters = false;           // the menu panel plays its entry when the scene starts
    Object* optionsFirstButton = nullptr;
    Object* menuFirstButton = nullptr;
    AudioSource* retryButtonAudio = nullptr;
    AudioSource* playGame = nullptr;
    AudioSource* optionsButton = nullptr;
    AudioSource* backButton = nullptr;
    std::string clickSFX, playSFX;
    Object* nothingYetNote = nullptr;  // "暂无内容", shown for 2 s by the corner buttons (the menu scene only)

    void start() override;
    void update() override;
    void describe(Describe& d) override;

    void ContinueGame();
    void PlayGame();
    void OptionsMenu();
    void OptionsBack();
    void QuitGame();
    void StatBtn();
    void SettingBtn();
    void Resume();
    void MainMenu();
    void RetryGame();

    Routine lowearVolume();
    Routine nextScene();
    Routine showNothingYet();

private:
    bool has(const void* ref, std::string_view operation, std::string_view refName) const;
    int nothingYetShown_ = 0; // each showing outdates the hiding of the one before
};

} // namespace lw::game
