/*
 * Passes a loader's outcome on as an event of the request. Each load takes a new ticket, and only
 * the pending one is reported: if loads 1 and 2 overlap, outcome 1 is dropped and outcome 2
 * dispatched.
 */
#include "engine/files/TextFileRequest.h"

#include "engine/core/Log.h"
#include "engine/files/TextLoadEvent.h"

namespace engine {

void TextFileRequest::load(TextFileLoader& loader, std::string relativePath) {
    std::weak_ptr<EventDispatcher> self = weak_from_this();
    if (self.expired()) {
        logLine("TextFileRequest: a request not owned by a shared_ptr cannot wait for '" +
                relativePath + "'; nothing is loaded");
        return;
    }
    relativePath_ = relativePath;
    const std::uint64_t ticket = nextTicket_++;
    pending_ = ticket;
    loader.load(std::move(relativePath), [self, ticket](const TextLoadResult& result) {
        if (auto owner = self.lock()) {
            static_cast<TextFileRequest&>(*owner).finish(ticket, result);
        }
    });
}

void TextFileRequest::finish(std::uint64_t ticket, const TextLoadResult& result) {
    if (ticket != pending_) {
        return;  // a later load took over
    }
    // Cleared before dispatching, so a listener can start another load without its ticket being
    // erased.
    pending_ = 0;
    TextLoadEvent event(result);
    dispatchEvent(event);
}

}  // namespace engine
