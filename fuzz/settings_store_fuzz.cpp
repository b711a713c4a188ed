// The stored-settings file as a player's disk may hand it to us: any bytes at all. Whatever the file holds, the
// store loads without a crash, keeps a file it cannot use aside byte for byte (or leaves it where it is), and
// what it loaded saves and reloads to the very same file, with nothing to complain about the second time.
#include "engine/settings_store.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <unistd.h>

namespace fs = std::filesystem;
using lw::engine::SettingsStore;

namespace {

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

void fail(const char* what) {
    std::fprintf(stderr, "settings store: %s\n", what);
    std::abort();
}

// A scratch folder of this process, emptied before each input and removed when the fuzzer exits.
const fs::path& scratch() {
    // Never destroyed, so that it is still there for the exit handler.
    static const fs::path& folder = *[] {
        const char* base = std::getenv("TMPDIR");
        const fs::path under = base && *base ? base : "/tmp";
        auto* made = new fs::path(under / ("lw-fuzz-settings-" + std::to_string(::getpid())));
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(scratch(), ec);
        });
        return made;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fs::path& folder = scratch();
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "settings.json";
    writeAll(file, bytes);

    int lines = 0;
    {
        SettingsStore loaded(file, [&](std::string_view) { ++lines; });
        if (lines > 1) fail("loading logged more than one line");
        if (fs::exists(file)) {
            if (readAll(file) != bytes) fail("loading changed the file");
        } else if (readAll(fs::path(file) += ".broken") != bytes) {
            fail("a file it could not use was not kept aside as it was");
        }
        // What was loaded saves, and a new store (once this one has let go of the file) reads that back
        // without a word and saves it identically.
        if (!loaded.save()) fail("a store that loaded could not save");
    }
    const std::string saved = readAll(file);
    int relines = 0;
    SettingsStore reloaded(file, [&](std::string_view) { ++relines; });
    if (relines != 0) fail("a file the store wrote did not read back cleanly");
    if (!reloaded.save()) fail("a store read from its own file could not save");
    if (readAll(file) != saved) fail("a saved store did not reload to the same values");
    return 0;
}
