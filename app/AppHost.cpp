#include "app/AppHost.h"

#include "app/timeline/TimelineClasses.h"
#include "engine/core/Log.h"

namespace lumivara {

namespace {
constexpr const char* kRootClass = "Lumivara";
}

AppHost::AppHost(Settings settings) : settings_(std::move(settings)) {}

AppHost::~AppHost() {
    stop();
}

bool AppHost::start(std::string& error) {
    stop();
    library_ = std::make_unique<engine::SymbolLibrary>();
    registerTimelineClasses(library_->classes());
    library_->addFolder(settings_.contentDir + "/library");
    if (!library_->finish()) {
        error = "the content library is broken:";
        for (const auto& e : library_->errors()) {
            error += "\n  " + e;
        }
        library_.reset();
        return false;
    }
    runtime_ = std::make_unique<engine::Runtime>(
        engine::Runtime::Options{settings_.virtualTime, settings_.seed});
    registerState();
    root_ = library_->create(kRootClass);
    if (!root_) {
        error = "the content library has no symbol '" + std::string(kRootClass) + "'";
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
    runtime_.reset();
    library_.reset();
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
}

bool AppHost::screenshot(const std::string&, std::string& error) {
    error = "this build has no renderer yet";
    return false;
}

}  // namespace lumivara
