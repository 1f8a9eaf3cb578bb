/*
 * Starts a program with posix_spawnp, drains its output through a pipe if asked, then waits for it
 * and turns its status into a ProcessResult. A failure to start leaves `started` false with the
 * reason in `error`, and describeFailure() builds its message from that or from the exit code and
 * output. The PATH search at the end stands alone and starts nothing.
 */
#include "tools/content_build/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace contentbuild {

namespace {

/// Closes a descriptor once, whatever path the function takes out.
struct Fd {
    // -1 means nothing is held, so the pipe's write end can be closed early and the destructor
    // then does nothing.
    int fd = -1;
    ~Fd() { reset(); }
    void reset() {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
};

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, bool captureOutput) {
    ProcessResult result;
    if (argv.empty()) {
        result.error = "no program given";
        return result;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) {
        // The pointers lead into argv's own strings, which must stay alive and unchanged until the
        // spawn call returns.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    // The argument array has to end with a null pointer, which is how its length is known.
    args.push_back(nullptr);

    Fd readEnd, writeEnd;
    if (captureOutput) {
        int fds[2];
        // Close-on-exec, so that a child started by another thread at the same moment does not
        // inherit this pipe and keep it open past this child's exit.
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            result.error = std::string("cannot make a pipe: ") + std::strerror(errno);
            return result;
        }
        readEnd.fd = fds[0];
        writeEnd.fd = fds[1];
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (captureOutput) {
        // dup2 clears close-on-exec on the copies, so the child keeps exactly these two.
        posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, 1);
        posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end before reading; while it stayed open, the read loop
    // would never see end of file.
    writeEnd.reset();
    // posix_spawnp returns the error number itself, so the message uses rc and not errno.
    if (rc != 0) {
        result.error = "cannot start " + argv[0] + ": " + std::strerror(rc);
        return result;
    }
    result.started = true;

    if (captureOutput) {
        char buffer[4096];
        // Output is drained before the wait: a child that fills the pipe blocks until someone
        // reads, and waiting first would then hang both. A read interrupted by a signal is tried
        // again.
        while (true) {
            const ssize_t n = ::read(readEnd.fd, buffer, sizeof buffer);
            if (n > 0) {
                result.output.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                break;
            }
        }
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            result.error = std::string("cannot wait for the child: ") + std::strerror(errno);
            return result;
        }
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string describeFailure(const std::vector<std::string>& argv, const ProcessResult& result) {
    const std::string program = argv.empty() ? std::string("(nothing)") : argv[0];
    if (!result.started) {
        return result.error;
    }
    std::string out = result.output;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
        out.pop_back();
    }
    // Only the first 300 bytes are kept, after trailing line ends are gone, so a talkative program
    // does not swamp the message.
    if (out.size() > 300) {
        out = out.substr(0, 300) + "...";
    }
    const std::string how = result.exitCode < 0 ? std::string("was ended by a signal")
                                                : "exited with " + std::to_string(result.exitCode);
    return program + " " + how + (out.empty() ? std::string() : ": " + out);
}

bool programExists(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr || name.empty()) {
        return false;
    }
    std::string dirs = path;
    std::size_t start = 0;
    // For "/usr/bin:/bin" the first colon is at 8, giving "/usr/bin", and the search goes on from
    // 9 with "/bin", the last entry. Empty entries are passed over.
    while (start <= dirs.size()) {
        const std::size_t colon = dirs.find(':', start);
        const std::string dir =
            dirs.substr(start, colon == std::string::npos ? colon : colon - start);
        if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) {
            return true;
        }
        if (colon == std::string::npos) {
            break;
        }
        start = colon + 1;
    }
    return false;
}

}  // namespace contentbuild
