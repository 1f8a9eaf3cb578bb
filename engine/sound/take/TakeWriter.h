#pragma once
// Writing an accepted take where the content build looks for it: FOLDER/NAME.wav (16-bit PCM,
// mono, the take's rate), in place of the synthesised recording of that name.
//
// The file is written whole to a temporary name in the same folder (NAME.wav.partial, which the
// content build does not read), flushed to the disk with fsync, then renamed over NAME.wav, and
// the folder is synced so the rename itself survives a power cut. So whatever stops the writer
// (a killed app, a full disk, a pulled card) the earlier take of that name stays whole; a
// leftover partial file is removed by the next write of the name.
//
// A failed write returns the reason and touches no earlier take; the caller still holds the
// take in memory and may try again (another folder, space freed).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/sound/take/Take.h"

namespace engine {

struct TakeWriteResult {
    bool ok = false;
    /// The file written (on success) or meant (on failure).
    std::string path;
    /// One line for the person recording: why it was not written.
    std::string reason;
};

struct TakeWriteOptions {
    /// Creates the folder when missing.
    bool createFolder = true;
    /// Called after the temporary file is written and synced, before the rename; for tests
    /// that stop the writer there.
    std::function<void(const std::string& temporaryPath)> beforeRename;
};

/// Whether `name` can be a recording's file name: letters, digits, '_' and '-', not empty, not
/// starting with '-'. Anything else (a '/', "..", a space) is refused, so an outside name can
/// never point the write elsewhere.
bool isValidTakeName(const std::string& name);

/// Writes `take` as FOLDER/NAME.wav as described above.
TakeWriteResult writeTake(const std::string& folder, const std::string& name, const Take& take,
                          const TakeWriteOptions& options = {});

/// The 16-bit samples a take is written with (rounded, clamped to the 16-bit range).
std::vector<std::int16_t> takeToPcm16(const Take& take);

}  // namespace engine
