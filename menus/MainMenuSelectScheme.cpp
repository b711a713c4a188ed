#include "menus/MainMenuSelectScheme.h"

#include "menus/dropdownControls.h"
#include "platform/settings.h"

namespace lw::game {

void MainMenuSelectScheme::awake() { object().setActive(settings::getInt(FirstTimeKey, 1) != 0); }

void MainMenuSelectScheme::start() {
    buttonOpcion1->onClick([this] { OnButtonOpcion1Clicked(); });
    buttonOpcion2->onClick([this] { OnButtonOpcion2Clicked(); });
    buttonOpcion3->onClick([this] { OnButtonOpcion3Clicked(); });
    SetSelectedOption(settings::hasKey(SelectedOptionKey) ? dropdownControls::storedScheme() : 0);
    // The question stands over the menu from its first frame, and so do the keys: a Return meant for it
    // must never reach the play button hidden beneath.
    ui::clearSelection();
    ui::select(controlsFirstButton);
}

void MainMenuSelectScheme::SetSelectedOption(int index) {
    ui::clearSelection();
    ui::select(mainMenuFirstButton);
    settings::setInt(SelectedOptionKey, index);
    settings::save();
    dropdown->setValue(index);
}

void MainMenuSelectScheme::chosen(int index) {
    SetSelectedOption(index);
    object().setActive(false);
    // Saved now: a game that ends before anything else is saved must not ask again.
    settings::setInt(FirstTimeKey, 0);
    settings::save();
    click->play();
}

void MainMenuSelectScheme::describe(Describe& d) {
    d.ref("click", click);
    d.ref("dropdown", dropdown);
    d.ref("buttonOpcion1", buttonOpcion1);
    d.ref("buttonOpcion2", buttonOpcion2);
    d.ref("buttonOpcion3", buttonOpcion3);
    d.ref("controlsFirstButton", controlsFirstButton);
    d.ref("mainMenuFirstButton", mainMenuFirstButton);
    d.operation("OnButtonOpcion1Clicked", [this] { OnButtonOpcion1Clicked(); });
    d.operation("OnButtonOpcion2Clicked", [this] { OnButtonOpcion2Clicked(); });
    d.operation("OnButtonOpcion3Clicked", [this] { OnButtonOpcion3Clicked(); });
}

} // namespace lw::game
