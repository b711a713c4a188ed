// The command line, any arguments at all (the input is cut into arguments at NUL bytes): either one line of
// error, or options the program can run with.
#include "app/cli.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "command line: %s %s\n", what, detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += static_cast<char>(data[i]);
    }
    if (size == 0) args.clear();
    const auto parsed = lw::app::parseArgs(args);
    if (!parsed.error.empty()) {
        if (parsed.error.find('\n') != std::string::npos) fail("an error of more than one line", parsed.error);
        return 0;
    }
    const auto& o = parsed.options;
    if (o.scene < 0) fail("a negative scene");
    if (o.seconds && !(std::isfinite(*o.seconds) && *o.seconds >= 0)) fail("seconds that are not a time");
    if (o.width < 64 || o.height < 64 || o.width > 16384 || o.height > 16384) fail("a window size out of range");
    if (o.headless && (o.bench || !o.screenshot.empty())) fail("window-only options with --headless");
    return 0;
}
