/*
 * Turns collected frame lengths into a text report with quantiles, processor time and peak memory.
 * setFirstFrame takes the processor-time baseline that report subtracts, so it must run before the
 * frames being averaged. The process-wide readings come from getrusage and fall back to 0 when it
 * fails.
 */
#include "engine/sdl/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lw::engine::sdl {

double FrameStats::quantile(double q) const {
    if (frames_.empty()) return 0;
    std::vector<double> sorted = frames_;
    std::sort(sorted.begin(), sorted.end());
    // Ranks count from 1: with 10 frames, q 0.99 gives ceil(9.9) = 10, so index 9; q 0 gives rank
    // 0, which the clamp below lifts to 1 to keep the index from wrapping.
    auto rank = std::size_t(std::ceil(std::clamp(q, 0.0, 1.0) * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

void FrameStats::setFirstFrame(double seconds) {
    firstFrame_ = seconds;
    cpuAtFirstFrame_ = processorSeconds();
}

double FrameStats::worst() const { return frames_.empty() ? 0 : *std::max_element(frames_.begin(), frames_.end()); }

std::string FrameStats::report(const std::string& heading) const {
    char buf[512];
    // Output stops at 511 characters, so a very long heading costs the last lines instead of
    // overrunning buf.
    std::snprintf(buf, sizeof buf,
                  "%s\n"
                  "  frames:          %zu\n"
                  "  median frame:    %.2f ms\n"
                  "  99th percentile: %.2f ms\n"
                  "  worst frame:     %.2f ms\n"
                  "  processor time:  %.2f ms a frame\n"
                  "  first frame:     %.3f s after start\n"
                  "  peak memory:     %.1f MB\n",
                  heading.c_str(), frames_.size(), quantile(0.5), quantile(0.99), worst(),
                  frames_.empty() ? 0.0 : (processorSeconds() - cpuAtFirstFrame_) * 1000.0 / double(frames_.size()), firstFrame_,
                  peakMemoryMegabytes());
    return buf;
}

double processorSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    // User and kernel time both count.
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double peakMemoryMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace lw::engine::sdl
