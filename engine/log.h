#pragma once
// The debug log: kept in memory for tests, echoed to standard error when asked.
#include <string>
#include <string_view>
#include <vector>

namespace lw::engine {

class Log {
public:
    void write(std::string_view line);
    // Kept as any line, and always said on standard error as the program's own message ("lanternwood: ..."),
    // --log or not: for what a user must hear, as a script line that was played and did nothing.
    void say(std::string_view line);
    void setEcho(bool echo) { echo_ = echo; }
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const; // some line contains the text
    void clear() { lines_.clear(); }

private:
    void keep(std::string_view line);
    std::vector<std::string> lines_;
    bool echo_ = false;
};

} // namespace lw::engine
