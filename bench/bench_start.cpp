// Start-up as a learner meets it: the real `lumivara` binary started in a window, timed from
// just before its exec to the moment it reports its first presented frame, repeated, with a warm
// page cache and (when run as root) a cold one, dropped before every start. Run it where a
// display is, e.g. under Xvfb:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_start [--runs N] [--each]
//   [--cold-only]
//       [--warm-only] [--app PATH] [--content DIR] [--env NAME=VALUE]...
//
// The app writes its debug log into a pipe of ours (--log /dev/fd/3); its line "window: first
// frame presented" ends the timing. The app is then asked to quit (SIGTERM, which SDL turns into
// a quit request) and waited for; its own output goes to /dev/null.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

constexpr const char* kFirstFrameLine = "window: first frame presented";
constexpr int kGiveUpMs = 20000;

struct Options {
    std::string app = LUMIVARA_APP_BINARY;
    std::string content = LUMIVARA_BUILT_CONTENT;
    int runs = 15;
    bool each = false;  // print every start's figure too
    bool warm = true;
    bool cold = true;
    std::vector<std::string> environment;
};

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--each") {
            o.each = true;
        } else if (a == "--warm-only") {
            o.cold = false;
        } else if (a == "--cold-only") {
            o.warm = false;
        } else if (a == "--runs" && (v = value())) {
            o.runs = std::max(1, std::atoi(v));
        } else if (a == "--app" && (v = value())) {
            o.app = v;
        } else if (a == "--content" && (v = value())) {
            o.content = v;
        } else if (a == "--env" && (v = value()) && std::strchr(v, '=') != nullptr) {
            o.environment.emplace_back(v);
        } else {
            std::fprintf(
                stderr,
                "usage: bench_start [--runs N] [--each] [--warm-only|--cold-only] [--app PATH] "
                "[--content DIR] [--env NAME=VALUE]...\n");
            return std::nullopt;
        }
    }
    return o;
}

/// Empties the page cache, so that the next start reads every file from the disk. Needs root.
bool dropPageCache(std::string& whyNot) {
    ::sync();
    std::ofstream drop("/proc/sys/vm/drop_caches");
    drop << "3\n";
    drop.flush();
    if (!drop) {
        whyNot = "cannot write /proc/sys/vm/drop_caches (cold starts need root)";
        return false;
    }
    return true;
}

/// Reads the child's log from `fd` until the first-frame line; false on end of file or when it
/// takes longer than kGiveUpMs.
bool waitForFirstFrame(int fd) {
    std::string pending;
    char chunk[4096];
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(kGiveUpMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now())
                .count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) {
            return false;
        }
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0) {
            return false;
        }
        pending.append(chunk, static_cast<std::size_t>(n));
        if (pending.find(kFirstFrameLine) != std::string::npos) {
            return true;
        }
    }
}

/// One start: milliseconds from before the spawn to the first-frame line, or nullopt.
std::optional<double> startOnce(const Options& o, const fs::path& store) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {o.app,          "--content", o.content,  "--store",
                                     store.string(), "--log",     "/dev/fd/3"};
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    env.insert(env.end(), o.environment.begin(), o.environment.end());
    std::vector<char*> envp;
    for (auto& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    pid_t pid = 0;
    const auto t0 = SteadyClock::now();
    const int spawned =
        ::posix_spawn(&pid, o.app.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        std::fprintf(stderr, "bench_start: cannot start %s: %s\n", o.app.c_str(),
                     std::strerror(spawned));
        return std::nullopt;
    }
    const bool shown = waitForFirstFrame(fds[0]);
    const auto t1 = SteadyClock::now();
    ::kill(pid, SIGTERM);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!shown) {
        return std::nullopt;
    }
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

void report(const char* what, std::vector<double> ms, int failed, bool each) {
    if (each) {
        std::printf("%s, each start:", what);
        for (double t : ms) {
            std::printf(" %.1f", t);
        }
        std::printf("\n");
    }
    if (ms.empty()) {
        std::printf("%s: no start reached its first frame (%d failed)\n", what, failed);
        return;
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1) + 0.5)];
    };
    std::printf("%s: median %.1f ms, min %.1f, p10 %.1f, p90 %.1f, max %.1f over %zu starts%s\n",
                what, at(0.5), ms.front(), at(0.1), at(0.9), ms.back(), ms.size(),
                failed > 0 ? (" (" + std::to_string(failed) + " failed)").c_str() : "");
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) {
        return 2;
    }
    const fs::path store =
        fs::temp_directory_path() / ("lumivara-bench-start-" + std::to_string(::getpid()));
    fs::create_directories(store);
    std::string whyNot;
    bool cold = options->cold;
    if (cold && !dropPageCache(whyNot)) {
        std::printf("cold: skipped: %s\n", whyNot.c_str());
        cold = false;
    }
    int status = 0;
    for (const bool isCold : {false, true}) {
        if ((isCold && !cold) || (!isCold && !options->warm)) {
            continue;
        }
        if (!isCold) {
            startOnce(*options, store);  // fills the page cache
        }
        std::vector<double> ms;
        int failed = 0;
        for (int i = 0; i < options->runs; ++i) {
            if (isCold && !dropPageCache(whyNot)) {
                break;
            }
            if (auto t = startOnce(*options, store)) {
                ms.push_back(*t);
            } else {
                ++failed;
            }
        }
        report(isCold ? "start, exec to first presented frame, cold cache"
                      : "start, exec to first presented frame, warm cache",
               ms, failed, options->each);
        status = ms.empty() ? 1 : status;
    }
    std::error_code ec;
    fs::remove_all(store, ec);
    return status;
}
