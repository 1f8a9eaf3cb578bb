#pragma once
// Where the window opens and how its place is kept between runs. A fresh start opens a portrait
// window in the stage's shape taking most of the usable height of the screen, centred. At close
// the window's size and position (the last ones it had outside full screen) and whether it was
// full screen go to a small text file; the next start opens there again, unless the file is
// damaged or its window would land off every screen now attached, in which case the fresh-start
// placement is used and one debug-log line says why.

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    bool operator==(const WindowGeometry&) const = default;
};

/// The smallest window the stage is still usable in.
inline constexpr int kMinimumWindowWidth = 75;
inline constexpr int kMinimumWindowHeight = 133;

/// A portrait window of the stage's shape, as tall as `share` of the screen's usable height
/// allows (narrower screens limit it by width), centred on that screen.
WindowGeometry freshWindowGeometry(const ScreenArea& usable, double stageWidth, double stageHeight,
                                   double share = 0.9);

/// The file's text for a geometry, and back; a damaged text gives nothing and a reason.
std::string formatWindowGeometry(const WindowGeometry& geometry);
std::optional<WindowGeometry> parseWindowGeometry(const std::string& text, std::string& why);

/// Whether a saved window can be used with these screens: its centre on one of them and its
/// size no smaller than the minimum and no larger than that screen. Otherwise says why.
bool placeableOn(const WindowGeometry& geometry, const std::vector<ScreenArea>& screens,
                 std::string& why);

/// The saved geometry in `file` if there is one that can be used now; a damaged or off-screen
/// one is passed over with a debug-log line. A missing file is the normal first start and says
/// nothing.
std::optional<WindowGeometry> loadWindowPlacement(const std::string& file,
                                                  const std::vector<ScreenArea>& screens);
/// Writes the geometry through a temporary file and a rename, so a crash leaves the old file or
/// the new one; false, with a debug-log line, when it cannot be written.
bool saveWindowPlacement(const std::string& file, const WindowGeometry& geometry);

}  // namespace engine
