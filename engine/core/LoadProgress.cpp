#include "engine/core/LoadProgress.h"

namespace engine {

namespace {
LoadProgressListener& listener() {
    static LoadProgressListener current;
    return current;
}
}  // namespace

void setLoadProgressListener(LoadProgressListener l) {
    listener() = std::move(l);
}

void reportLoadProgress(double fraction) {
    if (const LoadProgressListener& l = listener()) {
        l(fraction);
    }
}

}  // namespace engine
