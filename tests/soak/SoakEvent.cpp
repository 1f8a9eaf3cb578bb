#include "SoakEvent.h"

#include <cmath>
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

}  // namespace

std::string toText(const Event& e) {
    std::ostringstream out;
    out << wordOf(e.kind).word;
    if (e.kind == Event::Kind::Key) {
        out << ' ' << e.path;
    }
    for (double n : e.numbers) {
        out << ' ' << std::lround(n);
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
        Event e;
        e.kind = w.kind;
        if (e.kind == Event::Kind::Key && !(in >> e.path)) {
            return std::nullopt;
        }
        double n = 0;
        while (in >> n) {
            e.numbers.push_back(n);
        }
        if (e.numbers.size() != w.numbers) {
            return std::nullopt;
        }
        return e;
    }
    return std::nullopt;
}

}  // namespace soak
