/*
 * Hands each progress report to a single receiver: the calling thread's innermost redirect if it
 * has one, else the process-wide listener.
 */
#include "engine/core/LoadProgress.h"

namespace engine {

namespace {
LoadProgressListener& listener() {
    static LoadProgressListener current;
    return current;
}
thread_local const LoadProgressListener* redirected = nullptr;
}  // namespace

LoadProgressRedirect::LoadProgressRedirect(LoadProgressListener sink)
    : sink_(std::move(sink)), previous_(redirected) {
    redirected = &sink_;
}

LoadProgressRedirect::~LoadProgressRedirect() {
    // Redirects nest, so they must end in reverse order, on the thread that made them.
    redirected = previous_;
}

void setLoadProgressListener(LoadProgressListener l) {
    listener() = std::move(l);
}

void reportLoadProgress(double fraction) {
    if (redirected != nullptr) {
        (*redirected)(fraction);
        return;
    }
    if (const LoadProgressListener& l = listener()) {
        l(fraction);
    }
}

}  // namespace engine
