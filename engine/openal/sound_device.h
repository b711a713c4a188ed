#pragma once
// The game's sound output through OpenAL Soft, for Audio::setDeviceOpener. Only the window backend and the
// device's own tests link it; headless runs play no sound.
#include "engine/audio.h"

#include <memory>
#include <string>
#include <string_view>

namespace lw::engine::openal {

// Opens the OpenAL device of that name (empty: the default), with a pool of Audio::devicePoolSize voices;
// nullptr and the ALC error in error when it cannot.
std::unique_ptr<SoundDevice> openDevice(std::string_view name, std::string& error);

} // namespace lw::engine::openal
