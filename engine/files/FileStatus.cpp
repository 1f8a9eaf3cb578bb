/*
 * Turns a status into fixed text; a value outside the three enumerators passes the switch and
 * gives "unknown".
 */
#include "engine/files/FileStatus.h"

namespace engine {

const char* fileStatusName(FileStatus status) {
    switch (status) {
        case FileStatus::Ok:
            return "ok";
        case FileStatus::IoError:
            return "io error";
        case FileStatus::SecurityError:
            return "security error";
    }
    return "unknown";
}

}  // namespace engine
