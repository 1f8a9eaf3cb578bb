#pragma once
// Runs independent jobs on a few threads. The content build's jobs spend their time waiting for
// child processes (espeak-ng, oggenc, rsvg-convert), so running them side by side is what keeps a
// build from nothing short. Jobs must not touch shared state beyond their own slot of a result
// vector; messages are gathered per job and printed by the caller, in order, afterwards.

#include <cstddef>
#include <functional>

namespace contentbuild {

/// Calls `job(i)` for every i in [0, count), on up to `threads` threads (0: one per core).
/// Returns when all have finished.
void runJobs(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& job);

}  // namespace contentbuild
