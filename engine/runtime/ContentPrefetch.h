#pragma once
// Starts the disk reading a start needs before the start needs it. On a cold disk every file the
// start opens (the library's files, the fonts, the start screen's pictures) would otherwise be
// read one after the other, each when it is first touched, and the window's opening would wait
// for none of them in the meantime. The prefetch asks the kernel to read them all at once, from a
// thread of its own, while the window opens: it only advises (posix_fadvise), so nothing is read
// into the process, nothing is held, and a missing folder or file is simply skipped.

#include <string>
#include <thread>

namespace engine {

class ContentPrefetch {
  public:
    /// Starts reading the content folder's library, fonts, art, config and shipped files (not
    /// its recordings, which are read when they are played).
    explicit ContentPrefetch(std::string contentDir);
    /// Waits for the advice to have been given (it takes a few milliseconds at most).
    ~ContentPrefetch();
    ContentPrefetch(const ContentPrefetch&) = delete;
    ContentPrefetch& operator=(const ContentPrefetch&) = delete;

  private:
    std::thread thread_;
};

}  // namespace engine
