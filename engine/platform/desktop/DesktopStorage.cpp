/*
 * Takes a change to the stored files as needing no further work.
 */
#include "engine/platform/DurableStorage.h"

namespace engine {

void storeFilesChanged() {}

}  // namespace engine
