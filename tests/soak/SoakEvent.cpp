/*
 * Turns events into lines of text and back, so that a printed list can be replayed. Both
 * directions share one table: writing puts out the word, a key's path, then the numbers, and
 * reading takes them in that order and checks how many numbers came. Paths are interned as an
 * event is built, so copying an event copies only a view.
 */
#include "SoakEvent.h"

#include <cmath>
#include <set>
#include <sstream>

namespace soak {

namespace {

struct Word {
    Event::Kind kind;
    const char* word;
    std::size_t numbers;
};

constexpr Word kWords[] = {
    {Event::Kind::Wait, "wait", 1},       {Event::Kind::Tap, "tap", 2},
    {Event::Kind::Down, "down", 2},       {Event::Kind::Move, "move", 2},
    {Event::Kind::Up, "up", 2},           {Event::Kind::Swipe, "swipe", 5},
    {Event::Kind::Key, "key", 1},         {Event::Kind::Restart, "restart", 0},
    {Event::Kind::StopAll, "stopall", 0},
};

const Word& wordOf(Event::Kind kind) {
    for (const Word& w : kWords) {
        if (w.kind == kind) {
            return w;
        }
    }
    return kWords[0];
}

// One copy of each path, for the life of the program.
std::string_view intern(std::string_view path) {
    // Set nodes never move, so views handed out earlier stay valid as paths are added.
    static std::set<std::string, std::less<>> kept;
    auto it = kept.find(path);
    if (it == kept.end()) {
        it = kept.emplace(path).first;
    }
    return *it;
}

}  // namespace

Event::Event(Kind k, std::initializer_list<double> n, std::string_view p)
    : kind(k), path(p.empty() ? std::string_view() : intern(p)) {
    for (double v : n) {
        if (count < numbers.size()) {
            numbers[count++] = v;
        }
    }
}

std::string toText(const Event& e) {
    std::ostringstream out;
    out << wordOf(e.kind).word;
    if (e.kind == Event::Kind::Key) {
        out << ' ' << e.path;
    }
    for (std::size_t i = 0; i < e.count; ++i) {
        // Rounded to whole numbers: 12.6 is written as 13, and a replay gets 13.
        out << ' ' << std::lround(e.numbers[i]);
    }
    return out.str();
}

std::optional<Event> parseEvent(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    for (const Word& w : kWords) {
        if (word != w.word) {
            continue;
        }
        std::string path;
        if (w.kind == Event::Kind::Key && !(in >> path)) {
            return std::nullopt;
        }
        // The constructor interns the path, so the event's view outlives this local string.
        Event e(w.kind, {}, path);
        double n = 0;
        while (in >> n) {
            if (e.count == e.numbers.size()) {
                return std::nullopt;
            }
            e.numbers[e.count++] = n;
        }
        // "tap 10" brings one number where the table wants two, so it is refused.
        if (e.count != w.numbers) {
            return std::nullopt;
        }
        return e;
    }
    return std::nullopt;
}

}  // namespace soak
