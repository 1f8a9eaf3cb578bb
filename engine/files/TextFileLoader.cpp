/*
 * Carries each request through path resolution and reading to a posted completion, either inside
 * one posted task or through a job queue drained by a worker thread. The mutex guards the queue
 * and the stop flag, which both threads share. A separate liveness flag, held weakly by posted
 * tasks, lets them outlast the loader and then do nothing.
 */
#include "engine/files/TextFileLoader.h"

#include "engine/files/FileReader.h"
#include "engine/platform/BackgroundThreads.h"

namespace engine {

TextFileLoader::TextFileLoader(ContentFolder folder, Post post, Mode mode)
    : folder_(std::move(folder)),
      post_(std::move(post)),
      // Where the platform gives no threads, a background read is done on the queue instead.
      mode_(mode == Mode::Background && !backgroundThreadsAvailable() ? Mode::SingleThreaded
                                                                      : mode) {}

TextFileLoader::~TextFileLoader() {
    *alive_ = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // The lock is released before joining because the worker needs it to see the stop flag. A read
    // in progress still finishes and is posted, but its completion finds the liveness flag false.
    if (worker_.joinable()) {
        worker_.join();
    }
}

TextLoadResult TextFileLoader::read(const ContentFolder& folder, const std::string& relativePath) {
    TextLoadResult result;
    result.relativePath = relativePath;
    ContentFolder::Resolved resolved = folder.resolve(relativePath);
    if (resolved.status != FileStatus::Ok) {
        result.status = resolved.status;
        result.error = resolved.error;
        return result;
    }
    result.status = readFile(resolved.path, result.text, result.error);
    return result;
}

void TextFileLoader::deliver(TextLoadResult result, Done done) {
    std::weak_ptr<bool> alive = alive_;
    post_([alive, result = std::move(result), done = std::move(done)] {
        auto flag = alive.lock();
        if (flag && *flag && done) {
            done(result);
        }
    });
}

void TextFileLoader::load(std::string relativePath, Done done) {
    if (mode_ == Mode::SingleThreaded) {
        std::weak_ptr<bool> alive = alive_;
        // The task owns its folder and path, and read() is static, so running it uses no loader
        // member.
        ContentFolder folder = folder_;
        post_([alive, folder = std::move(folder), path = std::move(relativePath),
               done = std::move(done)] {
            auto flag = alive.lock();
            if (flag && *flag && done) {
                done(read(folder, path));
            }
        });
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({std::move(relativePath), std::move(done)});
        // The worker starts with the first background load; its job is already queued, so the
        // first wait returns at once.
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { workerLoop(); });
        }
    }
    wake_.notify_one();
}

void TextFileLoader::workerLoop() {
    while (true) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping is tested before the queue, so remaining jobs are not read.
            if (stopping_) {
                break;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Reading happens outside the lock, so a slow file does not block load().
        deliver(read(folder_, job.relativePath), std::move(job.done));
    }
    endFileReadingOnThisThread();
}

}  // namespace engine
