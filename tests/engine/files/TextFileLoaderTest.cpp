// Shipped text files load without holding up the frame and report on the app's thread: with a
// worker thread, and in the single-threaded fallback, the outcomes are the same.

#include "engine/files/TextFileLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/ScratchFolder.h"
#include "engine/files/TextFileRequest.h"
#include "engine/files/TextLoadEvent.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::FileStatus;
using engine::Runtime;
using engine::TextFileLoader;
using engine::TextFileRequest;
using engine::TextLoadEvent;
using engine::TextLoadResult;
using lumivara_test::ScratchFolder;
using Mode = TextFileLoader::Mode;

// The text starts with the three bytes of the UTF-8 byte-order mark and holds a two-byte Arabic
// letter, so a loader that strips the mark or re-encodes the text fails the comparison.
const std::string kListText = "\xEF\xBB\xBF<root>\n  <app title=\"\xD8\xA8\"/>\n</root>\n";

// Forwards every completion to the runtime's queue, as the app does, and lets the test wait
// until the loader has handed over a given number of them (a worker thread does so at its own
// pace; the wait ends on the hand-over, never on a guess of how long it takes).
class PostGate {
  public:
    explicit PostGate(Runtime& runtime) : runtime_(runtime) {}

    // The returned function keeps a pointer to this gate and may be called from the worker thread,
    // so the gate must outlive the loader that holds it.
    TextFileLoader::Post post() {
        return [this](std::function<void()> task) {
            // The task is queued before it is counted. With the order turned round, waitFor could
            // return while the last task was still missing from the queue, and the advance that
            // follows would run one outcome too few.
            runtime_.scheduler().postFromAnyThread(std::move(task));
            std::lock_guard<std::mutex> lock(mutex_);
            ++posted_;
            changed_.notify_all();
        };
    }
    // The count covers every hand-over since the gate was made and is not reset by a wait. Because
    // the condition is tested before sleeping, hand-overs made earlier, as in the single-threaded
    // mode, end the wait at once. The 30 seconds are only a limit, after which it returns false.
    bool waitFor(int count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return posted_ >= count; });
    }

  private:
    Runtime& runtime_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Written by whichever thread hands over a task and read by the test's thread, so it is
    // touched only while mutex_ is held.
    int posted_ = 0;
};

class TextFileLoading : public ::testing::TestWithParam<Mode> {
  protected:
    // The file outside.txt really exists beside the content folder, so refusing it cannot be
    // mistaken for a file that was not found.
    void SetUp() override {
        content.write("content/self_advert/app_list.xml", kListText);
        content.write("content/empty.txt", "");
        content.write("outside.txt", "secret");
        std::filesystem::create_directory(content / "content/a_folder");
        loader = std::make_unique<TextFileLoader>(
            engine::ContentFolder((content / "content").string()), gate.post(), GetParam());
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // loader goes while the gate and the runtime it posts to still exist, and the folder goes
    // last.
    ScratchFolder content;
    Runtime runtime{Runtime::Options{true, 1}};
    PostGate gate{runtime};
    std::unique_ptr<TextFileLoader> loader;
};

TEST_P(TextFileLoading, EachOutcomeArrivesOnTheAppThreadOnlyWhenTheQueueRuns) {
    struct Expect {
        std::string path;
        FileStatus status;
        std::string text;
    };
    // The folder row names something that exists but is no file, and it counts as an IoError just
    // as a missing file does.
    const std::vector<Expect> loads = {
        {"self_advert/app_list.xml", FileStatus::Ok, kListText},  // the mark is kept
        {"empty.txt", FileStatus::Ok, ""},
        {"self_advert/missing.xml", FileStatus::IoError, ""},
        {"a_folder", FileStatus::IoError, ""},
        {"../outside.txt", FileStatus::SecurityError, ""},
        {"/etc/hostname", FileStatus::SecurityError, ""},
    };
    std::vector<TextLoadResult> results;
    std::vector<std::thread::id> threads;
    // The callbacks fill both vectors without a lock. That holds because they run inside advance
    // on this thread, which the recorded thread ids confirm.
    for (const Expect& e : loads) {
        loader->load(e.path, [&](const TextLoadResult& r) {
            results.push_back(r);
            threads.push_back(std::this_thread::get_id());
        });
    }
    ASSERT_TRUE(gate.waitFor(static_cast<int>(loads.size())));
    EXPECT_TRUE(results.empty()) << "an outcome ran before the app's queue did";

    runtime.advance(0);
    ASSERT_EQ(results.size(), loads.size());
    for (std::size_t i = 0; i < loads.size(); ++i) {
        SCOPED_TRACE(loads[i].path);
        // In the order asked for.
        EXPECT_EQ(results[i].relativePath, loads[i].path);
        EXPECT_EQ(results[i].status, loads[i].status) << results[i].error;
        EXPECT_EQ(results[i].text, loads[i].text);
        EXPECT_EQ(results[i].error.empty(), loads[i].status == FileStatus::Ok);
        EXPECT_EQ(threads[i], std::this_thread::get_id());
    }
}

// In the single-threaded mode both outcomes are known to be queued before the loader goes. In the
// background mode there is no wait, so the loader may be destroyed with work unread, half done or
// already queued.
TEST_P(TextFileLoading, NoOutcomeRunsOnceTheLoaderIsGone) {
    int calls = 0;
    loader->load("self_advert/app_list.xml", [&](const TextLoadResult&) { ++calls; });
    loader->load("self_advert/missing.xml", [&](const TextLoadResult&) { ++calls; });
    if (GetParam() == Mode::SingleThreaded) {
        ASSERT_TRUE(gate.waitFor(2));
    }
    loader.reset();  // joins the worker; whatever it handed over must not run
    runtime.advance(100);
    EXPECT_EQ(calls, 0);
}

TEST_P(TextFileLoading, RequestReportsByEvents) {
    struct Heard {
        std::string type;
        std::string text;
        std::string error;
    };
    std::vector<Heard> heard;
    // The cast is valid because the listener is registered only for the three event types that
    // TextLoadEvent names.
    auto listen = [&](TextFileRequest& request) {
        for (const char* type :
             {TextLoadEvent::COMPLETE, TextLoadEvent::IO_ERROR, TextLoadEvent::SECURITY_ERROR}) {
            request.addEventListener(
                type, engine::Listener::keyed(&heard, type, [&](engine::Event& e) {
                    auto& event = static_cast<TextLoadEvent&>(e);
                    heard.push_back({event.type(), event.text(), event.error()});
                }));
        }
    };
    auto ok = std::make_shared<TextFileRequest>();
    auto missing = std::make_shared<TextFileRequest>();
    auto refused = std::make_shared<TextFileRequest>();
    auto dropped = std::make_shared<TextFileRequest>();
    auto superseded = std::make_shared<TextFileRequest>();
    for (auto* r : {ok.get(), missing.get(), refused.get(), dropped.get(), superseded.get()}) {
        listen(*r);
    }
    ok->load(*loader, "self_advert/app_list.xml");
    missing->load(*loader, "nothing.xml");
    refused->load(*loader, "self_advert/../../outside.txt");
    dropped->load(*loader, "empty.txt");
    superseded->load(*loader, "nothing.xml");
    superseded->load(*loader, "empty.txt");  // only this one reports
    // Still loading in both modes, since an outcome counts as delivered only when the queue runs.
    EXPECT_TRUE(ok->loading());
    // The request is destroyed after its load was asked for. Its hand-over still arrives at the
    // gate, but no event may come from it.
    dropped.reset();
    // Six loads were asked for, two of them by superseded. Taking away the dropped one and the
    // replaced one leaves the four events checked below, in the order of the loads.
    ASSERT_TRUE(gate.waitFor(6));
    runtime.advance(0);

    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].type, TextLoadEvent::COMPLETE);
    EXPECT_EQ(heard[0].text, kListText);
    EXPECT_EQ(heard[1].type, TextLoadEvent::IO_ERROR);
    EXPECT_FALSE(heard[1].error.empty());
    EXPECT_EQ(heard[2].type, TextLoadEvent::SECURITY_ERROR);
    EXPECT_EQ(heard[2].text, "");
    EXPECT_EQ(heard[3].type, TextLoadEvent::COMPLETE);
    EXPECT_EQ(heard[3].text, "");
    EXPECT_FALSE(ok->loading());
}

// Each test above runs once per mode, and the mode's name ends the test's name, so a failure shows
// which mode broke.
INSTANTIATE_TEST_SUITE_P(Modes, TextFileLoading,
                         ::testing::Values(Mode::Background, Mode::SingleThreaded),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                             return std::string(info.param == Mode::Background ? "Background"
                                                                               : "SingleThreaded");
                         });

}  // namespace
