/*
 * Stores a run as a file of checksummed chunks and reads it back. After four magic bytes comes a
 * header chunk with the state the run started from, then chunks of frames, each frame with its
 * step, its clock and the input events before it. JournalWriter gathers events, ties them to the
 * next frame in beginFrame(), and writes finished frames as one chunk in flush(). parseJournal()
 * accepts whole chunks up to the first torn one and reports how many bytes were good, which the
 * second JournalWriter constructor needs to go on in the same file.
 */
#include "engine/journal.h"

#include "engine/script.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lw::engine {

namespace {

constexpr std::string_view magic = "LWJ1";
// 16 MiB; a longer length field is taken as damage when reading.
constexpr std::uint32_t maxChunk = 16u << 20;

// The flags byte opens each frame and says what follows: the step as a double unless fixedStep is
// set, the clock as a double unless one of the clock flags is set, then the events. The two clock
// flags exclude each other.
enum FrameFlags : std::uint8_t {
    fixedStep = 1,    // the step is a 60th of a second
    clockFrames = 2,  // the run clock ends as frames / 60 (headless runs)
    clockSum = 4,     // the run clock ends as the one before plus the step (windowed runs)
    hasEvents = 8,
};

// The common reflected CRC-32, as used by zip and gzip. The table is built on the first call and
// kept.
std::uint32_t crc32(std::string_view bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes the bytes
// 0xAC 0x02.
void putVarint(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out += char((v & 0x7f) | 0x80);
        v >>= 7;
    }
    out += char(v);
}
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char(v >> (8 * i) & 0xff);
}
void putU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out += char(v >> (8 * i) & 0xff);
}
// The bits are stored, not a decimal text, so a clock or step comes back exactly.
void putDouble(std::string& out, double v) { putU64(out, std::bit_cast<std::uint64_t>(v)); }
void putText(std::string& out, std::string_view s) {
    putVarint(out, s.size());
    out += s;
}

// Reads what the put functions wrote; any read past the end leaves it failed.
struct Reader {
    std::string_view in;
    bool failed = false;
    bool done() const { return in.empty(); }
    std::uint8_t byte() {
        // failed is not cleared again, so a caller can read several values and test once at the
        // end.
        if (in.empty()) return failed = true, 0;
        auto b = std::uint8_t(in[0]);
        in.remove_prefix(1);
        return b;
    }
    std::uint64_t fixed(int bytes) {
        if (in.size() < std::size_t(bytes)) return failed = true, 0;
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= std::uint64_t(std::uint8_t(in[i])) << (8 * i);
        in.remove_prefix(std::size_t(bytes));
        return v;
    }
    double real() { return std::bit_cast<double>(fixed(8)); }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        // Ten bytes are enough for 64 bits; if the tenth still says more follow, the number is
        // refused.
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b = byte();
            if (failed) return 0;
            v |= std::uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        return failed = true, 0;
    }
    std::string text() {
        std::uint64_t n = varint();
        // A length beyond the remaining bytes fails instead of giving a shortened text.
        if (failed || n > in.size()) return failed = true, std::string();
        std::string s(in.substr(0, n));
        in.remove_prefix(n);
        return s;
    }
};

// The order and widths here must match the header part of parseJournal(). A scene of -1 goes out
// as 0xffffffff and comes back as -1.
std::string headerPayload(const JournalHeader& h) {
    std::string p;
    putText(p, h.build);
    putU64(p, h.seed);
    putU32(p, std::uint32_t(h.scene));
    putDouble(p, h.runClock);
    putU64(p, std::uint64_t(h.frameCount));
    putU32(p, std::bit_cast<std::uint32_t>(h.timeScale));
    putText(p, h.random);
    putText(p, h.effectsRandom);
    putText(p, h.settings);
    return p;
}

std::string chunk(std::string_view payload) {
    std::string c;
    putU32(c, std::uint32_t(payload.size()));
    putU32(c, crc32(payload));
    c += payload;
    return c;
}

// An action the rig or a script can play again: the --record forms only.
bool playable(std::string_view action) {
    // The 0 in front stands in for the time a script line starts with. Asking for exactly one
    // action also refuses a text that parses as none or as several.
    std::istringstream line("0 " + std::string(action));
    auto parsed = parseScript(line, "journal");
    return parsed.error.empty() && parsed.actions.size() == 1;
}

bool readFrames(std::string_view payload, std::vector<JournalFrame>& frames) {
    Reader r{payload};
    while (!r.done()) {
        JournalFrame f;
        std::uint8_t flags = r.byte();
        // An unknown bit could mean extra data of unknown size, and the frames after it would be
        // read from the wrong place.
        if (flags & ~(fixedStep | clockFrames | clockSum | hasEvents)) return false;
        // The same expression as in closeFrame(), so the step is the identical double.
        f.step = flags & fixedStep ? 1.0 / 60 : r.real();
        if ((flags & clockFrames) && (flags & clockSum)) return false;
        f.clock = flags & clockFrames ? JournalFrame::Clock::Frames
                  : flags & clockSum  ? JournalFrame::Clock::Sum
                                      : JournalFrame::Clock::Given;
        if (f.clock == JournalFrame::Clock::Given) f.clockAfter = r.real();
        if (flags & hasEvents) {
            std::uint64_t n = r.varint();
            // The writer sets hasEvents only for a count above zero. Each event takes at least two
            // bytes, source and text length, so a count above the bytes left cannot be true.
            if (r.failed || n == 0 || n > r.in.size()) return false;
            for (std::uint64_t i = 0; i < n; ++i) {
                std::uint8_t source = r.byte();
                std::string action = r.text();
                if (r.failed || source >= std::uint8_t(Source::Count) || !playable(action)) return false;
                f.events.push_back({Source(source), std::move(action)});
            }
        }
        if (r.failed) return false;
        frames.push_back(std::move(f));
    }
    return true;
}

std::string errnoText() { return std::strerror(errno); }

} // namespace

std::filesystem::path journalPathFor(const std::filesystem::path& settingsFile) {
    // Appends to the whole name and keeps the extension: settings.json gives
    // settings.json.journal.
    auto file = settingsFile;
    file += ".journal";
    return file;
}

JournalRead parseJournal(std::string_view bytes) {
    if (bytes.size() > maxJournalBytes) return {std::nullopt, "it is larger than 64 MB"};
    if (!bytes.starts_with(magic)) return {std::nullopt, "it is not a journal of this game"};
    Reader r{bytes.substr(magic.size())};
    Journal j;
    bool first = true;
    while (!r.done()) {
        // Offset of this chunk in the file, taken before its length and checksum are read; it is 4
        // for the header.
        std::size_t at = bytes.size() - r.in.size();
        std::uint64_t length = r.fixed(4), crc = r.fixed(4);
        bool whole = !r.failed && length <= maxChunk && length <= r.in.size() &&
                     crc32(r.in.substr(0, length)) == crc;
        if (!whole) {
            if (first) return {std::nullopt, "its header is torn or damaged"};
            break; // a torn last chunk: everything before it stands
        }
        std::string_view payload = r.in.substr(0, length);
        r.in.remove_prefix(length);
        if (first) {
            Reader h{payload};
            j.header.build = h.text();
            j.header.seed = h.fixed(8);
            j.header.scene = int(std::uint32_t(h.fixed(4)));
            j.header.runClock = h.real();
            j.header.frameCount = (long long)h.fixed(8);
            j.header.timeScale = std::bit_cast<float>(std::uint32_t(h.fixed(4)));
            j.header.random = h.text();
            j.header.effectsRandom = h.text();
            j.header.settings = h.text();
            if (h.failed || !h.done() || j.header.frameCount < 0) return {std::nullopt, "its header does not read"};
            first = false;
        } else if (!readFrames(payload, j.frames)) {
            // Unlike a torn end, this chunk has a matching checksum but contents that make no
            // sense, so the whole journal is refused.
            return {std::nullopt, "frame data after frame " + std::to_string(j.frames.size()) + " does not read"};
        }
        // The 8 is the length and checksum in front of the payload: a header of 100 bytes at
        // offset 4 ends at 112.
        j.goodBytes = at + 8 + length;
    }
    if (first) return {std::nullopt, "it has no header"};
    return {std::move(j), {}};
}

JournalRead readJournal(const std::filesystem::path& file) {
    // O_NONBLOCK keeps open from waiting for a writer if the path is a named pipe; the check for a
    // regular file then turns it away.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // No file is an ordinary case: the result has neither a journal nor a message.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return {std::nullopt, "it could not be opened: " + errnoText()};
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return {std::nullopt, "it could not be examined: " + errnoText()};
    if (!S_ISREG(info.st_mode)) return {std::nullopt, "it is not a regular file"};
    if (std::uint64_t(info.st_size) > maxJournalBytes) return {std::nullopt, "it is larger than 64 MB"};
    std::string bytes;
    bytes.reserve(std::size_t(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, std::size_t(n));
            // Checked again while reading, since the file can grow after fstat.
            if (bytes.size() > maxJournalBytes) return {std::nullopt, "it is larger than 64 MB"};
        } else if (n == 0) {
            return parseJournal(bytes);
        } else if (errno != EINTR) {
            return {std::nullopt, "it could not be read: " + errnoText()};
        }
    }
}

// Leaves the disk alone until the first beginFrame(), so a file already at this path stays until a
// frame really runs.
JournalWriter::JournalWriter(std::filesystem::path file, JournalHeader header)
    : file_(std::move(file)), unwritten_(std::move(header)) {}

// Goes on in an existing file. The torn end must be cut off first, because a reader stops at the
// first bad chunk and would not reach what is added behind it. Without O_CREAT a missing file
// leaves the writer failed.
JournalWriter::JournalWriter(std::filesystem::path file, std::uint64_t goodBytes) : file_(std::move(file)) {
    fd_ = ::open(file_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd_ >= 0 && (::ftruncate(fd_, off_t(goodBytes)) != 0 || ::lseek(fd_, 0, SEEK_END) < 0)) {
        ::close(fd_);
        fd_ = -1;
    }
    failed_ = fd_ < 0;
}

JournalWriter::~JournalWriter() {
    if (fd_ >= 0) ::close(fd_);
}

// Events gather for the next beginFrame(), so one that arrives while a frame is open belongs to
// the frame after it.
void JournalWriter::event(Source source, std::string_view action) {
    if (failed_) return;
    pendingEvents_ += char(source);
    putText(pendingEvents_, action);
    ++pendingEventCount_;
}

void JournalWriter::beginFrame(double step, double clockBefore, long long frameCount) {
    if (failed_) return;
    if (unwritten_) {
        // The header takes the clock of the moment the first frame begins, not that of
        // construction.
        unwritten_->runClock = clockBefore;
        fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
        failed_ = fd_ < 0 || !append(std::string(magic) + chunk(headerPayload(*unwritten_)));
        unwritten_.reset();
        if (failed_) return;
    }
    // The previous frame gets its final clock only now, so a change made to the clock after that
    // frame is still caught.
    closeFrame(clockBefore, frameCount - 1);
    open_ = true;
    openStep_ = step;
    openClockBefore_ = clockBefore;
    openEvents_ = std::move(pendingEvents_);
    openEventCount_ = pendingEventCount_;
    pendingEvents_.clear();
    pendingEventCount_ = 0;
}

void JournalWriter::closeFrame(double runClock, long long frameCount) {
    if (!open_) return;
    open_ = false;
    std::uint8_t flags = 0;
    // Exact comparison is intended: a flag may replace the stored double only if the formula gives
    // the very same value. With frameCount 6 and a clock of 0.1, 6 / 60.0 matches, and a frame
    // without events at the fixed step takes one byte, 3.
    if (openStep_ == 1.0 / 60) flags |= fixedStep;
    if (runClock == double(frameCount) / 60.0)
        flags |= clockFrames;
    else if (runClock == openClockBefore_ + openStep_)
        flags |= clockSum;
    if (openEventCount_) flags |= hasEvents;
    pending_ += char(flags);
    if (!(flags & fixedStep)) putDouble(pending_, openStep_);
    if (!(flags & (clockFrames | clockSum))) putDouble(pending_, runClock);
    if (openEventCount_) {
        putVarint(pending_, std::uint64_t(openEventCount_));
        pending_ += openEvents_;
    }
}

// Call it between frames, with the clock and count the last frame ended on: it closes the open
// frame, and the closeFrame() in the next beginFrame() then does nothing. Events already waiting
// stay for the next frame.
void JournalWriter::flush(double runClock, long long frameCount) {
    if (failed_ || unwritten_) return;
    closeFrame(runClock, frameCount);
    if (pending_.empty()) return;
    // After a failed write the writer stays silent, as chunks behind a partly written one could
    // not be read.
    failed_ = !append(chunk(pending_));
    pending_.clear();
}

bool JournalWriter::append(std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than asked, so the loop goes on with the rest, and a call
        // interrupted by a signal is repeated.
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

void JournalWriter::remove() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // Turns later event(), beginFrame() and flush() calls into no-ops, so the file is not created
    // again.
    failed_ = true;
    unwritten_.reset();
    std::error_code ec;
    std::filesystem::remove(file_, ec);
}

} // namespace lw::engine
