#pragma once
// The debug log: one sink for every diagnostic line the engine and the app write. Lines go to
// stderr by default, or to a file; routine lines only to the file. Headless runs also keep them
// so that `state log` can list them. The learner never sees these lines.

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DebugLog {
  public:
    /// The process-wide log.
    static DebugLog& instance();

    /// Writes one line (a trailing line break is added; embedded ones are kept). Safe from any
    /// thread: the library is read on a worker while the window opens, and each line arrives
    /// whole, never mixed with another.
    void write(std::string_view line);
    /// A routine line (a device opened, the first frame shown): kept, and written to the log
    /// file when there is one, but never to the terminal, so that a start that goes well prints
    /// nothing there. Faults and refusals go through write().
    void writeRoutine(std::string_view line);

    /// Sends lines to the given file instead of stderr; false if it cannot be opened, in which
    /// case stderr stays the sink.
    bool openFile(const std::string& path);
    /// True when lines go to a file rather than stderr.
    bool writesToFile() const { return file_ != nullptr; }
    /// Stops writing to stderr or the file (lines are still kept when keeping is on).
    void setQuiet(bool quiet) {
        const std::lock_guard<std::mutex> lock(mutex_);
        quiet_ = quiet;
    }
    /// Keeps every line in memory from now on, for `state log`.
    void setKeeping(bool keep) {
        const std::lock_guard<std::mutex> lock(mutex_);
        keeping_ = keep;
    }
    /// The kept lines; read them where no other thread is writing (the automation's own step).
    const std::vector<std::string>& keptLines() const { return kept_; }
    void clearKept() {
        const std::lock_guard<std::mutex> lock(mutex_);
        kept_.clear();
    }

    ~DebugLog();

  private:
    DebugLog() = default;
    /// Keeps the line when keeping, and writes it to the file, or else to stderr if `toTerminal`.
    void put(std::string_view line, bool toTerminal);
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    bool quiet_ = false;
    bool keeping_ = false;
    std::vector<std::string> kept_;
};

/// Shorthand for DebugLog::instance().write(line).
void logLine(std::string_view line);
/// Shorthand for DebugLog::instance().writeRoutine(line).
void logRoutine(std::string_view line);

}  // namespace engine
