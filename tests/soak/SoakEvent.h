#pragma once
// One input of the soak, in the automation script's own words where the script has them, so a
// failing run prints a list that reads like a script:
//
//   wait MS | down X Y | move X Y | up X Y | swipe X1 Y1 X2 Y2 MS | key PATH CODE | restart
//
// plus `tap X Y` (a touch pressed and released in place) and `stopall` (the global stop, as
// the pause button and every lesson tap call it).

#include <optional>
#include <string>
#include <vector>

namespace soak {

struct Event {
    enum class Kind { Wait, Tap, Down, Move, Up, Swipe, Key, Restart, StopAll };
    Kind kind = Kind::Wait;
    std::vector<double> numbers;  // coordinates, milliseconds or the key's code
    std::string path;             // the text field a key goes to
};

std::string toText(const Event& e);
/// Reads a line toText wrote; nullopt for anything else.
std::optional<Event> parseEvent(const std::string& line);

}  // namespace soak
