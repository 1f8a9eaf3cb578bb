#pragma once
// Runs part of a test where file permissions bind. Root writes through any mode bits, so under
// root the part runs in a forked child as the user `nobody`, after the folders it needs are
// handed to that user; under any other user it runs in a child as that user. Failures inside
// the child are printed there and its exit status carries the verdict back.
//
// The child must not use a database connection opened before the fork; the parts that use this
// open everything they need themselves.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

namespace lumivara_test {

inline void runUnprivileged(const std::vector<std::filesystem::path>& handedOver,
                            const std::function<void()>& body) {
    constexpr uid_t kNobody = 65534;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (geteuid() == 0) {
            std::error_code ec;
            for (const auto& top : handedOver) {
                (void)!chown(top.c_str(), kNobody, kNobody);
                for (const auto& entry : std::filesystem::recursive_directory_iterator(top, ec)) {
                    (void)!lchown(entry.path().c_str(), kNobody, kNobody);
                }
            }
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
                std::fprintf(stderr, "cannot become an unprivileged user\n");
                _exit(3);
            }
        }
        body();
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged part ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged part failed (its messages are above)";
}

/// Sets a folder's mode bits, e.g. 0555 for read-only, 0 for out of reach.
inline void setMode(const std::filesystem::path& folder, unsigned mode) {
    std::filesystem::permissions(folder, static_cast<std::filesystem::perms>(mode),
                                 std::filesystem::perm_options::replace);
}

}  // namespace lumivara_test
