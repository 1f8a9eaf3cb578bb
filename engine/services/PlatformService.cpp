/*
 * Gives the services their common entry point: enter() checks support first and only then reports
 * the joined line to callMade(), so a refused call is never recorded.
 */
#include "engine/services/PlatformService.h"

#include "engine/services/ServiceUnavailable.h"

namespace engine {

std::string joinCall(std::string_view operation,
                     std::initializer_list<std::string_view> arguments) {
    std::string line(operation);
    for (std::string_view argument : arguments) {
        // An empty argument still gets its separator, so later fields keep their positions: "a",
        // "", "b" after "compose" gives "compose | a |  | b".
        line += " | ";
        line += argument;
    }
    return line;
}

bool PlatformService::isSupported() {
    callMade(joinCall("isSupported", {}));
    return supported_;
}

void PlatformService::enter(std::string_view operation,
                            std::initializer_list<std::string_view> arguments) {
    if (!supported_) {
        throw ServiceUnavailable("the " + name_ + " service is not supported on this platform (" +
                                 std::string(operation) + ")");
    }
    callMade(joinCall(operation, arguments));
}

}  // namespace engine
