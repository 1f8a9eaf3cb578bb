#pragma once
// One running app: the runtime, the symbol library with the app's classes, and the root on the
// stage. Both the window and the headless automation drive it; a restart builds it afresh on the
// same store, as a user who closes and reopens the app.

#include <future>
#include <memory>
#include <string>

#include "engine/automation/AutomationHost.h"
#include "engine/files/TextFileLoader.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/render/DisplayRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/Services.h"

namespace lumivara {

class AppHost final : public engine::AutomationHost {
  public:
    struct Settings {
        std::string contentDir;
        std::string storeDir;
        std::uint64_t seed = 1;
        bool virtualTime = true;
        /// The class of the root the host makes: the book's shell, or the recording studio.
        std::string rootClass = "Lumivara";
        /// The studio: the authored content folder accepted takes are written to.
        std::string sourceDir;
        /// A WAV file heard in place of the microphone. Headless runs have a microphone only
        /// with this (or LUMIVARA_MICROPHONE_WAV); the window has the real one otherwise.
        std::string microphoneWav;
    };

    explicit AppHost(Settings settings);
    ~AppHost() override;

    /// Loads the content and shows the root. False, with every fault in `error`, if the content
    /// is broken: the app does not start on a broken library.
    bool start(std::string& error);
    void stop();

    /// The content library, read and checked (`whole`), for a start to take over.
    struct LoadedLibrary {
        std::unique_ptr<engine::SymbolLibrary> library;
        bool whole = false;
    };
    /// Starts reading the library of `contentDir` on a thread of its own, where the platform has
    /// threads (otherwise it is read when waited for), so that the window can open meanwhile.
    /// The read writes nothing to the debug log.
    static std::future<LoadedLibrary> readLibraryInBackground(const std::string& contentDir);
    /// The next start() takes its library from `reading`, reporting the read's progress on the
    /// starting thread while it waits for the rest.
    void takeLibrary(std::future<LoadedLibrary> reading) { reading_ = std::move(reading); }
    /// Opens the audio device, off the app's thread, now and at every restart. The window calls
    /// it once its first frame is up, so that the start shows the screen without waiting for a
    /// driver; sounds started before the device opens are heard once it does.
    void openSoundDevice();

    engine::Runtime& runtime() override { return *runtime_; }
    engine::DisplayObject* root() override { return root_.get(); }
    void restart() override;
    engine::StateRegistry& state() override { return state_; }
    bool screenshot(const std::string& file, std::string& error) override;

    const Settings& settings() const { return settings_; }
    /// Draws the stage for the snapshot and the window; its fonts also measure every text field.
    engine::DisplayRenderer& renderer() { return *renderer_; }
    /// URL opener, rating, share and e-mail: the recording ones headless (what `state opened`,
    /// `ratings`, `shares` and `mails` list), the desktop ones in the window. Kept across
    /// restarts, as the platform's are.
    engine::Services& services() { return *services_; }
    /// Loads shipped text files from the content folder; valid while the app runs.
    engine::TextFileLoader& textFiles() { return *textFiles_; }

  private:
    static LoadedLibrary readLibrary(const std::string& contentDir);
    /// The library read in the background, waited for here, or one read now.
    LoadedLibrary takeReadLibrary();
    void registerState();

    Settings settings_;
    bool soundDeviceWanted_ = false;
    engine::StateRegistry state_;
    std::unique_ptr<engine::DisplayRenderer> renderer_;
    std::unique_ptr<engine::Services> services_;
    // Declared before the runtime so that it outlives the tree the runtime tears down.
    std::unique_ptr<engine::SymbolLibrary> library_;
    std::unique_ptr<engine::Runtime> runtime_;
    // Posts its completions to the runtime's queue, so it goes before the runtime does.
    std::unique_ptr<engine::TextFileLoader> textFiles_;
    engine::DisplayObjectPtr root_;
    std::future<LoadedLibrary> reading_;
};

}  // namespace lumivara
