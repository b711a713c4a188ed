#pragma once
// The debug log: kept in memory for tests, echoed to standard error when asked.
#include <string>
#include <string_view>
#include <vector>

namespace lw::engine {

class Log {
public:
    void write(std::string_view line);
    void setEcho(bool echo) { echo_ = echo; }
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const; // some line contains the text
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    bool echo_ = false;
};

} // namespace lw::engine
