#pragma once
// The outcome of loading a shipped text file, as an event: "complete" with the file's text,
// "ioError" when the file could not be read, "securityError" when its path was refused because
// it leaves the content folder. None of them bubbles.

#include <string>

#include "engine/events/Event.h"
#include "engine/files/TextFileLoader.h"

namespace engine {

class TextLoadEvent : public Event {
  public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";

    /// The event type that reports `status`.
    static const char* typeFor(FileStatus status) {
        switch (status) {
            case FileStatus::Ok:
                return COMPLETE;
            case FileStatus::SecurityError:
                return SECURITY_ERROR;
            case FileStatus::IoError:
                break;
        }
        return IO_ERROR;
    }

    explicit TextLoadEvent(TextLoadResult result)
        : Event(typeFor(result.status)), result_(std::move(result)) {}

    FileStatus status() const { return result_.status; }
    /// The path as it was asked for.
    const std::string& relativePath() const { return result_.relativePath; }
    /// The file's bytes after "complete"; empty otherwise.
    const std::string& text() const { return result_.text; }
    /// Why the load failed; empty after "complete".
    const std::string& error() const { return result_.error; }

  private:
    TextLoadResult result_;
};

}  // namespace engine
