#pragma once
// The stored settings behind platform/settings.h: ints, reals and strings by key in one JSON file.
//
// The file is read once when the store is made. A missing file is a first launch (no log line). A file that
// was read but is truncated, corrupt, foreign, of another format or larger than 1 MB gives one log line and
// empty settings, and is kept aside as "<file>.broken" so that the next save cannot destroy what a person may
// still want to look at; the ones kept before move on to "<file>.broken.1" and on, the oldest of five going
// (a folder at one of those names is passed over). A file that cannot be read at all (no permission, a read
// error, not a regular file), or a broken one that cannot be kept aside, stays where it is: one log line,
// empty settings, and save() does not write over it while this store lives. A file of the right shape with a
// few entries we cannot read keeps the rest (one log line for them all).
// A settings path that is a symbolic link is followed once, when the store is made: the file it leads to is
// read and saved, and the link stays.
// While the store lives it holds an advisory lock on the file (it goes with the process, however that ends).
// A store that finds the file held by another running game reads it but never saves (one log line), so that
// two games cannot take turns overwriting each other's unlocks; the lock is per open file, so a second store
// of the same file in one process is such a reader too.
// save() writes a temporary file beside the real one ("<file>.tmp.<process id>.<random>", made exclusively),
// flushes it to disk and renames it over the old file, so a crash mid-save leaves the old values or the new
// ones, never a mixture; the next store removes the temporary files of processes that no longer run.
// Any key and string round-trips byte for byte (text that is not UTF-8 is kept as hex), and so does every
// float, NaN and the infinities included. Nothing throws.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace lw::engine {

// Keeps a broken file aside as the settings store does (as "<file>.broken", the ones kept before moving on to
// ".broken.1" and on); where it went, or nothing and why not.
std::optional<std::filesystem::path> keepFileAside(const std::filesystem::path& file, std::string& reason);

// An open file, closed with its owner.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    ~FileDescriptor();
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

class SettingsStore {
public:
    using Value = std::variant<int, float, std::string>;
    using LogFn = std::function<void(std::string_view)>;

    SettingsStore(std::filesystem::path file, LogFn log);

    // Where the settings live when nothing else is said: $LANTERNWOOD_SETTINGS, else
    // $XDG_CONFIG_HOME/lanternwood/settings.json, else ~/.config/lanternwood/settings.json, else
    // ./lanternwood-settings.json. Empty variables (and a relative XDG_CONFIG_HOME) count as unset.
    static std::filesystem::path defaultPath();

    // A key stored as another type gives the default, and one log line the first time it is read as that type.
    int getInt(std::string_view key, int defaultValue) const;
    float getFloat(std::string_view key, float defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    // Creates the folder when missing; false, one log line and the old file untouched when it fails (no line
    // when the file is one loading would not save over, or another game's: loading said so).
    bool save();
    // Saves only when something changed since the last save (called at quit).
    bool saveIfChanged();

    // The file read and saved: the path given, or where the symbolic link at it led.
    const std::filesystem::path& file() const { return file_; }

    // While a run is played again from its journal, save() does nothing (and says it saved): what the run
    // saved is on disk already. Reads work as ever.
    void setSaving(bool on) { saving_ = on; }
    // The settings as save() would write them; and settings taken from such a text (false, unchanged, when
    // it is not one). The journal keeps the settings a run began with.
    std::string content() const;
    bool useContent(std::string_view text);
    // Reads the file again, as when the store was made.
    void reload();

private:
    void load();
    std::filesystem::path file_;
    LogFn log_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool saving_ = true;
    bool mayOverwrite_ = true; // false while the file on disk holds what could not be read or kept aside
    mutable std::set<std::pair<std::string, std::size_t>> reported_; // keys read as another type, and that type
    FileDescriptor lock_;      // the file at file_, open and locked by us; empty when we hold none
    bool claimed_ = false;     // the file at file_ is ours to replace (false: none was there when we looked)
    bool otherGame_ = false;   // another running game holds the file: this store never saves
};

} // namespace lw::engine
