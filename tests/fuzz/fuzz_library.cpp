// The content library loader: one library file as the content build ships it, read, merged
// and checked; every symbol of a library that passes is made.

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/runtime/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::DebugLog::instance().setQuiet(true);
        return true;
    }();
    (void)quiet;
    engine::SymbolLibrary library;
    library.addText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.lib");
    if (!library.finish()) {
        return 0;
    }
    engine::Runtime runtime(engine::Runtime::Options{true, 1});
    for (const engine::SymbolDef* symbol : library.symbols()) {
        if (auto made = library.create(symbol->name)) {
            runtime.stage().addChild(made);
            runtime.advance(100);
            runtime.stage().removeChild(made.get());
        }
    }
    return 0;
}
