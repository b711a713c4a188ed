#pragma once
// The game over panel: asks for the death advert each time it is shown, says what killed the player, comes
// in over the kill (held clear for a moment, so the killer's strike is seen, then faded in) and keeps its
// retry and menu buttons locked for a while after it first appears.
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"

#include <vector>

namespace lw::game {

class playerController;

class gameOverActiveButtons : public Component {
public:
    Button* retry = nullptr;
    Button* menu = nullptr;
    Object* retryButton = nullptr; // selected once the buttons unlock
    float time = 0;                // seconds of game time both buttons stay locked
    playerController* player = nullptr; // whose killedBy the panel names
    TextLabel* killedByText = nullptr;  // "被食尸鬼抓住了" and the like
    float clearTime = 0;           // seconds of game time the panel stays see-through over the kill
    float fadeTime = 0;            // and then takes to come in
    std::vector<Graphic*> graphics; // what fades in: every graphic of the panel

    void onEnable() override;
    void start() override;
    void update() override;
    void describe(Describe& d) override;

    Routine activeButtons();
    Routine fadeIn();

private:
    std::vector<float> alphas_; // each graphic's own alpha, which the fade comes up to
};

} // namespace lw::game
