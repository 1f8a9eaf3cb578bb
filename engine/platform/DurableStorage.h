#pragma once
// The local store calls this after each committed change to its files. On the desktop the
// commit's own fsync has made the change durable and this does nothing. In the browser the files
// live in memory over IndexedDB; this starts writing them out, so a change survives a reload.

namespace engine {

void storeFilesChanged();

}  // namespace engine
