/*
 * Restores the stored full-screen state and resolution, then keeps the toggle and the settings in
 * line with the screen. start sets full screen before RevisarResolucion builds the list, because
 * that method reads the screen's state. The stored resolution is a position in the filtered list,
 * not a size, so the filter and its order decide which mode a stored number means.
 */
#include "menus/fullscreenManager.h"

#include "platform/log.h"
#include "platform/settings.h"

#include <string>

namespace lw::game {

void fullscreenManager::start() {
    // The choice of an earlier run first, so the list below is made for the screen as it will be.
    if (settings::hasKey("pantallaCompleta")) screen::setFullScreen(settings::getInt("pantallaCompleta", 0) != 0);
    toggle->setIsOnWithoutNotify(screen::fullScreen());
    RevisarResolucion();
}

void fullscreenManager::update() {
    // Checked on every update, but only a difference leads to a write, so the settings are not
    // saved each frame.
    if (toggle->isOn() == screen::fullScreen()) return;
    toggle->setIsOnWithoutNotify(screen::fullScreen());
    settings::setInt("pantallaCompleta", screen::fullScreen() ? 1 : 0);
    settings::save();
}

void fullscreenManager::RevisarResolucion() {
    resoluciones = screen::supportedModes();
    // The method can run again through its operation, so the old list and options are emptied
    // before they are filled.
    resolucionesDropdownList.clear();
    int highest = 0;
    for (const ScreenMode& m : resoluciones)
        if (m.refreshRate > highest) highest = m.refreshRate;
    resolucionesDropDown->clearOptions();
    std::vector<std::string> texts;
    int current = 0;
    ScreenMode now = screen::currentMode();
    for (const ScreenMode& m : resoluciones) {
        // Skipped modes take no index. With 1920 x 1080 at 60 and 144 Hz and 2560 x 1440 at 144
        // Hz, highest is 144 and the list has two entries, the larger size at index 1.
        if (m.refreshRate != highest) continue;
        if (screen::fullScreen() && m.width == now.width && m.height == now.height)
            current = int(resolucionesDropdownList.size());
        texts.push_back(std::to_string(m.width) + " x " + std::to_string(m.height));
        resolucionesDropdownList.push_back(m);
    }
    resolucionesDropDown->addOptions(texts);
    // Showing the list is no choice of the player's: nothing is stored or applied for it.
    resolucionesDropDown->setValueWithoutNotify(current);
    resolucionesDropDown->refreshShownValue();

    if (!settings::hasKey("numeroResolucion")) return;
    int stored = settings::getInt("numeroResolucion", 0);
    // With no modes reported the list is empty and any stored number ends here, before the list is
    // indexed.
    if (stored < 0 || stored >= int(resolucionesDropdownList.size())) {
        log("Stored resolution " + std::to_string(stored) + " is not one of the " +
            std::to_string(resolucionesDropdownList.size()) + " listed; showing the current one");
        return;
    }
    resolucionesDropDown->setValueWithoutNotify(stored);
    const ScreenMode& m = resolucionesDropdownList[std::size_t(stored)];
    screen::setMode(m.width, m.height, screen::fullScreen(), m.refreshRate);
}

void fullscreenManager::ActivarPantallaCompleta(bool pantallaCompleta) {
    screen::setFullScreen(pantallaCompleta);
    settings::setInt("pantallaCompleta", pantallaCompleta ? 1 : 0);
    settings::save();
}

void fullscreenManager::CambiarResolucion(int indiceResolucion) {
    // Tested before anything is stored, so an index off the list changes neither the settings nor
    // the screen.
    if (indiceResolucion < 0 || indiceResolucion >= int(resolucionesDropdownList.size())) return;
    settings::setInt("numeroResolucion", resolucionesDropDown->value());
    settings::save();
    const ScreenMode& m = resolucionesDropdownList[std::size_t(indiceResolucion)];
    screen::setMode(m.width, m.height, screen::fullScreen(), m.refreshRate);
}

void fullscreenManager::describe(Describe& d) {
    d.ref("toggle", toggle);
    d.ref("resolucionesDropDown", resolucionesDropDown);
    d.operation("RevisarResolucion", [this] { RevisarResolucion(); });
}

} // namespace lw::game
