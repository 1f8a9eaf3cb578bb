#include "app/AppMain.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/AppHost.h"
#include "app/AppOptions.h"
#include "app/studio/StudioScreen.h"
#include "app/studio/StudioSource.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformLoop.h"
#include "engine/platform/StageWindow.h"
#include "engine/platform/UserDataFolder.h"
#include "engine/runtime/ContentPrefetch.h"
#include "engine/runtime/Paths.h"

namespace lumivara {

namespace {

// The installation's folder under share/.
constexpr const char* kDataName = "lumivara";
// The window's size and place between runs, in the user's data folder beside the store.
constexpr const char* kWindowPlacementFile = "window.conf";

int runHeadless(AppHost& host, const AppOptions& options) {
    if (options.script.empty()) {
        return 0;
    }
    std::ifstream file;
    std::istream* in = &std::cin;
    if (options.script != "-") {
        // A folder opens like a file and reads as empty: refuse it as the missing file it is.
        std::error_code ec;
        if (!std::filesystem::is_directory(options.script, ec)) {
            file.open(options.script);
        }
        if (!file.is_open() || !file) {
            std::cerr << "lumivara: cannot read the script " << options.script << "\n";
            return 2;
        }
        in = &file;
    }
    engine::ScriptRunner runner(host, std::cout);
    return runner.run(*in) > 0 ? 1 : 0;
}

/// The content folder of the build tree or of an installation; false, with the places looked
/// in on stderr, when there is none.
bool findInstalledContent(std::string& folder) {
    const auto candidates =
        engine::contentFolderCandidates(kDataName, engine::ContentSearch::fromEnvironment());
    folder = engine::findContentFolder(candidates);
    if (!folder.empty()) {
        return true;
    }
    std::cerr << "lumivara: no content folder found; looked in:\n";
    for (const auto& candidate : candidates) {
        std::cerr << "  " << candidate << "\n";
    }
    std::cerr << "lumivara: reinstall the app, or give the folder with --content DIR\n";
    return false;
}

int runWindow(AppHost& host, engine::StageWindow& window) {
    // Between a failed restart and the next start there is no runtime to show.
    window.show([&host]() { return host.root() != nullptr ? &host.runtime() : nullptr; },
                host.renderer());
    window.onFirstFrame([&host] { host.openSoundDevice(); });
    return engine::runPlatformLoop(window, host);
}

}  // namespace

int appMain(int argc, char** argv) {
    std::string error;
    const auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "lumivara: " << error << "\n" << usageText();
        return 2;
    }
    if (options->help) {
        std::cout << usageText();
        return 0;
    }
    if (options->version) {
        std::cout << versionText();
        return 0;
    }
    auto& log = engine::DebugLog::instance();
    if (!options->logFile.empty()) {
        log.openFile(options->logFile);
    }
    log.setKeeping(options->headless);

    AppHost::Settings settings;
    settings.contentDir = options->contentDir;
    if (settings.contentDir.empty() && !findInstalledContent(settings.contentDir)) {
        return 2;
    }
    settings.storeDir = options->storeDir.empty() ? engine::userDataFolder() : options->storeDir;
    settings.seed = options->seed;
    settings.virtualTime = options->headless;
    settings.microphoneWav = options->microphoneWav;
    if (options->studio) {
        settings.rootClass = studio::StudioScreen::kClass;
        settings.sourceDir =
            options->sourceDir.empty() ? studio::defaultSourceFolder() : options->sourceDir;
    }
    // The disk starts reading the content now, while the window opens.
    const engine::ContentPrefetch prefetch(settings.contentDir);
    // The library is read while the window opens. The window opens before anything else, so
    // that a machine without a display says so before any loading is reported.
    std::future<AppHost::LoadedLibrary> library;
    std::unique_ptr<engine::StageWindow> window;
    if (!options->headless) {
        library = AppHost::readLibraryInBackground(settings.contentDir);
        engine::StageWindowSettings windowSettings;
        if (!settings.storeDir.empty()) {
            windowSettings.placementFile =
                (std::filesystem::path(settings.storeDir) / kWindowPlacementFile).string();
        }
        window = engine::StageWindow::open(windowSettings, error);
        if (!window) {
            std::cerr << "lumivara: " << error << "; use --headless to run without a window\n";
            return 2;
        }
    }
    AppHost host(settings);
    if (library.valid()) {
        host.takeLibrary(std::move(library));
    }
    if (!host.start(error)) {
        std::cerr << "lumivara: " << error << "\n";
        return 2;
    }
    if (options->headless) {
        return runHeadless(host, *options);
    }
    return runWindow(host, *window);
}

}  // namespace lumivara
