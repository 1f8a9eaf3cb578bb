/*
 * Starts an app host on a store folder of its own, presses the play button and lets virtual time
 * run until the book should be up. The constructor reports the outcome through ok(), which callers
 * check before turning pages, as showPage() uses book() without a null test. Taps go through the
 * runtime's input as pointer events, and the destructor clears the folder away.
 */
#pragma once
// The app on the content as built, on virtual time, already on its main screen: what the
// benchmarks that turn pages and tap items run against. Needs LUMIVARA_BUILT_CONTENT.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppHost.h"
#include "app/Lumivara.h"
#include "engine/display/Clip.h"
#include "engine/display/Container.h"
#include "engine/runtime/Runtime.h"

namespace bench_support {

class ShippedApp {
  public:
    /// `name` names the benchmark in its store folder and in the line a failed start prints.
    explicit ShippedApp(const std::string& name)
        : store_(std::filesystem::temp_directory_path() /
                 ("lumivara-" + name + "-" + std::to_string(::getpid()))) {
        // The process id in the name keeps two simultaneous runs of one benchmark apart.
        std::filesystem::create_directories(store_);
        lumivara::AppHost::Settings settings;
        settings.contentDir = LUMIVARA_BUILT_CONTENT;
        settings.storeDir = store_.string();
        host_ = std::make_unique<lumivara::AppHost>(settings);
        std::string error;
        if (!host_->start(error)) {
            std::fprintf(stderr, "%s: the app did not start: %s\n", name.c_str(), error.c_str());
            return;
        }
        // Gives the start screen time to come up before its button is looked up.
        wait(100);
        if (auto* play = find("btnPlay")) {
            tapAt(*play);
        }
        wait(800);
        ok_ = book() != nullptr;
    }
    ~ShippedApp() {
        // The host goes first, since it was given this folder as its store.
        host_.reset();
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(store_, ec);
    }
    ShippedApp(const ShippedApp&) = delete;
    ShippedApp& operator=(const ShippedApp&) = delete;

    bool ok() const { return ok_; }
    engine::Runtime& runtime() { return host_->runtime(); }
    engine::DisplayRenderer& renderer() { return host_->renderer(); }
    void wait(double ms) { runtime().advance(ms); }
    engine::DisplayObject* find(const std::string& path) {
        auto* root = dynamic_cast<engine::Container*>(host_->root());
        return root != nullptr ? root->findPath(path) : nullptr;
    }
    engine::Clip* book() { return dynamic_cast<engine::Clip*>(find("mcCon")); }
    void showPage(int page) {
        book()->gotoAndStop(page);
        lumivara::Lumivara::getInstance()->manageNP();
    }
    void tapAt(engine::DisplayObject& target) {
        // Down and up land on one point with no time between them; bounds at x 100 with width 50
        // give x 125.
        const engine::Rect b = target.stageHitBounds();
        const engine::Point centre{b.x + b.width / 2, b.y + b.height / 2};
        runtime().input().pointerDown(centre, true, 0);
        runtime().input().pointerUp(centre, true, 0);
    }

  private:
    std::filesystem::path store_;
    std::unique_ptr<lumivara::AppHost> host_;
    bool ok_ = false;
};

}  // namespace bench_support
