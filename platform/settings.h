#pragma once
// Stored settings: the only state that outlives a run. Kept in one file, written atomically by save().
// A value asked for under a key it was not stored as gives the default and one log line.
#include <string>
#include <string_view>

namespace lw::settings {

int getInt(std::string_view key, int defaultValue = 0);
float getFloat(std::string_view key, float defaultValue = 0);
std::string getString(std::string_view key, std::string_view defaultValue = {});
void setInt(std::string_view key, int value);
void setFloat(std::string_view key, float value);
void setString(std::string_view key, std::string_view value);
bool hasKey(std::string_view key);
void deleteKey(std::string_view key);
void deleteAll();
// Writes the settings to their file now; false (and a log line) when it could not. Also done at quit.
bool save();

} // namespace lw::settings
