#pragma once
// The texts of the crow's lessons, its prompts and the movement hint, as the labels of the game scene show
// them for a control scheme: slot k is the text of label "textoOpcion<k>". Every scheme reads the same texts
// for now, and a scheme the game does not know (a stored value from elsewhere) reads them too.
#include <array>
#include <cstddef>
#include <string_view>

namespace lw::game {

inline constexpr std::size_t tutorialTextCount = 11;

const std::array<std::string_view, tutorialTextCount>& tutorialTexts(int scheme);

} // namespace lw::game
