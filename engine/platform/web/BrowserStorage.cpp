#include "engine/platform/DurableStorage.h"

#include <emscripten.h>

namespace engine {

// BrowserPage.js defines the writer; it runs one write to IndexedDB at a time and folds the
// changes made meanwhile into one more.
void storeFilesChanged() {
    EM_ASM({
        if (Module.lumivaraPersistStore) {
            Module.lumivaraPersistStore();
        }
    });
}

}  // namespace engine
