// A flush is durable when it returns: these tests let a child process write and then kill it
// with SIGKILL, so no destructor, close or exit handler runs after the flush.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/files/LogCapture.h"
#include "engine/files/ScratchFolder.h"
#include "engine/store/LocalStore.h"

namespace {

using engine::LocalStore;
using engine::LocalStoreOptions;
using lumivara_test::LogCapture;
using lumivara_test::ScratchFolder;

LocalStoreOptions in(const ScratchFolder& dir) {
    LocalStoreOptions options;
    options.folder = dir.str();
    options.timestamp = [] { return std::string("T"); };
    return options;
}

// Runs `child` in a forked process that reports through `fd` and never returns; gives its id.
template <typename Body>
pid_t spawn(int (&fds)[2], Body child) {
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        child(fds[1]);
        for (;;) {
            pause();  // wait to be killed
        }
    }
    close(fds[1]);
    return pid;
}

void killAndReap(pid_t pid) {
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(LocalStoreDurability, ValueFlushedJustBeforeSigkillIsThere) {
    ScratchFolder dir;
    std::vector<bool> before(65, false);
    {
        auto store = LocalStore::open("lumivara_urdu1_free", in(dir));
        store->setBoolList("arrBookMe", before);
        ASSERT_TRUE(store->flush());
    }
    std::vector<bool> after = before;
    after[64] = true;

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = spawn(fds, [&](int out) {
        auto store = LocalStore::open("lumivara_urdu1_free", in(dir));
        store->setBoolList("arrBookMe", after);
        char ok = store->flush() ? 'y' : 'n';
        (void)!write(out, &ok, 1);
    });
    ASSERT_GT(pid, 0);
    char ok = 0;
    ASSERT_EQ(read(fds[0], &ok, 1), 1);
    killAndReap(pid);
    close(fds[0]);
    ASSERT_EQ(ok, 'y');

    LogCapture log;
    auto store = LocalStore::open("lumivara_urdu1_free", in(dir));
    EXPECT_EQ(store->getBoolList("arrBookMe"), after);
    EXPECT_EQ(log.count("damaged"), 0);
}

TEST(LocalStoreDurability, KillAtAnyMomentLeavesTheLastOrTheNextFlushedValue) {
    ScratchFolder dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The child flushes 65 flags with a counter in binary over and over and reports each counter
    // once its flush has returned; it is killed in the middle of that loop.
    pid_t pid = spawn(fds, [&](int out) {
        auto store = LocalStore::open("s", in(dir));
        for (std::uint32_t n = 1;; ++n) {
            std::vector<bool> flags(65, false);
            for (int bit = 0; bit < 32; ++bit) {
                flags[bit + 1] = ((n >> bit) & 1u) != 0;
            }
            store->setBoolList("arrBookMe", flags);
            store->set("counter", static_cast<double>(n));
            if (!store->flush()) {
                _exit(3);
            }
            (void)!write(out, &n, sizeof n);
        }
    });
    ASSERT_GT(pid, 0);
    std::uint32_t last = 0;
    for (int i = 0; i < 25; ++i) {
        ASSERT_EQ(read(fds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
    }
    killAndReap(pid);
    // Counters the child reported after we stopped reading are in the pipe still.
    std::uint32_t more = 0;
    while (read(fds[0], &more, sizeof more) == static_cast<ssize_t>(sizeof more)) {
        last = more;
    }
    close(fds[0]);

    LogCapture log;
    auto store = LocalStore::open("s", in(dir));
    EXPECT_EQ(log.count("damaged"), 0);
    auto counter = store->getNumber("counter");
    auto flags = store->getBoolList("arrBookMe");
    ASSERT_TRUE(counter.has_value());
    ASSERT_TRUE(flags.has_value());
    // The flush in flight when the kill came may or may not have committed.
    EXPECT_TRUE(*counter == last || *counter == last + 1) << *counter << " vs " << last;
    // Both keys come from the same transaction.
    std::uint32_t fromFlags = 0;
    for (int bit = 0; bit < 32; ++bit) {
        fromFlags |= (*flags)[bit + 1] ? (1u << bit) : 0u;
    }
    EXPECT_EQ(fromFlags, static_cast<std::uint32_t>(*counter));
}

}  // namespace
