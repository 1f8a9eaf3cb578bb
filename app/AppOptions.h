#pragma once
// The command line of the lumivara binary.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumivara {

struct AppOptions {
    bool headless = false;
    std::string contentDir;  // empty: the installation's content folder
    std::string storeDir;    // empty: the per-user data folder
    std::uint64_t seed = 1;
    std::string script;  // headless: a file, or "-" for standard input; empty: none
    std::string logFile;
    bool help = false;
    bool version = false;
    /// The teachers' recording studio in place of the book.
    bool studio = false;
    /// The studio: the authored content folder accepted takes go to (voice/recorded/);
    /// empty: the content/ of the source tree the program was built from.
    std::string sourceDir;
    /// A WAV file heard in place of the microphone; empty: the microphone.
    std::string microphoneWav;
};

/// Parses argv (without the program's name); on a bad argument returns nothing and sets
/// `error`. Options take their value as the next argument or after '=' (--store=DIR).
std::optional<AppOptions> parseOptions(const std::vector<std::string>& args, std::string& error);
/// Every option, then the keys the window answers.
std::string usageText();
/// "lumivara VERSION".
std::string versionText();

}  // namespace lumivara
