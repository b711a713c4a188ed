#pragma once
// Frame-time figures for --bench: every frame's length, the start-to-first-frame time, the processor time a
// frame takes (every thread of the process, the driver's too: on a machine shared with other work it says what
// a frame costs when the frame times say how long it waited) and the peak memory.
#include <string>
#include <vector>

namespace lw::engine::sdl {

class FrameStats {
public:
    void add(double milliseconds) { frames_.push_back(milliseconds); }
    // Also starts the count of processor time.
    void setFirstFrame(double seconds);
    std::size_t count() const { return frames_.size(); }
    // The q-quantile (0..1) of the frame times, nearest rank; 0 without frames.
    double quantile(double q) const;
    double worst() const;
    // Several lines: frames, median, 99th percentile, worst, processor time a frame, first frame and peak memory.
    std::string report(const std::string& heading) const;

private:
    std::vector<double> frames_;
    double firstFrame_ = -1;
    double cpuAtFirstFrame_ = 0;
};

// Processor seconds this process has used so far, every thread of it.
double processorSeconds();

// The largest resident set this process has had, in megabytes.
double peakMemoryMegabytes();

} // namespace lw::engine::sdl
