/*
 * Turns the argument list into an AppOptions value, driven by a table with one row per option.
 * parseOptions() splits each argument into a name and an optional value, finds the row, checks the
 * value against what the row asks for and lets the row's function store it. usageText() prints its
 * option list from the same rows, so a new row is parsed and documented at once. Rules that tie
 * two options together are checked after the last argument.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <iomanip>
#include <sstream>

#include "app/keyboard/KeyboardShortcuts.h"

#ifndef LUMIVARA_VERSION
// Stands in when the build defines no version. versionText() appends the macro to a string, so a
// definition has to be a quoted string.
#define LUMIVARA_VERSION "unknown"
#endif

namespace lumivara {

namespace {

// One option of the command line. `valueName` does double duty: the help prints it after the name,
// and the parser demands a value exactly when it is set.
struct OptionRow {
    const char* name;
    const char* shortName;  // nullptr: none
    const char* valueName;  // nullptr: a switch
    const char* help;
    // Stores the value (empty for a switch); false, with `error` set, for a bad value.
    bool (*apply)(AppOptions& o, const std::string& value, std::string& error);
};

// The field is a template argument, so each use is a plain function whose address fits `apply`.
// Giving an option twice keeps the last value.
template <std::string AppOptions::*Field>
bool setText(AppOptions& o, const std::string& value, std::string&) {
    o.*Field = value;
    return true;
}

template <bool AppOptions::*Field>
bool setSwitch(AppOptions& o, const std::string&, std::string&) {
    o.*Field = true;
    return true;
}

// Accepts plain decimal digits within 64 bits: a sign, a leading space or an overflow is an error.
bool parseSeed(AppOptions& o, const std::string& s, std::string& error) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), o.seed);
    // `ec` alone is not enough: for "12x" the conversion succeeds with 12 and stops at the x, so
    // `end` must also have reached the end of the text.
    if (ec != std::errc{} || end != s.data() + s.size()) {
        error = "--seed needs a whole number, not '" + s + "'";
        return false;
    }
    return true;
}

// Help lines longer than the column are continued on the next line with '\n'.
const OptionRow kOptions[] = {
    {"--headless", nullptr, nullptr,
     "run without a window, display or sound device, on a virtual clock\n(docs/AUTOMATION.md)",
     setSwitch<&AppOptions::headless>},
    {"--script", nullptr, "FILE|-",
     "with --headless: run the automation script in FILE, or read it\nfrom standard input",
     setText<&AppOptions::script>},
    {"--content", nullptr, "DIR",
     "read the app's content from DIR (default: the installed content)",
     setText<&AppOptions::contentDir>},
    {"--store", nullptr, "DIR",
     "keep the learner's bookmarks and the window's place in DIR\n(default: "
     "~/.local/share/Lumivara/lumivara)",
     setText<&AppOptions::storeDir>},
    {"--seed", nullptr, "N", "start the run's randomness from N (default 1)", parseSeed},
    {"--log", nullptr, "FILE",
     "write the debug log to FILE in place of the terminal, with the\nroutine lines the "
     "terminal is spared",
     setText<&AppOptions::logFile>},
    {"--studio", nullptr, nullptr,
     "open the teachers' recording studio over the same book in place\nof the book itself",
     setSwitch<&AppOptions::studio>},
    {"--source", nullptr, "DIR",
     "with --studio: write accepted takes to DIR/voice/recorded/\n(default: the source tree's "
     "content/)",
     setText<&AppOptions::sourceDir>},
    {"--microphone-wav", nullptr, "FILE",
     "hear the WAV file FILE in place of the microphone (the studio,\nlisten and repeat)",
     setText<&AppOptions::microphoneWav>},
    {"--help", "-h", nullptr, "print this help and exit", setSwitch<&AppOptions::help>},
    {"--version", nullptr, nullptr, "print the version and exit", setSwitch<&AppOptions::version>},
};

struct KeyHelp {
    const char* keys;
    const char* what;
};

// The keys the window answers, in the order a learner meets them.
const KeyHelp kWindowKeys[] = {
    {"F11", "full screen on or off"},
};

// Matches the whole name exactly, so abbreviations are unknown; a value after '=' must be cut off
// beforehand. The pointer leads into the static table and stays valid.
const OptionRow* findOption(const std::string& name) {
    for (const OptionRow& option : kOptions) {
        if (name == option.name || (option.shortName != nullptr && name == option.shortName)) {
            return &option;
        }
    }
    return nullptr;
}

// Prints the label on the left and each line of `help` from column 22 on. An empty help prints
// nothing, not even the label.
void writeColumns(std::ostream& out, const std::string& left, const std::string& help) {
    constexpr int kColumn = 22;
    std::istringstream lines(help);
    std::string line;
    std::string label = left;
    while (std::getline(lines, line)) {
        // A label needs at least one space before the help: 19 characters still fit, while
        // "--microphone-wav FILE" has 21 (21 + 2 >= 22) and gets a line to itself.
        if (static_cast<int>(label.size()) + 2 >= kColumn) {
            out << "  " << label << "\n";
            label.clear();
        }
        out << "  " << std::left << std::setw(kColumn - 2) << label << line << "\n";
        // Continuation lines are padded with an empty label, which keeps them aligned.
        label.clear();
    }
}

}  // namespace

std::string usageText() {
    std::ostringstream out;
    out << "usage: lumivara [OPTION]...\n"
           "The primer of the Arabic script of the Quran, every explanation spoken in Urdu.\n"
           "Without --headless it opens its window.\n\n"
           "Options:\n";
    for (const OptionRow& option : kOptions) {
        std::string left = option.shortName != nullptr
                               ? std::string(option.shortName) + ", " + option.name
                               : std::string(option.name);
        if (option.valueName != nullptr) {
            left += std::string(" ") + option.valueName;
        }
        writeColumns(out, left, option.help);
    }
    out << "\nKeys in the window:\n";
    for (const KeyHelp& key : kWindowKeys) {
        writeColumns(out, key.keys, key.what);
    }
    for (const keyboard::KeyHelpLine& key : keyboard::keyHelpLines()) {
        writeColumns(out, key.keys, key.what);
    }
    out << "\nExit status: 0 when all went well, 1 when a script had errors, 2 on a bad\n"
           "command line or when the app could not start.\n";
    return out.str();
}

std::string versionText() {
    return std::string("lumivara ") + LUMIVARA_VERSION + "\n";
}

// Works from left to right and stops at the first error. Values stored up to then are dropped with
// `o`, so the caller never sees a half-filled result.
std::optional<AppOptions> parseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only the first '=' splits: "--store=a=b" gives the value "a=b". Short names are not
        // split, so "-h=x" is looked up whole and is unknown.
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const OptionRow* option = findOption(name);
        if (option == nullptr) {
            error = "unknown option '" + args[i] + "'";
            return std::nullopt;
        }
        // Tests for presence, not content, so "--headless=" is refused as well.
        if (option->valueName == nullptr && value) {
            error = name + " takes no value";
            return std::nullopt;
        }
        if (option->valueName != nullptr && !value) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value (" + option->valueName + ")";
                return std::nullopt;
            }
            // The next argument is taken as it stands, which lets "--script -" through; advancing
            // `i` keeps the loop from reading it again as an option.
            value = args[++i];
        }
        // An empty text means "not given" in AppOptions, so accepting "--store=" would silently
        // select the default folder.
        if (option->valueName != nullptr && value->empty()) {
            error = name + " needs a value (" + option->valueName + "), not an empty one";
            return std::nullopt;
        }
        if (!option->apply(o, value.value_or(""), error)) {
            return std::nullopt;
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (!o.script.empty() && !o.headless) {
        error = "--script works with --headless only";
        return std::nullopt;
    }
    if (!o.sourceDir.empty() && !o.studio) {
        error = "--source works with --studio only";
        return std::nullopt;
    }
    return o;
}

}  // namespace lumivara
