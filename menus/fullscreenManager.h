#pragma once
// The options' full-screen toggle and resolution dropdown. The dropdown lists the display's modes at its
// highest refresh rate, as "1920 x 1080"; the chosen entry is stored as "numeroResolucion" and the full-screen
// state as "pantallaCompleta", and both are applied again when the component starts.
#include "platform/object.h"
#include "platform/screen.h"
#include "platform/ui.h"

#include <vector>

namespace lw::game {

class fullscreenManager : public Component {
public:
    Toggle* toggle = nullptr;
    Dropdown* resolucionesDropDown = nullptr;

    void start() override;
    // The screen left or entered full screen by other means (the window's full-screen key): the toggle
    // follows, and the choice is stored.
    void update() override;
    void describe(Describe& d) override;

    // The toggle changed: the screen goes to or leaves full screen, and the choice is stored.
    void ActivarPantallaCompleta(bool pantallaCompleta);
    // The dropdown changed: stores the entry and sets the screen to its mode, keeping full screen as it is.
    void CambiarResolucion(int indiceResolucion);
    // Fills the dropdown with the display's modes and shows the stored entry, applying it; a stored entry
    // that is not in the list is forgotten with a log line and the current mode is shown.
    void RevisarResolucion();

private:
    std::vector<ScreenMode> resoluciones;             // the display's modes, as the platform reports them
    std::vector<ScreenMode> resolucionesDropdownList; // the modes listed, in the dropdown's order
};

} // namespace lw::game
