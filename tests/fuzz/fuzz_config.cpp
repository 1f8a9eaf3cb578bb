// The shipped configuration file: every line read and every value checked against its form.

#include <cstdint>
#include <string>

#include "app/settings/ConfigurationFile.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::DebugLog::instance().setQuiet(true);
        return true;
    }();
    (void)quiet;
    lumivara::parseConfiguration(std::string(reinterpret_cast<const char*>(data), size),
                                 "fuzz.conf");
    return 0;
}
