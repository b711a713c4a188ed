#pragma once
// The developer's debug log: plain lines without level or time stamp ("GameEvent started").
// They go to standard error only when the game is started with --log; tests read them back.
#include <string_view>

namespace lw {

void log(std::string_view line);

} // namespace lw
