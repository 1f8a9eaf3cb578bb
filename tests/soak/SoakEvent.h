#pragma once
// One input of the soak, in the automation script's own words where the script has them, so a
// failing run prints a list that reads like a script:
//
//   wait MS | down X Y | move X Y | up X Y | swipe X1 Y1 X2 Y2 MS | key PATH CODE | restart
//
// plus `tap X Y` (a touch pressed and released in place) and `stopall` (the global stop, as
// the pause button and every lesson tap call it).

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace soak {

// Kept by the million, so an event holds nothing on the heap: its numbers in place and its path
// as a view of one kept copy per distinct path, and the soak's own record does not show up as
// the app's memory growing.
struct Event {
    enum class Kind { Wait, Tap, Down, Move, Up, Swipe, Key, Restart, StopAll };
    Kind kind = Kind::Wait;
    std::array<double, 5> numbers{};  // coordinates, milliseconds or the key's code
    std::size_t count = 0;            // how many of them
    std::string_view path;            // the text field a key goes to

    Event() = default;
    Event(Kind k, std::initializer_list<double> n = {}, std::string_view p = {});
    double operator[](std::size_t i) const { return numbers[i]; }
};

std::string toText(const Event& e);
/// Reads a line toText wrote; nullopt for anything else.
std::optional<Event> parseEvent(const std::string& line);

}  // namespace soak
