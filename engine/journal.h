#pragma once
// The run's journal: everything a run of the game scene needs to be played again, written as it is played,
// so that a run the system ended (a phone that needed the memory) can be continued at the next launch.
//
// The file, beside the settings file ("<settings file>.journal"), is the four bytes "LWJ1" and then chunks:
// a little-endian 32-bit length, a CRC-32 of the payload, and the payload. The first chunk is the header (the
// build identifier, the seed, the scene, the engine's clock and random streams and the settings as they stood
// when the run began); every later chunk holds the frames since the one before it: each frame's step, how
// its run clock ended, and the input of that frame (the --record lines, with the source each came from). A
// chunk is appended whole at each flush (at least once a second of play, and when the app goes to the
// background), so a kill at any moment leaves a journal that reads back to its last flushed frame: a torn
// or damaged last chunk is dropped, never misread.
#include "engine/input_rig.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lw::engine {

// The identifier of this build of the game: a hash of its sources, made when it is built.
std::string_view buildId();

struct JournalHeader {
    std::string build = {};
    std::uint64_t seed = 0;
    int scene = 0;
    double runClock = 0;
    long long frameCount = 0;
    float timeScale = 1;
    std::string random = {}, effectsRandom = {}; // where the generators stand (Random::state)
    std::string settings = {};                   // the settings file's content
};

struct JournalEvent {
    Source source = Source::Script;
    std::string action; // a --record line without its time: "hold Interact", "click PlayButton"
};

struct JournalFrame {
    double step = 1.0 / 60;
    enum class Clock : std::uint8_t { Sum, Frames, Given } clock = Clock::Sum; // how the run clock ends
    double clockAfter = 0; // Given only
    std::vector<JournalEvent> events; // played before the frame
};

struct Journal {
    JournalHeader header;
    std::vector<JournalFrame> frames;
    std::uint64_t goodBytes = 0; // the length of the part that reads back whole
};

struct JournalRead {
    std::optional<Journal> journal;
    std::string error; // why it cannot be used ("it is torn in its header", "it was made by build ...")
};

// The journal in bytes; never throws. An action that is no --record line makes the journal unusable.
JournalRead parseJournal(std::string_view bytes);
// The journal file: a missing one gives no journal and no error; anything but a regular file of at most
// maxJournalBytes is an error.
JournalRead readJournal(const std::filesystem::path& file);
constexpr std::uint64_t maxJournalBytes = std::uint64_t(64) << 20;

std::filesystem::path journalPathFor(const std::filesystem::path& settingsFile);

// Appends a run to its journal file.
class JournalWriter {
public:
    // A new journal with this header, written (any old one replaced) when the first frame begins, with the
    // run clock then. ok() is false once it cannot be written.
    JournalWriter(std::filesystem::path file, JournalHeader header);
    // The journal read back: appends after its good part (a torn tail is cut off).
    JournalWriter(std::filesystem::path file, std::uint64_t goodBytes);
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    bool ok() const { return !failed_; }
    const std::filesystem::path& file() const { return file_; }

    void event(Source source, std::string_view action);
    // A frame starts with this step at this run clock (the one before it is closed at that clock).
    void beginFrame(double step, double clockBefore, long long frameCount);
    // Closes the open frame at the run clock and appends what was not written yet.
    void flush(double runClock, long long frameCount);
    // The run ended: the journal goes.
    void remove();

private:
    void closeFrame(double runClock, long long frameCount);
    bool append(std::string_view payload);
    std::filesystem::path file_;
    std::optional<JournalHeader> unwritten_;
    int fd_ = -1;
    bool failed_ = false;
    std::string pending_;      // closed frames not written yet
    std::string pendingEvents_; // events of the coming frame
    int pendingEventCount_ = 0;
    bool open_ = false;
    double openStep_ = 0, openClockBefore_ = 0;
    std::string openEvents_;
    int openEventCount_ = 0;
};

} // namespace lw::engine
