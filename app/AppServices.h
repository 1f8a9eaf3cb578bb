#pragma once
// The one app context: the engine facilities the running app reaches from its timeline classes,
// which the library constructs without arguments, and from the screens it makes in code. The
// host fills this in before it makes the root and empties it when the app ends; a facility the
// host did not give is null and its callers skip it.

#include <functional>
#include <memory>
#include <string>

namespace engine {
class AudioInput;
struct BitmapData;
class DisplayObject;
class Services;
class SoundSystem;
class SymbolLibrary;
class TextFileLoader;
}  // namespace engine

namespace lumivara {

struct AppServices {
    std::shared_ptr<engine::SoundSystem> sound;
    /// The loaded content library, for elements made in code by their class name (list rows).
    const engine::SymbolLibrary* library = nullptr;
    /// The folder the local store keeps its files in; empty means the per-user data folder.
    std::string storeDir;
    /// The microphone (or the WAV file standing in for it); null where there is none to ask
    /// for (a headless run without a stand-in). One at a time uses it.
    std::shared_ptr<engine::AudioInput> microphone;
    /// The built content folder the app reads.
    std::string contentDir;
    /// The recording studio: the authored content folder its accepted takes go to.
    std::string sourceDir;
    /// The platform's services: URL opener, rating, share and e-mail (the recording ones in a
    /// headless run). Kept across restarts, as the platform's are.
    engine::Services* services = nullptr;
    /// Loads text files shipped in the content folder, in the background in the window.
    engine::TextFileLoader* textFiles = nullptr;
    /// Draws an element into a picture of the stage's size (750 x 1334) at the best quality,
    /// opaque white below it; empty when nothing can draw.
    std::function<engine::BitmapData(const engine::DisplayObject&)> snapshot;

    /// The services of the app that is running now.
    static AppServices& current();
};

}  // namespace lumivara
