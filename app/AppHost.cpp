#include "app/AppHost.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/Lumivara.h"
#include "app/timeline/TimelineClasses.h"
#include "app/timeline/book/BookmarkRecord.h"
#include "engine/core/LoadProgress.h"
#include "engine/core/Log.h"
#include "engine/platform/BackgroundThreads.h"
#include "engine/render/StagePicture.h"
#include "engine/sound/ClipSoundDecorator.h"
#include "engine/sound/SoundReport.h"
#include "engine/sound/SoundSystem.h"
#include "engine/sound/capture/AudioInputFactory.h"
#include "engine/ui/ContentImageDecoder.h"

namespace lumivara {

namespace {

/// Makes the sound system (the null device headless, the audio device in the window), binds the
/// library's sound clips to it and hands it to the app through AppServices. Headless runs mix in
/// virtual time on the runtime's clock, so every sound ends on the frame it would end on with a
/// device; the window falls back to that when no device opens, and says so in one line: the
/// learner's machine may simply have no sound card.
void startSound(engine::Runtime& runtime, engine::SymbolLibrary& library,
                const std::string& contentDir, bool headless) {
    auto sound = headless ? engine::SoundSystem::createHeadless(runtime.clock(), contentDir)
                          : engine::SoundSystem::createForDevice(runtime.clock(), contentDir);
    sound->setDeviceAnswer([](const std::string& whyNot) {
        const std::string line = "no sound device (" + whyNot + "); going on without sound";
        std::cerr << "lumivara: " << line << "\n";
        if (engine::DebugLog::instance().writesToFile()) {
            engine::logLine("sound: " + line);
        }
    });
    engine::installClipSound(library, sound);
    runtime.addEnterFrame([weak = std::weak_ptr<engine::SoundSystem>(sound)] {
        if (auto s = weak.lock()) {
            s->update();
        }
    });
    AppServices::current().sound = std::move(sound);
}

/// The microphone, or null where there is none to ask for: a headless run hears one only from
/// a stand-in file, so that tests and scripts never reach for a device.
std::shared_ptr<engine::AudioInput> makeMicrophone(const AppHost::Settings& settings,
                                                   const engine::Clock& clock) {
    const char* fromEnvironment = std::getenv(engine::kMicrophoneWavVariable);
    const bool standIn =
        !settings.microphoneWav.empty() || (fromEnvironment != nullptr && *fromEnvironment != 0);
    if (settings.virtualTime && !standIn) {
        return nullptr;
    }
    return engine::makeAudioInput({settings.microphoneWav}, clock);
}
}  // namespace

AppHost::AppHost(Settings settings) : settings_(std::move(settings)) {
    // Read once per launch: the app never changes a setting while it runs.
    Constants::load(settings_.contentDir + "/config/lumivara.conf");
    // Headless runs (virtual time) hand nothing to the platform: they record it.
    if (settings_.virtualTime) {
        services_ = engine::Services::recording();
    } else {
        engine::Services::DesktopOptions desktop;
        // The desktop has no rating dialog: rating opens the app's store page as configured.
        desktop.storePageUrl = Constants::strApplicationURL;
        if (!settings_.storeDir.empty()) {
            desktop.shareFolder = settings_.storeDir + "/shares";
        }
        services_ = engine::Services::desktop(std::move(desktop));
    }
}

AppHost::~AppHost() {
    stop();
    engine::TextField::setMeasurer(nullptr);
}

AppHost::LoadedLibrary AppHost::readLibrary(const std::string& contentDir) {
    LoadedLibrary read;
    read.library = std::make_unique<engine::SymbolLibrary>();
    engine::SymbolLibrary& library = *read.library;
    registerTimelineClasses(library.classes());
    // Authored pictures (`bitmap - src=...`), each decoded once per start and shared.
    library.setImageProvider(
        [decode = engine::contentImageDecoder(engine::ContentFolder(contentDir)),
         kept = std::map<std::string, std::shared_ptr<const engine::BitmapData>>()](
            const std::string& source) mutable {
            auto [it, fresh] = kept.try_emplace(source);
            if (fresh) {
                engine::ImageLoader::Decoded decoded = decode(source);
                if (!decoded.pixels) {
                    engine::logLine("picture " + source + ": " + decoded.error);
                }
                it->second = decoded.pixels;
            }
            return it->second;
        });
    library.addFolder(contentDir + "/library");
    read.whole = library.finish();
    return read;
}

std::future<AppHost::LoadedLibrary> AppHost::readLibraryInBackground(
    const std::string& contentDir) {
    if (!engine::backgroundThreadsAvailable()) {
        return std::async(std::launch::deferred, [contentDir] { return readLibrary(contentDir); });
    }
    // The read's progress reaches the waiting thread through `progress`, which both share.
    auto progress = std::make_shared<std::atomic<double>>(0.0);
    auto reading = std::async(std::launch::async, [contentDir, progress] {
        const engine::LoadProgressRedirect toTheWaitingThread(
            [progress](double fraction) { *progress = fraction; });
        return readLibrary(contentDir);
    });
    // Whoever waits reports the progress on its own thread, where the loading screen listens.
    return std::async(std::launch::deferred, [reading = std::move(reading), progress]() mutable {
        constexpr auto kReportEvery = std::chrono::milliseconds(5);
        while (reading.wait_for(kReportEvery) != std::future_status::ready) {
            engine::reportLoadProgress(*progress);
        }
        engine::reportLoadProgress(*progress);
        return reading.get();
    });
}

AppHost::LoadedLibrary AppHost::takeReadLibrary() {
    if (reading_.valid()) {
        return reading_.get();
    }
    return readLibrary(settings_.contentDir);
}

bool AppHost::start(std::string& error) {
    stop();
    if (!renderer_) {
        // One set of fonts for the whole process: text is measured with the faces it is drawn
        // with, headless or in the window.
        renderer_ = engine::DisplayRenderer::withStandardFonts(settings_.contentDir);
        engine::TextRenderer::installMeasurer(renderer_->text());
    }
    LoadedLibrary read = takeReadLibrary();
    library_ = std::move(read.library);
    if (!read.whole) {
        error = "the content library is broken:";
        for (const auto& e : library_->errors()) {
            error += "\n  " + e;
        }
        library_.reset();
        return false;
    }
    runtime_ = std::make_unique<engine::Runtime>(
        engine::Runtime::Options{settings_.virtualTime, settings_.seed});
    startSound(*runtime_, *library_, settings_.contentDir, settings_.virtualTime);
    if (soundDeviceWanted_) {
        AppServices::current().sound->openDevice();  // a restart: the window is showing
    }
    AppServices::current().microphone = makeMicrophone(settings_, runtime_->clock());
    textFiles_ = std::make_unique<engine::TextFileLoader>(
        engine::ContentFolder(settings_.contentDir),
        [scheduler = &runtime_->scheduler()](std::function<void()> task) {
            scheduler->postFromAnyThread(std::move(task));
        },
        // Headless runs read on the app's thread, so a script sees the same order every time.
        settings_.virtualTime ? engine::TextFileLoader::Mode::SingleThreaded
                              : engine::TextFileLoader::Mode::Background);
    engine::ImageLoader::setDecoder(
        engine::contentImageDecoder(engine::ContentFolder(settings_.contentDir)));
    registerState();
    AppServices& app = AppServices::current();
    app.library = library_.get();
    app.storeDir = settings_.storeDir;
    app.contentDir = settings_.contentDir;
    app.sourceDir = settings_.sourceDir;
    app.services = services_.get();
    app.textFiles = textFiles_.get();
    app.snapshot = [renderer = renderer_.get()](const engine::DisplayObject& object) {
        return engine::stageSnapshot(*renderer, object);
    };
    root_ = library_->create(settings_.rootClass);
    if (!root_) {
        error = "the content library has no symbol '" + settings_.rootClass + "'";
        stop();
        return false;
    }
    runtime_->stage().addChild(root_);
    if (auto* clip = dynamic_cast<engine::Clip*>(root_.get())) {
        clip->runPendingEntry();
    }
    runtime_->start();
    return true;
}

void AppHost::stop() {
    root_.reset();
    AppServices::current().textFiles = nullptr;
    AppServices::current().snapshot = nullptr;
    AppServices::current().services = nullptr;
    textFiles_.reset();
    // Before the runtime: a stand-in microphone paces itself by the runtime's clock.
    AppServices::current().microphone.reset();
    runtime_.reset();
    // After the runtime: the clips it tears down stop their voices on a live sound system.
    AppServices::current().sound.reset();
    AppServices::current().library = nullptr;
    library_.reset();
}

void AppHost::openSoundDevice() {
    soundDeviceWanted_ = true;
    if (auto& sound = AppServices::current().sound) {
        sound->openDevice();
    }
}

void AppHost::restart() {
    std::string error;
    if (!start(error)) {
        engine::logLine("restart: " + error);
    }
}

void AppHost::registerState() {
    state_.add("log",
               [] { return engine::StateValue::list(engine::DebugLog::instance().keptLines()); });
    state_.add("LOOPING",
               [] { return engine::StateValue::single(Lumivara::LOOPING ? "true" : "false"); });
    state_.add("FRAME_STR", [] { return engine::StateValue::single(Lumivara::FRAME_STR); });
    state_.add("page", [] {
        Lumivara* root = Lumivara::getInstance();
        const int page = root != nullptr ? root->currentPage() : 0;
        return engine::StateValue::single(page > 0 ? std::to_string(page) : "none");
    });
    // What the database holds, not the flags in memory: a save that did not reach the disk
    // shows here as the old value.
    state_.add("store", [] {
        return engine::StateValue::single(bookmarks::storedText().value_or("absent"));
    });
    state_.add("sounds", [this] {
        auto& sound = AppServices::current().sound;
        return engine::StateValue::list(
            sound ? engine::describeAudibleSoundsWithLabels(*sound, root_.get())
                  : std::vector<std::string>{});
    });
    services_->registerStates(state_);
    // The element the keyboard's focus ring stands around, as a path for `tap` and `get`.
    state_.add("focus", [this] {
        const engine::DisplayObject* ringed = runtime_ ? runtime_->stage().focusRing() : nullptr;
        return engine::StateValue::single(
            ringed != nullptr ? engine::automationPath(root_.get(), ringed) : "none");
    });
    state_.add("creditWindow",
               [] { return engine::StateValue::single(Lumivara::creditWindow ? "open" : "none"); });
}

bool AppHost::screenshot(const std::string& file, std::string& error) {
    if (!runtime_) {
        error = "the app is not running";
        return false;
    }
    return engine::saveStageSnapshot(*renderer_, runtime_->stage(), file, error);
}

}  // namespace lumivara
