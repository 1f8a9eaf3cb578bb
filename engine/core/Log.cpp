/*
 * Funnels both kinds of log line through put, which keeps the line in memory if asked and then
 * picks a sink: the file, else stderr, else none for routine lines.
 */
#include "engine/core/Log.h"

namespace engine {

DebugLog& DebugLog::instance() {
    static DebugLog log;
    return log;
}

DebugLog::~DebugLog() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void DebugLog::write(std::string_view line) {
    put(line, true);
}

void DebugLog::writeRoutine(std::string_view line) {
    put(line, false);
}

void DebugLog::put(std::string_view line, bool toTerminal) {
    std::string whole(line);
    whole += '\n';
    const std::lock_guard<std::mutex> lock(mutex_);
    // Keeping comes before the quiet test, so a quiet log still collects lines.
    if (keeping_) {
        kept_.emplace_back(line);
    }
    std::FILE* out = file_ != nullptr ? file_ : toTerminal ? stderr : nullptr;
    if (quiet_ || out == nullptr) {
        return;
    }
    std::fwrite(whole.data(), 1, whole.size(), out);
    // Flushed per line, so what was logged is not left in the buffer if the process crashes.
    std::fflush(out);
}

bool DebugLog::openFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (f == nullptr) {
        // Called before the lock is taken: put locks the same mutex, which is not recursive.
        write("log: cannot open log file " + path + ", writing to stderr");
        return false;
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    file_ = f;
    return true;
}

void logLine(std::string_view line) {
    DebugLog::instance().write(line);
}

void logRoutine(std::string_view line) {
    DebugLog::instance().writeRoutine(line);
}

}  // namespace engine
