#pragma once
// The bookmark flags as the local store keeps them: one list of booleans under `arrBookMe`,
// indexed by page number, with an unused entry 0. Reading is defensive, because the record may
// come from an older build with fewer pages, or from a hand-edited or damaged database:
//
// - no record, or a value that is not a list at all: no bookmarks (a wrong value is logged);
// - a list whose entries are not all booleans: each boolean keeps its position, every other
//   entry reads as false (logged), and the repaired list is written back;
// - a list of another length: cut from its end or padded with false, and written back.
//
// The result is built whole before anyone sees it, so a bad record never leaves the flags half
// replaced.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/LocalStore.h"
#include "engine/store/StoreValue.h"

namespace lumivara::bookmarks {

inline constexpr const char* kKey = "arrBookMe";

struct LoadedFlags {
    std::vector<bool> flags;
    /// The store must be written: the record was missing, repaired or of another length.
    bool mustSave = false;
};

/// Brings a stored value (or its absence) to exactly `length` flags.
LoadedFlags reconcile(const std::optional<engine::StoreValue>& stored, std::size_t length);

/// A list of flags set before the store could be read, laid over the list the store turns out to
/// hold: the learner saw no bookmarks then, so every flag set meanwhile is a bookmark added and
/// every stored bookmark stays. The result has the length of `mine`.
engine::StoreValue mergeUnread(const engine::StoreValue& onDisk, const engine::StoreValue& mine);

/// Opens the app's local store in the store folder the host was given, with mergeUnread for the
/// flags; null only when the store's name is unusable (logged by the store).
std::shared_ptr<engine::LocalStore> openStore();

/// The flags' text exactly as the database holds it now, or nullopt when it holds none. Reads
/// through the open store when there is one, else opens the store briefly.
std::optional<std::string> storedText();

}  // namespace lumivara::bookmarks
