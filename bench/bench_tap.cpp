// Tap to first audible sample in the real app: the app on the built content, in real time, its
// sound through the real mixer and SDL to SDL's "disk" audio driver, which writes what it plays
// into a pipe of ours (SDL_DISKAUDIOFILE). A reader thread looks at every buffer the device
// writes; the figure is the time from the injected release of a press on an item of the
// busiest lesson page (the router's tap fires on it) to the moment the buffer holding the
// item's first non-silent sample reaches the device. Each tap is on another item, so each pays
// for decoding its own segment, as a learner's first tap on an item does.
//
//   build/bench/bench_tap [--taps N]
//
// What the figure holds: the tap handler (stop all sound, the segment's clip sent to its label,
// the segment's recording decoded), the command crossing to the audio thread, the wait for the
// device's next buffer (up to one 256-frame period, 5.8 ms; SDL's disk driver paces itself at
// 5 ms a buffer) and SDL's own hand-over to the driver. Not held: a sound card's own buffering
// after the driver, which no code of ours can shorten.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/AppHost.h"
#include "app/AppServices.h"
#include "app/Lumivara.h"
#include "engine/display/Clip.h"
#include "engine/display/Container.h"
#include "engine/sound/SoundSystem.h"

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               SteadyClock::now().time_since_epoch())
        .count();
}

/// Reads what the device plays from the pipe and notes when sound arrives.
class DeviceListener {
  public:
    explicit DeviceListener(std::string pipe)
        : pipe_(std::move(pipe)), thread_([this] { run(); }) {}
    ~DeviceListener() {
        done_ = true;
        thread_.join();
    }
    /// From now on, the time of the first buffer with a non-silent sample is kept.
    void arm() {
        firstSoundNs_ = 0;
        armed_ = true;
    }
    std::int64_t firstSoundNs() const { return firstSoundNs_; }
    /// When the device last played a non-silent sample.
    std::int64_t lastSoundNs() const { return lastSoundNs_; }
    std::uint64_t bytes() const { return bytes_; }

  private:
    void run() {
        const int fd = ::open(pipe_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) {
            return;
        }
        std::vector<float> buffer(4096);
        std::size_t carried = 0;  // bytes of a sample split between reads
        auto* bytesOf = reinterpret_cast<char*>(buffer.data());
        while (!done_) {
            const ssize_t n =
                ::read(fd, bytesOf + carried, buffer.size() * sizeof(float) - carried);
            if (n <= 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                continue;
            }
            const std::int64_t at = nowNs();
            bytes_ += static_cast<std::uint64_t>(n);
            const std::size_t total = carried + static_cast<std::size_t>(n);
            const std::size_t samples = total / sizeof(float);
            const bool sound = std::any_of(buffer.begin(), buffer.begin() + samples,
                                           [](float v) { return v != 0.0f; });
            carried = total % sizeof(float);
            std::memmove(bytesOf, bytesOf + samples * sizeof(float), carried);
            if (sound) {
                lastSoundNs_ = at;
                if (armed_.exchange(false)) {
                    firstSoundNs_ = at;
                }
            }
        }
        ::close(fd);
    }

    std::string pipe_;
    std::atomic<bool> done_{false};
    std::atomic<bool> armed_{false};
    std::atomic<std::int64_t> firstSoundNs_{0};
    std::atomic<std::int64_t> lastSoundNs_{0};
    std::atomic<std::uint64_t> bytes_{0};
    std::thread thread_;
};

/// The app in real time, driven the way the window drives it: due tasks run, then a short sleep.
struct RealTimeApp {
    lumivara::AppHost host;
    explicit RealTimeApp(lumivara::AppHost::Settings settings) : host(std::move(settings)) {}

    engine::DisplayObject* find(const std::string& path) {
        auto* root = dynamic_cast<engine::Container*>(host.root());
        return root != nullptr ? root->findPath(path) : nullptr;
    }
    template <typename Until>
    bool pumpUntil(Until until, double giveUpMs) {
        const auto end = SteadyClock::now() +
                         std::chrono::microseconds(static_cast<std::int64_t>(giveUpMs * 1000));
        while (!until()) {
            if (SteadyClock::now() > end) {
                return false;
            }
            host.runtime().runDue();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    void pump(double ms) {
        pumpUntil([] { return false; }, ms);
    }
    void press(engine::DisplayObject& target) {
        host.runtime().input().pointerDown(centre(target), true, 0);
    }
    void release(engine::DisplayObject& target) {
        host.runtime().input().pointerUp(centre(target), true, 0);
    }
    void tap(engine::DisplayObject& target) {
        press(target);
        release(target);
    }
    static engine::Point centre(engine::DisplayObject& target) {
        const engine::Rect b = target.stageHitBounds();
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void showPage(int page) {
        if (auto* book = dynamic_cast<engine::Clip*>(find("mcCon"))) {
            book->gotoAndStop(page);
            lumivara::Lumivara::getInstance()->manageNP();
        }
    }
    /// The item buttons of the page shown now.
    std::vector<engine::DisplayObject*> items() {
        std::vector<engine::DisplayObject*> out;
        for (const char* controller : {"mcLesson", "clip"}) {
            for (const char* container : {"btnCon1", "btnCon2", "mcBtnCon"}) {
                auto* box = dynamic_cast<engine::Container*>(
                    find(std::string("mcCon.") + controller + "." + container));
                for (int i = 0; box != nullptr && i < box->numChildren(); ++i) {
                    out.push_back(box->childAt(i));
                }
            }
        }
        return out;
    }
};

}  // namespace

int main(int argc, char** argv) {
    int taps = 30;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--taps") == 0 && i + 1 < argc) {
            taps = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: bench_tap [--taps N]\n");
            return 2;
        }
    }
    const fs::path work =
        fs::temp_directory_path() / ("lumivara-bench-tap-" + std::to_string(::getpid()));
    fs::create_directories(work);
    const std::string pipe = (work / "device.raw").string();
    if (::mkfifo(pipe.c_str(), 0600) != 0) {
        std::fprintf(stderr, "bench_tap: cannot make the pipe %s\n", pipe.c_str());
        return 1;
    }
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", pipe.c_str(), 1);
    int status = 0;
    {
        DeviceListener device(pipe);
        lumivara::AppHost::Settings settings;
        settings.contentDir = LUMIVARA_BUILT_CONTENT;
        settings.storeDir = (work / "store").string();
        settings.virtualTime = false;
        RealTimeApp app(settings);
        std::string error;
        if (!app.host.start(error)) {
            std::fprintf(stderr, "bench_tap: the app did not start: %s\n", error.c_str());
            return 1;
        }
        app.host.openSoundDevice();
        auto sound = lumivara::AppServices::current().sound;
        using State = engine::SoundSystem::DeviceState;
        if (!app.pumpUntil([&] { return sound->deviceState() != State::Opening; }, 10000) ||
            sound->deviceState() != State::Open) {
            std::fprintf(stderr, "bench_tap: SDL's disk audio driver did not open\n");
            return 1;
        }
        app.pump(100);
        if (auto* play = app.find("btnPlay")) {
            app.tap(*play);
        }
        app.pump(800);
        // The busiest lesson page: the most item buttons.
        int busiest = 0;
        std::size_t most = 0;
        for (int page = 2; page < 64; ++page) {
            app.showPage(page);
            if (app.items().size() > most) {
                most = app.items().size();
                busiest = page;
            }
        }
        app.showPage(busiest);
        auto quiet = [&](double forMs) {
            return nowNs() - device.lastSoundNs() > static_cast<std::int64_t>(forMs * 1e6);
        };
        app.pumpUntil([&] { return quiet(300); }, 30000);  // the page's own lead-in, if any
        std::vector<double> ms;
        std::vector<double> work;  // the release's handling on the app's thread
        int unheard = 0;
        for (int t = 0; t < taps; ++t) {
            const std::vector<engine::DisplayObject*> items = app.items();
            engine::DisplayObject* item = items[static_cast<std::size_t>(t) % items.size()];
            app.press(*item);
            device.arm();
            const std::int64_t t0 = nowNs();
            app.release(*item);
            work.push_back(static_cast<double>(nowNs() - t0) / 1e6);
            if (app.pumpUntil([&] { return device.firstSoundNs() != 0; }, 2000)) {
                ms.push_back(static_cast<double>(device.firstSoundNs() - t0) / 1e6);
            } else {
                ++unheard;
            }
            // The pause button rewinds the page's clips and stops all sound.
            if (auto* pause = app.find("btnPause")) {
                app.tap(*pause);
            }
            app.pumpUntil([&] { return quiet(50); }, 5000);
        }
        app.host.stop();
        std::sort(ms.begin(), ms.end());
        std::sort(work.begin(), work.end());
        if (ms.empty()) {
            std::printf("tap to first audible sample: no tap was heard (%d taps)\n", unheard);
            status = 1;
        } else {
            auto at = [&](double q) {
                return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1) + 0.5)];
            };
            std::printf(
                "tap to first audible sample, page %d (%zu items), through the mixer and SDL's "
                "disk driver: median %.2f ms, min %.2f, p90 %.2f, max %.2f over %zu taps%s\n",
                busiest, most, at(0.5), ms.front(), at(0.9), ms.back(), ms.size(),
                unheard > 0 ? (", " + std::to_string(unheard) + " unheard").c_str() : "");
            std::printf(
                "  of which the release's handling on the app's thread (decoding the "
                "segment included): median %.2f ms, max %.2f\n",
                work[work.size() / 2], work.back());
        }
    }
    std::error_code ec;
    fs::remove_all(work, ec);
    return status;
}
