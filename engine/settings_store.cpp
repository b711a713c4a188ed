#include "engine/settings_store.h"

#include "engine/engine.h"
#include "platform/settings.h"

#include <fast_float/fast_float.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <type_traits>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The file, one entry a line so that a person can read and edit it:
//
//   {
//    "lanternwood-settings": 1,
//    "values": [
//     {"key":"FirstTime","int":0},
//     {"key":"volumeAudio","real":0.5},
//     {"key":"totalTime","string":"00:12:07"}
//    ]
//   }
//
// JSON text must be UTF-8, our keys and strings need not be: a key or string that is not valid UTF-8 is
// written as hex of its bytes under "key-hex" / "string-hex" instead. Reals that JSON cannot hold are the
// strings "nan", "inf" and "-inf".

namespace lw::engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr int formatVersion = 1;
constexpr const char* formatTag = "lanternwood-settings";
// A settings file is a few kilobytes; one past this is not ours, and reading it whole could take seconds.
constexpr std::size_t maxFileSize = std::size_t(1) << 20;
constexpr const char* maxFileSizeText = "1 MB";
// How many names a temporary file may try when another stands in the way, and how many times a read follows
// the settings file when a save of another game replaces it under our hands.
constexpr int sideNameTries = 8;
// How many broken files are kept aside, the newest as "<file>.broken", the older ones numbered on.
constexpr int keptBrokenFiles = 5;

std::string errnoText(int err) { return std::system_category().message(err); }

std::string quoted(const std::filesystem::path& p) { return "\"" + p.string() + "\""; }

// A key as it appears in a log line: JSON-quoted ASCII, cut short when long.
std::string printable(std::string_view key) {
    std::string s = Json(std::string(key)).dump(-1, ' ', true, Json::error_handler_t::replace);
    constexpr std::size_t maxLength = 80;
    if (s.size() > maxLength) s = s.substr(0, maxLength) + "...\"";
    return s;
}

// Well-formed UTF-8 as JSON requires: no overlong forms, no surrogates, nothing past U+10FFFF.
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char lo = 0x80, hi = 0xBF; // range of the second byte
        if (c >= 0xC2 && c <= 0xDF) length = 2;
        else if (c == 0xE0) length = 3, lo = 0xA0;
        else if (c == 0xED) length = 3, hi = 0x9F;
        else if (c >= 0xE1 && c <= 0xEF) length = 3;
        else if (c == 0xF0) length = 4, lo = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) length = 4;
        else if (c == 0xF4) length = 4, hi = 0x8F;
        else return false;
        if (n - i < length) return false;
        const auto second = static_cast<unsigned char>(s[i + 1]);
        if (second < lo || second > hi) return false;
        for (std::size_t k = 2; k < length; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if (b < 0x80 || b > 0xBF) return false;
        }
        i += length;
    }
    return true;
}

std::string toHex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

std::optional<std::string> fromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int h = nibble(hex[i]), l = nibble(hex[i + 1]);
        if (h < 0 || l < 0) return std::nullopt;
        out += static_cast<char>((h << 4) | l);
    }
    return out;
}

// The float a decimal reads as, or nothing when it is past the float range. "3.4028235e+38", the shortest
// text of the largest float, is a little above it as a double and must still read back as that float.
std::optional<float> nearestFloat(double d) {
    constexpr double maxFloat = std::numeric_limits<float>::max();
    constexpr double roundsToInfinity = 0x1.ffffffp127; // halfway from the largest float to 2^128
    if (!std::isfinite(d) || std::fabs(d) >= roundsToInfinity) return std::nullopt;
    if (std::fabs(d) > maxFloat) return static_cast<float>(std::copysign(maxFloat, d));
    return static_cast<float>(d);
}

// A real as the file holds it: the shortest decimal that reads back as the same float, so 0.1f is written
// "0.1" and not "0.10000000149011612".
Json realToJson(float v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    if (ec == std::errc()) {
        double shortest = 0;
        const auto parsed = fast_float::from_chars(buffer, end, shortest);
        const auto back = parsed.ec == std::errc() ? nearestFloat(shortest) : std::nullopt;
        if (back && std::bit_cast<std::uint32_t>(*back) == std::bit_cast<std::uint32_t>(v)) return shortest;
    }
    return static_cast<double>(v); // exact, only longer
}

std::optional<float> realFromJson(const Json& j) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf") return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (!j.is_number()) return std::nullopt;
    return nearestFloat(j.get<double>());
}

std::optional<int> intFromJson(const Json& j) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (j.is_number_integer()) {
        const auto i = j.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    return std::nullopt;
}

// The text of a string that JSON may hold directly, or its hex under the other member name.
void putText(Json& entry, const char* plainName, const char* hexName, std::string_view text) {
    if (validUtf8(text)) entry[plainName] = std::string(text);
    else entry[hexName] = toHex(text);
}

std::optional<std::string> takeText(const Json& entry, const char* plainName, const char* hexName) {
    if (auto it = entry.find(plainName); it != entry.end())
        return it->is_string() ? std::optional(it->get<std::string>()) : std::nullopt;
    if (auto it = entry.find(hexName); it != entry.end())
        return it->is_string() ? fromHex(it->get_ref<const std::string&>()) : std::nullopt;
    return std::nullopt;
}

// One entry of "values", or nothing when it is of a shape we do not know.
std::optional<std::pair<std::string, SettingsStore::Value>> entryFromJson(const Json& entry) {
    if (!entry.is_object() || entry.size() != 2) return std::nullopt;
    auto key = takeText(entry, "key", "key-hex");
    if (!key) return std::nullopt;
    if (auto it = entry.find("int"); it != entry.end()) {
        if (auto v = intFromJson(*it)) return std::pair{std::move(*key), SettingsStore::Value(*v)};
    } else if (auto it = entry.find("real"); it != entry.end()) {
        if (auto v = realFromJson(*it)) return std::pair{std::move(*key), SettingsStore::Value(*v)};
    } else if (auto text = takeText(entry, "string", "string-hex")) {
        return std::pair{std::move(*key), SettingsStore::Value(std::move(*text))};
    }
    return std::nullopt;
}

Json entryToJson(const std::string& key, const SettingsStore::Value& value) {
    Json entry = Json::object();
    putText(entry, "key", "key-hex", key);
    if (auto* i = std::get_if<int>(&value)) entry["int"] = *i;
    else if (auto* f = std::get_if<float>(&value)) entry["real"] = realToJson(*f);
    else putText(entry, "string", "string-hex", std::get<std::string>(value));
    return entry;
}

const char* typeName(std::size_t valueIndex) {
    switch (valueIndex) {
    case 0: return "an int";
    case 1: return "a real";
    default: return "a string";
    }
}

// The file beside the settings file that a broken file is kept as: "<file><suffix>", and "<file><suffix>.1"
// and on for the ones kept before it.
std::filesystem::path sideName(const std::filesystem::path& file, std::string_view suffix, int attempt) {
    auto side = file;
    side += suffix;
    if (attempt > 0) side += "." + std::to_string(attempt);
    return side;
}

struct FileRead {
    enum Outcome { missing, unreadable, tooLarge, read } outcome;
    std::string text = {};         // read: all of it
    std::string reason = {};       // unreadable: why
    FileDescriptor lock = {};      // the file read, locked by us (empty where the file system has no locks)
    bool heldElsewhere = false;    // another process holds the lock on it
};

// Reads the whole settings file, when it is a regular file of at most maxFileSize bytes, and takes the lock on
// it. What is read is the file that stands at the path once the lock is ours: a save of another game may put
// a new one there between our opening the old one and locking it.
FileRead readFile(const std::filesystem::path& file) {
    for (int attempt = 0;; ++attempt) {
        // Non-blocking, so that a FIFO in its place cannot hold the game up, and never taking a terminal for
        // ours: anything but a regular file is turned away below, unread.
        FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
        if (!fd) {
            if (errno == ENOENT || errno == ENOTDIR) return {FileRead::missing};
            return {FileRead::unreadable, {}, "it could not be opened: " + errnoText(errno)};
        }
        struct stat info {};
        if (::fstat(fd.get(), &info) != 0)
            return {FileRead::unreadable, {}, "it could not be examined: " + errnoText(errno)};
        if (!S_ISREG(info.st_mode)) return {FileRead::unreadable, {}, "it is not a regular file"};
        FileRead result{FileRead::read};
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            result.heldElsewhere = errno == EWOULDBLOCK; // any other failure: a file system without locks
        } else {
            struct stat now {};
            const bool replaced = ::stat(file.c_str(), &now) != 0 || now.st_dev != info.st_dev ||
                                  now.st_ino != info.st_ino;
            if (replaced && attempt < sideNameTries) continue;
        }
        if (static_cast<std::uintmax_t>(info.st_size) > maxFileSize) result.outcome = FileRead::tooLarge;
        std::string& text = result.text;
        if (result.outcome == FileRead::read) text.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[1 << 16];
        while (result.outcome == FileRead::read) {
            const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
            if (n > 0) {
                text.append(buffer, static_cast<std::size_t>(n));
                if (text.size() > maxFileSize) result.outcome = FileRead::tooLarge; // it grew, or its size was not told
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                return {FileRead::unreadable, {}, "it could not be read: " + errnoText(errno)};
            }
        }
        if (result.outcome == FileRead::tooLarge) text.clear();
        if (!result.heldElsewhere) result.lock = std::move(fd);
        return result;
    }
}

// The entries of a settings file into loaded, counting those of an unknown shape in skipped; why the file is
// unusable as a whole, or empty when it is not.
std::string parseSettings(std::string_view text, std::map<std::string, SettingsStore::Value, std::less<>>& loaded,
                          int& skipped) {
    if (text.empty()) return "it is empty";
    // The parser takes a NUL byte for the end of the text and would quietly ignore all that follows it.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        return "it holds a NUL byte (at byte " + std::to_string(nul) + ")";
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        return "it is not valid JSON (error at byte " + std::to_string(e.byte) + ")";
    } catch (const Json::exception&) { // the parser's one other complaint
        return "it is not valid JSON (a number in it is beyond the range of a real)";
    }
    const Json* tag = doc.is_object() && doc.contains(formatTag) ? &doc.at(formatTag) : nullptr;
    const Json* values = doc.is_object() && doc.contains("values") ? &doc.at("values") : nullptr;
    if (!tag || !tag->is_number_integer() || !values || !values->is_array())
        return "it is not a Lanternwood settings file";
    if (tag->get<std::int64_t>() != formatVersion)
        return "it has format " + tag->dump() + ", this game reads format " + std::to_string(formatVersion);
    for (const auto& entry : *values) {
        if (auto kv = entryFromJson(entry)) loaded.insert_or_assign(std::move(kv->first), std::move(kv->second));
        else ++skipped;
    }
    return {};
}

struct KeptAside {
    std::filesystem::path where;
    bool moved = false; // false: copied, the broken file is still in its place
};

// Moves a broken file aside so that the next save cannot destroy it, the ones kept before moving on a name
// and the oldest of them going; where it went, or nothing and why not.
std::optional<KeptAside> keepAside(const std::filesystem::path& file, std::string& reason) {
    // The names it may take, newest first; a folder at one of them is not ours and is passed over.
    std::vector<std::filesystem::path> names;
    for (int i = 0; i < keptBrokenFiles; ++i) {
        std::error_code ec;
        auto name = sideName(file, ".broken", i);
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(name, ec))) names.push_back(std::move(name));
    }
    if (names.empty()) {
        reason = "folders stand at every name it could take";
        return std::nullopt;
    }
    // Each older one a name on, from the oldest; one that cannot move stops the rest, so that none is
    // renamed over another.
    ::unlink(names.back().c_str());
    for (std::size_t i = names.size() - 1; i-- > 0;)
        if (::rename(names[i].c_str(), names[i + 1].c_str()) != 0 && errno != ENOENT) break;
    for (const auto& name : names) {
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(name, ec))) continue;
        if (::rename(file.c_str(), name.c_str()) == 0) return KeptAside{name, true};
        // Moving is not allowed here; a copy keeps it just as well.
        std::filesystem::copy_file(file, name, ec);
        if (!ec) return KeptAside{name, false};
        reason = ec.message();
        return std::nullopt;
    }
    reason = "the broken files kept before it could not be moved on";
    return std::nullopt;
}

// Writes all of text to fd; false with errno set when it could not.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes a rename in folder durable; best effort, some file systems cannot sync a folder.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The name of a temporary file of this process: "<file>.tmp.<process id>.<16 hex digits>".
std::filesystem::path temporaryName(const std::filesystem::path& file, std::uint64_t random) {
    char tail[48];
    std::snprintf(tail, sizeof tail, ".tmp.%ld.%016llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(random));
    auto temporary = file;
    temporary += tail;
    return temporary;
}

// The process whose temporary file this is, from the part of its name after "<file>.tmp.".
std::optional<pid_t> temporaryOwner(std::string_view tail) {
    const auto dot = tail.find('.');
    if (dot == std::string_view::npos || tail.size() - dot - 1 != 16) return std::nullopt;
    if (tail.find_first_not_of("0123456789abcdef", dot + 1) != std::string_view::npos) return std::nullopt;
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(tail.data(), tail.data() + dot, pid);
    if (ec != std::errc() || end != tail.data() + dot || pid <= 0) return std::nullopt;
    return pid;
}

bool processRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Removes the temporary files that saves cut off (a crash, a kill, a flat battery) left beside the settings
// file: those of processes that no longer run. Another game's save under way is left alone, and so is
// anything else in the folder.
void removeStaleTemporaries(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".tmp.";
    const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const auto owner = temporaryOwner(std::string_view(name).substr(prefix.size()));
        if (owner && !processRuns(*owner)) ::unlink(it->path().c_str()); // a folder stays
    }
}

// Where a symbolic link at file leads, followed to its end (a relative link from its own folder); file itself
// when it is none. A loop of links is left as it is: reading it fails and says so.
std::filesystem::path followLinks(std::filesystem::path file) {
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) break;
        auto to = std::filesystem::read_symlink(file, ec);
        if (ec) break;
        file = to.is_absolute() ? to : file.parent_path() / to;
    }
    return file;
}

const char* envOrNull(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

} // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

SettingsStore::SettingsStore(std::filesystem::path file, LogFn log) : file_(std::move(file)), log_(std::move(log)) {
    reload();
}

std::filesystem::path SettingsStore::defaultPath() {
    try {
        if (const char* explicitFile = envOrNull("LANTERNWOOD_SETTINGS")) return explicitFile;
        // A relative XDG_CONFIG_HOME is invalid under the XDG rules and is ignored.
        if (const char* xdg = envOrNull("XDG_CONFIG_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
            return std::filesystem::path(xdg) / "lanternwood" / "settings.json";
        if (const char* home = envOrNull("HOME")) return std::filesystem::path(home) / ".config" / "lanternwood" / "settings.json";
    } catch (const std::exception&) {
    }
    return "./lanternwood-settings.json";
}

void SettingsStore::load() {
    values_.clear();
    dirty_ = false;
    mayOverwrite_ = true;
    claimed_ = false;
    otherGame_ = false;
    lock_ = {};
    file_ = followLinks(file_);
    removeStaleTemporaries(file_);
    auto file = readFile(file_);
    if (file.outcome == FileRead::missing) return; // first launch
    if (file.outcome == FileRead::unreadable) {
        // Nothing says it is broken: it stays as it is, and saving over it would lose what it holds.
        mayOverwrite_ = false;
        if (log_)
            log_("Settings file " + quoted(file_) + " could not be read (" + file.reason +
                 "); using defaults, and this run will not save over it");
        return;
    }
    lock_ = std::move(file.lock);
    claimed_ = true;
    otherGame_ = file.heldElsewhere;
    const char* heldElsewhere = "another running game holds it, so this run reads it and will not save";

    std::map<std::string, Value, std::less<>> loaded;
    int skipped = 0;
    const std::string reason = file.outcome == FileRead::tooLarge
                                   ? std::string("it is larger than ") + maxFileSizeText
                                   : parseSettings(file.text, loaded, skipped);
    if (!reason.empty()) {
        // The other game's file, perhaps of a newer format than ours: it stays where it is.
        if (otherGame_) {
            if (log_) log_("Settings file " + quoted(file_) + " is unusable, " + reason + "; using defaults, and " +
                           heldElsewhere);
            return;
        }
        std::string whyNotKept;
        const auto kept = keepAside(file_, whyNotKept);
        mayOverwrite_ = kept.has_value();
        if (kept && kept->moved) {
            lock_ = {};
            claimed_ = false;
        }
        if (log_)
            log_("Settings file " + quoted(file_) + " is unusable, " + reason + "; using defaults, " +
                 (kept ? "kept it as " + quoted(kept->where)
                       : "and as it could not be kept aside (" + whyNotKept + ") this run will not save over it"));
        return;
    }
    values_ = std::move(loaded);
    if (skipped > 0 && log_)
        log_("Settings file " + quoted(file_) + ": skipped " + std::to_string(skipped) + " entr" +
             (skipped == 1 ? "y" : "ies") + " of an unknown shape");
    if (otherGame_ && log_) log_("Settings file " + quoted(file_) + ": " + heldElsewhere);
}

namespace {

// The stored value of key when it has type T; nullptr when it is missing or stored as another type, which
// is said once for each key and type however often it is read so (the options and the sound both read the
// volume).
template <class T>
const T* typed(const std::map<std::string, SettingsStore::Value, std::less<>>& values, std::string_view key,
               const SettingsStore::LogFn& log, std::set<std::pair<std::string, std::size_t>>& reported) {
    const auto it = values.find(key);
    if (it == values.end()) return nullptr;
    if (const T* v = std::get_if<T>(&it->second)) return v;
    constexpr std::size_t wanted = std::is_same_v<T, int> ? 0 : std::is_same_v<T, float> ? 1 : 2;
    if (log && reported.emplace(std::string(key), wanted).second)
        log("Setting " + printable(key) + " is stored as " + typeName(it->second.index()) + ", not " +
            typeName(wanted) + "; using the default");
    return nullptr;
}

} // namespace

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    const int* v = typed<int>(values_, key, log_, reported_);
    return v ? *v : defaultValue;
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
    const float* v = typed<float>(values_, key, log_, reported_);
    return v ? *v : defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = typed<std::string>(values_, key, log_, reported_);
    return v ? *v : std::string(defaultValue);
}

namespace {

// Stores value under key; true when that changed what is stored (type or bits).
bool put(std::map<std::string, SettingsStore::Value, std::less<>>& values, std::string_view key,
         SettingsStore::Value value) {
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::move(value));
        return true;
    }
    const bool same = it->second.index() == value.index() &&
                      (std::holds_alternative<float>(value)
                           ? std::bit_cast<std::uint32_t>(std::get<float>(value)) ==
                                 std::bit_cast<std::uint32_t>(std::get<float>(it->second))
                           : it->second == value);
    if (same) return false;
    it->second = std::move(value);
    return true;
}

} // namespace

void SettingsStore::setInt(std::string_view key, int value) { dirty_ |= put(values_, key, value); }
void SettingsStore::setFloat(std::string_view key, float value) { dirty_ |= put(values_, key, value); }
void SettingsStore::setString(std::string_view key, std::string_view value) {
    dirty_ |= put(values_, key, std::string(value));
}

bool SettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::deleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

void SettingsStore::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

namespace {

std::string serialize(const std::map<std::string, SettingsStore::Value, std::less<>>& values) {
    std::string text = "{\n \"" + std::string(formatTag) + "\": " + std::to_string(formatVersion) + ",\n \"values\": [";
    const char* separator = "\n  ";
    for (const auto& [key, value] : values) {
        text += separator;
        text += entryToJson(key, value).dump();
        separator = ",\n  ";
    }
    text += values.empty() ? "]\n}\n" : "\n ]\n}\n";
    return text;
}

struct Saved {
    bool ok = false;
    FileDescriptor lock = {};  // ok: the new file, locked
    bool madeElsewhere = false; // no file stood there when we looked, and one was made since
};

// Temporary file beside the real one, flushed to disk, renamed over the old file (replace) or linked where no
// file stands yet (not replace). On failure the old file is untouched, the temporary file is gone and reason
// says why. The new file is locked before it takes the old one's place, and the old one's lock is let go only
// after, so that another game starting meanwhile finds every file at the path held.
Saved writeAtomically(const std::filesystem::path& file, std::string_view text, bool replace, std::string& reason) {
    std::error_code ec;
    const auto folder = file.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            reason = "the folder could not be made (" + ec.message() + ")";
            return {};
        }
    }
    std::filesystem::path temporary;
    FileDescriptor fd;
    int openError = 0;
    std::random_device random;
    for (int attempt = 0; !fd && attempt < sideNameTries; ++attempt) {
        temporary = temporaryName(file, (std::uint64_t(random()) << 32) | random());
        fd = FileDescriptor(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        openError = errno;
        if (!fd && openError != EEXIST) break;
    }
    if (!fd) {
        reason = openError == EEXIST ? "something stands at every name a temporary file could take"
                                     : "the temporary file could not be made (" + errnoText(openError) + ")";
        return {};
    }
    auto undo = [&](int err, const char* what) {
        ::unlink(temporary.c_str());
        reason = std::string(what) + " (" + errnoText(err) + ")";
        return Saved{};
    };
    if (!writeAll(fd.get(), text) || ::fsync(fd.get()) != 0)
        return undo(errno, "the temporary file could not be written");
    ::flock(fd.get(), LOCK_EX | LOCK_NB); // nobody else knows the file yet; where there are no locks, no matter
    if (!replace) {
        if (::link(temporary.c_str(), file.c_str()) == 0) {
            ::unlink(temporary.c_str());
            syncFolder(folder);
            return {true, std::move(fd)};
        }
        if (errno == EEXIST) {
            ::unlink(temporary.c_str());
            reason = "a settings file was made there since this run started (by another game), and this run will "
                     "not save over it";
            return {false, {}, true};
        }
        // A file system without hard links: the rename below, as when there is a file to replace.
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) return undo(errno, "the temporary file could not replace it");
    syncFolder(folder);
    return {true, std::move(fd)};
}

} // namespace

bool SettingsStore::save() {
    if (!saving_) return true; // a run played again: what it saves is on disk already
    // The file on disk may hold what the player wants, or be another game's: loading said so.
    if (!mayOverwrite_ || otherGame_) return false;
    std::string reason;
    try {
        const std::string text = serialize(values_);
        if (text.size() > maxFileSize) {
            reason = "the settings come to " + std::to_string(text.size()) + " bytes, more than the " +
                     maxFileSizeText + " a settings file may hold";
        } else if (auto saved = writeAtomically(file_, text, claimed_, reason); saved.ok) {
            lock_ = std::move(saved.lock); // and the old file's lock goes
            claimed_ = true;
            dirty_ = false;
            return true;
        } else {
            otherGame_ = saved.madeElsewhere;
        }
    } catch (const std::exception& e) {
        reason = e.what();
    }
    if (log_) log_("Could not save settings to " + quoted(file_) + ": " + reason + "; the file on disk is unchanged");
    return false;
}

bool SettingsStore::saveIfChanged() { return dirty_ ? save() : true; }

std::string SettingsStore::content() const {
    try {
        return serialize(values_);
    } catch (const std::exception&) {
        return {};
    }
}

bool SettingsStore::useContent(std::string_view text) {
    std::map<std::string, Value, std::less<>> loaded;
    int skipped = 0;
    try {
        if (!parseSettings(text, loaded, skipped).empty()) return false;
    } catch (const std::exception&) {
        return false;
    }
    values_ = std::move(loaded);
    dirty_ = false;
    return true;
}

void SettingsStore::reload() {
    try {
        load();
    } catch (const std::exception& e) {
        values_.clear();
        mayOverwrite_ = false;
        if (log_) log_("Settings file " + quoted(file_) + " could not be loaded (" + e.what() + "); using defaults");
    }
}

std::optional<std::filesystem::path> keepFileAside(const std::filesystem::path& file, std::string& reason) {
    auto kept = keepAside(file, reason);
    if (!kept) return std::nullopt;
    return kept->where;
}

} // namespace lw::engine

namespace lw::settings {

namespace {
engine::SettingsStore& store() { return engine::Engine::current().settings(); }
} // namespace

int getInt(std::string_view key, int defaultValue) { return store().getInt(key, defaultValue); }
float getFloat(std::string_view key, float defaultValue) { return store().getFloat(key, defaultValue); }
std::string getString(std::string_view key, std::string_view defaultValue) {
    return store().getString(key, defaultValue);
}
void setInt(std::string_view key, int value) { store().setInt(key, value); }
void setFloat(std::string_view key, float value) { store().setFloat(key, value); }
void setString(std::string_view key, std::string_view value) { store().setString(key, value); }
bool hasKey(std::string_view key) { return store().hasKey(key); }
void deleteKey(std::string_view key) { store().deleteKey(key); }
void deleteAll() { store().deleteAll(); }
bool save() { return store().save(); }

} // namespace lw::settings
