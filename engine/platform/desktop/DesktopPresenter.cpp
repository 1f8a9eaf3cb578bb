#include "engine/platform/DefaultPresenter.h"

namespace engine {

WindowPresenter::Kind defaultPresenterKind() {
    return WindowPresenter::Kind::WindowSurface;
}

}  // namespace engine
