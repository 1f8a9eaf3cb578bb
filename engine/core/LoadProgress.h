#pragma once
// How far a long load has got (the content library at start), for whoever shows it: the
// window's loading screen listens while it is open. Loads report whether anyone listens or not;
// with no listener a report costs a test and nothing else. One thread, like the debug log.

#include <functional>

namespace engine {

using LoadProgressListener = std::function<void(double fraction)>;

/// Replaces the listener (an empty one removes it).
void setLoadProgressListener(LoadProgressListener listener);
/// `fraction` of the load is done, 0 to 1.
void reportLoadProgress(double fraction);

/// While it lives, the reports made on its own thread go to `sink` in place of the listener: a
/// load run on a worker thread hands its progress over, and the thread that shows it reports
/// it from there.
class LoadProgressRedirect {
  public:
    explicit LoadProgressRedirect(LoadProgressListener sink);
    ~LoadProgressRedirect();
    LoadProgressRedirect(const LoadProgressRedirect&) = delete;
    LoadProgressRedirect& operator=(const LoadProgressRedirect&) = delete;

  private:
    LoadProgressListener sink_;
    const LoadProgressListener* previous_;
};

}  // namespace engine
