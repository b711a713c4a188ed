#pragma once
// The first-launch question on the main menu: three buttons, one a control scheme. Shown while "FirstTime"
// is absent or 1 (a first launch, or after the stored settings were erased); answering stores the scheme and
// "FirstTime" = 0 at once and hides it for good.
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <string_view>

namespace lw::game {

class MainMenuSelectScheme : public Component {
public:
    static constexpr std::string_view SelectedOptionKey = "SelectedOption";
    static constexpr std::string_view FirstTimeKey = "FirstTime";

    AudioSource* click = nullptr;
    Dropdown* dropdown = nullptr; // the options' control-scheme dropdown
    Button* buttonOpcion1 = nullptr;
    Button* buttonOpcion2 = nullptr;
    Button* buttonOpcion3 = nullptr;
    Object* controlsFirstButton = nullptr; // selected as the question appears
    Object* mainMenuFirstButton = nullptr; // selected once a scheme is set

    void awake() override;
    void start() override;
    void describe(Describe& d) override;

    void SetSelectedOption(int index);
    void OnButtonOpcion1Clicked() { chosen(0); }
    void OnButtonOpcion2Clicked() { chosen(1); }
    void OnButtonOpcion3Clicked() { chosen(2); }

private:
    void chosen(int index);
};

} // namespace lw::game
