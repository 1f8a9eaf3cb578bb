// The soak: a seeded stream of random input over the real app (headless, on the built content),
// with the app's invariants checked after every event. A broken invariant prints the seed and
// the shortest event list found that still breaks it, and exits 1.
//
//   lumivara_soak --content DIR [--events N] [--seed N] [--replay FILE]
//
// Memory must stay flat: what is allocated right after each restart, late in the run, may not
// exceed what it was early on by more than kMemoryGrowthLimit. With SOAK_MEMORY set in the
// environment every restart prints the event count and the KiB allocated, on stderr.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "SoakDriver.h"
#include "SoakEvent.h"
#include "SoakMemory.h"
#include "app/Lumivara.h"
#include "engine/core/Log.h"

namespace {

using soak::Event;

constexpr std::size_t kMemoryGrowthLimit = 16u << 20;
constexpr int kGamePage = 4;

struct Options {
    std::string content;
    long events = 100000;
    std::uint64_t seed = 1;
    std::string replay;
};

// A store folder of the run's own, removed at the end.
class ScratchStore {
  public:
    ScratchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lumivara-soak-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~ScratchStore() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& str() const { return path_; }

  private:
    std::string path_;
};

struct Outcome {
    long failedAt = -1;  // index of the event after which an invariant broke
    std::string what;
};

// Runs `events` on a fresh app; stops at the first broken invariant.
Outcome replay(const Options& o, const std::vector<Event>& events) {
    ScratchStore store;
    soak::Driver driver(o.content, store.str(), o.seed);
    std::string error;
    if (!driver.start(error)) {
        return {0, "start: " + error};
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        driver.apply(events[i]);
        if (auto broken = driver.broken(events[i])) {
            return {static_cast<long>(i), *broken};
        }
    }
    return {};
}

std::string invariantOf(const std::string& what) {
    return what.substr(0, what.find(':'));
}

// Delta debugging: drops ever smaller runs of events while the same invariant still breaks,
// within a time budget; the list it returns breaks it.
std::vector<Event> shrink(const Options& o, std::vector<Event> events, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    const std::string wanted = invariantOf(what);
    std::size_t parts = 2;
    while (events.size() >= 2 && std::chrono::steady_clock::now() < deadline) {
        const std::size_t chunk = (events.size() + parts - 1) / parts;
        bool dropped = false;
        for (std::size_t start = 0; start < events.size(); start += chunk) {
            std::vector<Event> rest(events.begin(), events.begin() + static_cast<long>(start));
            rest.insert(rest.end(),
                        events.begin() + static_cast<long>(std::min(events.size(), start + chunk)),
                        events.end());
            const Outcome r = replay(o, rest);
            if (r.failedAt >= 0 && invariantOf(r.what) == wanted) {
                rest.resize(static_cast<std::size_t>(r.failedAt) + 1);
                events = std::move(rest);
                parts = std::max<std::size_t>(parts - 1, 2);
                dropped = true;
                break;
            }
        }
        if (!dropped) {
            if (chunk == 1) {
                break;
            }
            parts = std::min(parts * 2, events.size());
        }
    }
    return events;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--content") {
            o.content = value;
        } else if (flag == "--events") {
            o.events = std::stol(value);
        } else if (flag == "--seed") {
            o.seed = std::stoull(value);
        } else if (flag == "--replay") {
            o.replay = value;
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !o.content.empty();
}

int report(const Options& o, const std::vector<Event>& events, const Outcome& failure) {
    std::cout << "soak: seed " << o.seed << ": after event " << failure.failedAt + 1 << " ("
              << soak::toText(events[static_cast<std::size_t>(failure.failedAt)])
              << "): " << failure.what << "\n";
    std::vector<Event> prefix(events.begin(), events.begin() + failure.failedAt + 1);
    const std::vector<Event> shortest = shrink(o, std::move(prefix), failure.what);
    std::cout << "soak: the shortest list found that breaks it (" << shortest.size()
              << " events; run it with --replay FILE --seed " << o.seed << "):\n";
    for (const Event& e : shortest) {
        std::cout << soak::toText(e) << "\n";
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    try {
        if (!parse(argc, argv, o)) {
            std::cerr
                << "usage: lumivara_soak --content DIR [--events N] [--seed N] [--replay FILE]\n";
            return 2;
        }
    } catch (const std::exception&) {
        std::cerr << "lumivara_soak: --events and --seed take whole numbers\n";
        return 2;
    }
    // The app's own log lines are the app's business here; the soak reports its own findings.
    engine::DebugLog::instance().setQuiet(true);

    if (!o.replay.empty()) {
        std::ifstream in(o.replay);
        std::vector<Event> events;
        for (std::string line; std::getline(in, line);) {
            if (auto e = soak::parseEvent(line)) {
                events.push_back(*e);
            }
        }
        const Outcome r = replay(o, events);
        if (r.failedAt >= 0) {
            std::cout << "soak: after event " << r.failedAt + 1 << ": " << r.what << "\n";
            return 1;
        }
        std::cout << "soak: " << events.size() << " events replayed, every invariant held\n";
        return 0;
    }

    ScratchStore store;
    soak::Driver driver(o.content, store.str(), o.seed);
    std::string error;
    if (!driver.start(error)) {
        std::cerr << "lumivara_soak: the app does not start: " << error << "\n";
        return 2;
    }
    std::mt19937_64 rng(o.seed);
    std::vector<Event> events;
    events.reserve(static_cast<std::size_t>(o.events));
    std::vector<std::size_t> early;
    std::vector<std::size_t> late;
    std::size_t restarts = 0;
    std::set<int> pagesSeen;
    long gameEvents = 0;
    long creditsOpened = 0;
    bool creditsWereOpen = false;
    const auto began = std::chrono::steady_clock::now();
    while (static_cast<long>(events.size()) < o.events) {
        for (const Event& e : driver.draw(rng)) {
            events.push_back(e);
            driver.apply(e);
            if (auto broken = driver.broken(e)) {
                return report(o, events, {static_cast<long>(events.size()) - 1, *broken});
            }
            const int page = lumivara::Lumivara::getInstance() != nullptr
                                 ? lumivara::Lumivara::getInstance()->currentPage()
                                 : 0;
            pagesSeen.insert(page);
            gameEvents += page == kGamePage ? 1 : 0;
            const bool creditsOpen = lumivara::Lumivara::creditWindow != nullptr;
            creditsOpened += creditsOpen && !creditsWereOpen ? 1 : 0;
            creditsWereOpen = creditsOpen;
            if (e.kind == Event::Kind::Restart) {
                ++restarts;
                if (std::getenv("SOAK_MEMORY") != nullptr) {
                    std::cerr << events.size() << " " << soak::allocatedBytes() / 1024 << "\n";
                }
                const double done =
                    static_cast<double>(events.size()) / static_cast<double>(o.events);
                // The first restarts warm caches (fonts, decoded pictures); measure after them.
                if (done > 0.1 && done < 0.4) {
                    early.push_back(soak::allocatedBytes());
                } else if (done > 0.7) {
                    late.push_back(soak::allocatedBytes());
                }
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << "soak: seed " << o.seed << ": " << events.size() << " events, " << restarts
              << " restarts, " << seconds << " s; every invariant held\n";
    pagesSeen.erase(0);
    std::cout << "soak: " << pagesSeen.size() << " book pages shown, " << gameEvents
              << " events on the match game's page, the credits screen opened " << creditsOpened
              << " times\n";
    if (!early.empty() && !late.empty()) {
        const std::size_t before = *std::min_element(early.begin(), early.end());
        const std::size_t after = *std::min_element(late.begin(), late.end());
        std::cout << "soak: allocated after a restart: " << before / 1024 << " KiB early, "
                  << after / 1024 << " KiB late\n";
        if (after > before + kMemoryGrowthLimit) {
            std::cout << "soak: memory grew by " << (after - before) / 1024
                      << " KiB over the run; it must stay flat\n";
            return 1;
        }
    }
    return 0;
}
