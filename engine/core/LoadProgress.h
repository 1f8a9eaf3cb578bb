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

}  // namespace engine
