/*
 * Turns a window's place into text and back, and decides whether a place read from disk may be
 * used. Loading reads, parses and then checks against the screens; the first of these to fail
 * supplies the logged reason, and the caller gets nothing. Writing and parsing share one table of
 * keys, which keeps the two in step. No state is kept between calls.
 */
#include "engine/platform/WindowPlacement.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A saved file is a handful of short lines; anything much longer is not one of ours.
constexpr std::size_t kLongestFile = 4096;

struct Field {
    const char* key;
    int WindowGeometry::*number;  // null for the full-screen flag
};

// Written in this order but accepted in any. Parsing wants every key here, so adding one makes
// files saved without it count as damaged.
const Field kFields[] = {
    {"x", &WindowGeometry::x},         {"y", &WindowGeometry::y},
    {"width", &WindowGeometry::width}, {"height", &WindowGeometry::height},
    {"fullscreen", nullptr},
};

// The number must fill the whole text: "", "12px" and a value too big for int all fail.
bool readInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// The right and bottom edges are outside, so a point on the border of two adjoining screens
// belongs to just one.
bool contains(const ScreenArea& s, double x, double y) {
    return x >= s.x && x < s.x + s.width && y >= s.y && y < s.y + s.height;
}

}  // namespace

WindowGeometry freshWindowGeometry(const ScreenArea& usable, double stageWidth, double stageHeight,
                                   double share) {
    const double aspect = stageWidth / stageHeight;
    double h = stageHeight;
    if (usable.width > 0 && usable.height > 0) {
        // For a 90 by 160 stage on a 1920 by 1080 area with share 0.9, height allows 972 and width
        // 3072, so h is 972; the window becomes 547 wide, at x 686, y 54.
        h = std::min(usable.height * share, usable.width * share / aspect);
    }
    WindowGeometry g;
    g.height = std::max(kMinimumWindowHeight, static_cast<int>(h));
    // Taken from the height after its minimum is applied, so the shape holds unless the width's
    // own minimum takes over.
    g.width = std::max(kMinimumWindowWidth, static_cast<int>(std::lround(g.height * aspect)));
    g.x = usable.x + (usable.width - g.width) / 2;
    g.y = usable.y + (usable.height - g.height) / 2;
    return g;
}

std::string formatWindowGeometry(const WindowGeometry& geometry) {
    std::ostringstream out;
    for (const Field& f : kFields) {
        out << f.key << "=";
        if (f.number != nullptr) {
            out << geometry.*f.number;
        } else {
            out << (geometry.fullScreen ? "true" : "false");
        }
        out << "\n";
    }
    return out.str();
}

std::optional<WindowGeometry> parseWindowGeometry(const std::string& text, std::string& why) {
    WindowGeometry g;
    std::vector<std::string> seen;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) {
            continue;
        }
        const auto eq = line.find('=');
        const std::string key = line.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
        const auto* field = std::find_if(std::begin(kFields), std::end(kFields),
                                         [&](const Field& f) { return key == f.key; });
        if (eq == std::string::npos || field == std::end(kFields)) {
            why = "unknown line '" + line.substr(0, 40) + "'";
            return std::nullopt;
        }
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
            why = "'" + key + "' given twice";
            return std::nullopt;
        }
        seen.push_back(key);
        bool ok = false;
        if (field->number != nullptr) {
            ok = readInt(value, g.*field->number);
        } else {
            ok = value == "true" || value == "false";
            g.fullScreen = value == "true";
        }
        if (!ok) {
            why = "'" + key + "' has the value '" + value.substr(0, 40) + "'";
            return std::nullopt;
        }
    }
    // Unknown and repeated keys were turned away above, so an equal count means each key was given
    // exactly once.
    if (seen.size() != std::size(kFields)) {
        why = "a value is missing";
        return std::nullopt;
    }
    return g;
}

bool placeableOn(const WindowGeometry& g, const std::vector<ScreenArea>& screens,
                 std::string& why) {
    if (g.width < kMinimumWindowWidth || g.height < kMinimumWindowHeight) {
        why = "its size " + std::to_string(g.width) + " x " + std::to_string(g.height) +
              " is below the smallest window";
        return false;
    }
    // Only the centre counts: on a lone 1920 wide screen at 0, a 400 wide window at x 1700 (centre
    // 1900) passes though it hangs over the edge, while x 1800 (centre 2000) does not. Dividing by
    // 2.0 also keeps the sum in double, where extreme saved values cannot overflow int.
    const double cx = g.x + g.width / 2.0, cy = g.y + g.height / 2.0;
    for (const ScreenArea& s : screens) {
        if (contains(s, cx, cy)) {
            if (g.width > s.width || g.height > s.height) {
                why = "it is larger than the screen it is on";
                return false;
            }
            return true;
        }
    }
    why = "it lies off every screen";
    return false;
}

std::optional<WindowGeometry> loadWindowPlacement(const std::string& file,
                                                  const std::vector<ScreenArea>& screens) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    // One byte more than the limit, so an overlong file shows itself without being read to its
    // end.
    std::string text(kLongestFile + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::string why;
    std::optional<WindowGeometry> g;
    // Reaching the end early also sets the fail state, and is the normal case for a short file;
    // failure without end of file means the open or the read went wrong.
    if (!in.eof() && !in) {
        why = "it cannot be read";
    } else if (text.size() > kLongestFile) {
        why = "it is too long";
    } else if ((g = parseWindowGeometry(text, why)) && !placeableOn(*g, screens, why)) {
        g.reset();
    }
    if (!g) {
        logLine("window: the saved place in " + file + " is not used: " + why);
    }
    return g;
}

bool saveWindowPlacement(const std::string& file, const WindowGeometry& geometry) {
    const std::string temporary = file + ".new";
    std::error_code ec;
    // The user's data folder may not exist yet when the app ends before its store was opened.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    {
        // The inner block closes the stream before the rename. A folder that could not be created
        // shows up here as a failed open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << formatWindowGeometry(geometry);
        // Pushes buffered text out first, so that a write error is seen by the check below.
        out.flush();
        if (!out) {
            logLine("window: cannot save the window's place in " + temporary);
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        logLine("window: cannot save the window's place in " + file + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
