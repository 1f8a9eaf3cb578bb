#pragma once
// What lies open over the book, topmost first: the credits screen, the go-to-page dialog, the
// bookmark list, the donation page's two panels, and a level of the match game. Escape closes
// the topmost through the same handler its own close control calls; a layer that covers the
// page also keeps the page from turning under it and takes the focus ring to itself.

#include <span>
#include <string>
#include <vector>

#include "engine/display/Container.h"

namespace lumivara {
class Lumivara;
}

namespace lumivara::keyboard {

struct OpenLayer {
    /// For the log: "credits", "page dialog", ...
    const char* name;
    /// Page turns wait while it is open, and the focus ring keeps to it.
    bool coversPage;
    /// The layer, when it is open; null otherwise.
    engine::Container* (*find)(Lumivara& root);
    /// Closes it, as its own close control does.
    void (*close)(engine::Container& layer);
    /// Elements of the layer that are no stops of the focus ring: backgrounds that only close
    /// it (Escape does that).
    std::vector<std::string> notStops;
};

std::span<const OpenLayer> openLayers();

/// The topmost layer open now, or null.
const OpenLayer* topmostOpenLayer(Lumivara& root, engine::Container** found = nullptr);

}  // namespace lumivara::keyboard
