#pragma once
// Runs an automation script against a host, line by line: blank lines and lines starting with '#'
// are skipped; each command prints its facts on the output, one a line. A bad command or a path
// that does not exist prints one line starting with "error:" and the script goes on.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/automation/AutomationHost.h"

namespace engine {

class ScriptRunner {
  public:
    /// Longest line read; a longer one (a file with no line breaks) ends the script with an
    /// error, so memory stays bounded whatever the input.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;
    /// Longest `wait` and `swipe`, in milliseconds of virtual time: an hour.
    static constexpr double kMaxMillis = 3600.0 * 1000;
    /// Largest stage coordinate taken, either way; far off the stage, and still exact as an
    /// integer wherever input rounds a position.
    static constexpr double kMaxCoordinate = 1e6;

    ScriptRunner(AutomationHost& host, std::ostream& out) : host_(host), out_(out) {}

    /// Runs every line; returns the number of lines that were errors.
    int run(std::istream& script);
    /// Runs one line (numbered `lineNumber` in messages); false if it was an error.
    bool runLine(const std::string& line, int lineNumber);

  private:
    bool fail(int lineNumber, const std::string& fault);
    DisplayObject* resolve(const std::string& path) const;
    bool readProperty(DisplayObject& object, const std::string& prop, std::string& value) const;

    bool cmdWait(const std::vector<std::string>& args, int line);
    bool cmdPress(const std::vector<std::string>& args, int line, bool fromTouch);
    bool cmdRaw(const std::string& which, const std::vector<std::string>& args, int line);
    bool cmdSwipe(const std::vector<std::string>& args, int line);
    bool cmdKey(const std::vector<std::string>& args, int line);
    /// `key NAME`: a key of the keyboard, by name, with its modifiers.
    bool cmdKeyPress(const std::string& chord, int line);
    bool cmdType(const std::string& rest, int line);
    bool cmdGet(const std::vector<std::string>& args, int line);
    bool cmdState(const std::vector<std::string>& args, int line);
    bool cmdTree(const std::vector<std::string>& args, int line);
    bool cmdScreenshot(const std::string& rest, int line);

    AutomationHost& host_;
    std::ostream& out_;
};

}  // namespace engine
