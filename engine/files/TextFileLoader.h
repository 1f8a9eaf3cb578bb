#pragma once
// Loads shipped text files (such as self_advert/app_list.xml) without holding up the frame, and
// delivers each outcome on the app's thread, in turn with frames and input.
//
// The path is resolved through ContentFolder, so a path leaving the content folder ends with a
// security error and is never read. The text is handed over as the file's bytes, unchanged
// (a byte-order mark included; XmlDocument accepts it).
//
// Two modes, because the engine never relies on a thread it cannot do without:
//   Background      one worker thread reads the files in the order asked; each completion is
//                   handed to `post` (e.g. Scheduler::postFromAnyThread), which runs it on the
//                   app's thread.
//   SingleThreaded  no thread: load() posts a task that resolves, reads and completes, all on
//                   the app's thread. Headless runs use it, so a script sees the same order
//                   every time; so do platforms without threads.
// Either way the completion never runs inside load() itself. Once the loader is destroyed no
// completion of it runs any more; loads not yet read are dropped.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/files/ContentFolder.h"
#include "engine/files/FileStatus.h"

namespace engine {

struct TextLoadResult {
    FileStatus status = FileStatus::Ok;
    /// The path as asked for.
    std::string relativePath;
    /// The file's bytes, when status is Ok.
    std::string text;
    /// Why it failed, when status is not Ok.
    std::string error;
};

class TextFileLoader {
  public:
    using Post = std::function<void(std::function<void()>)>;
    using Done = std::function<void(const TextLoadResult&)>;
    enum class Mode { Background, SingleThreaded };

    /// `post` must accept tasks from any thread and outlive the loader.
    TextFileLoader(ContentFolder folder, Post post, Mode mode);
    ~TextFileLoader();
    TextFileLoader(const TextFileLoader&) = delete;
    TextFileLoader& operator=(const TextFileLoader&) = delete;

    Mode mode() const { return mode_; }

    /// Starts loading `relativePath`; `done` is called once, on the app's thread.
    void load(std::string relativePath, Done done);

  private:
    struct Job {
        std::string relativePath;
        Done done;
    };

    static TextLoadResult read(const ContentFolder& folder, const std::string& relativePath);
    void deliver(TextLoadResult result, Done done);
    void workerLoop();

    ContentFolder folder_;
    Post post_;
    Mode mode_;
    // Read on the app's thread only (in posted completions), cleared by the destructor there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
