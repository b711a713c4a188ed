#pragma once
// The set-up of each scene: which objects exist, which components they carry, and their scene values.
namespace lw {
void setUpMainMenu();
void setUpGame();
void setUpFinalCinematic();
}
