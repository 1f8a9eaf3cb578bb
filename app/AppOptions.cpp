#include "app/AppOptions.h"

#include <charconv>

namespace lumivara {

const char* usageText() {
    return "usage: lumivara [--headless] [--content DIR] [--store DIR] [--seed N] [--script "
           "FILE|-]\n"
           "                [--log FILE]\n"
           "  Without --headless the app opens its window. --headless runs without display or\n"
           "  audio device, driven by the automation script (see docs/AUTOMATION.md).\n";
}

std::optional<AppOptions> parseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--content") {
            if (!value(o.contentDir))
                return std::nullopt;
        } else if (a == "--store") {
            if (!value(o.storeDir))
                return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script))
                return std::nullopt;
        } else if (a == "--log") {
            if (!value(o.logFile))
                return std::nullopt;
        } else if (a == "--seed") {
            std::string s;
            if (!value(s))
                return std::nullopt;
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), o.seed);
            if (ec != std::errc{} || end != s.data() + s.size()) {
                error = "--seed needs a whole number, not '" + s + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    if (!o.script.empty() && !o.headless) {
        error = "--script works with --headless only";
        return std::nullopt;
    }
    return o;
}

}  // namespace lumivara
