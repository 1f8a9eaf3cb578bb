#pragma once
// Settings of the swipe tool. Nothing in the app changes them; tests may, to see the dots.

#include <string>

namespace lumivara {

struct Config {
    /// Input mode of the swipe tool: one of the TouchType names, or empty for the default.
    static inline std::string SYSTEM_TOUCH_MODE = "";
    /// Draws a dot under each pressed pointer, for diagnosis.
    static inline bool SYSTEM_SHOW_BLOBS = false;
};

}  // namespace lumivara
