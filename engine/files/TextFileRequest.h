#pragma once
// One load of a shipped text file that reports by events, for code that listens rather than
// passes a callback (the more-apps strip keeps one as its loader):
//
//   auto request = std::make_shared<TextFileRequest>();
//   request->on(TextLoadEvent::COMPLETE, this, &Strip::xmlLoaded);
//   request->on(TextLoadEvent::IO_ERROR, this, &Strip::ioFailed);
//   request->on(TextLoadEvent::SECURITY_ERROR, this, &Strip::refused);
//   request->load(loader, "self_advert/app_list.xml");
//
// The event comes later, on the app's thread, in turn with frames and input (see TextFileLoader).
// A request holds itself weakly while it waits: when its owner lets it go, no event comes. A
// second load() on the same request drops the outcome of the first.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/files/TextFileLoader.h"

namespace engine {

class TextFileRequest : public EventDispatcher {
  public:
    /// Starts loading `relativePath` through `loader`. The request must be owned by a
    /// shared_ptr; otherwise the load is refused with a log line.
    void load(TextFileLoader& loader, std::string relativePath);

    /// A load has been started and its outcome has not arrived yet.
    bool loading() const { return pending_ != 0; }
    /// The path of the last load started.
    const std::string& relativePath() const { return relativePath_; }

  private:
    void finish(std::uint64_t ticket, const TextLoadResult& result);

    std::string relativePath_;
    std::uint64_t pending_ = 0;
    std::uint64_t nextTicket_ = 1;
};

}  // namespace engine
