#pragma once
// Listens to the pointer events of the whole stage and re-issues them as the app's own touch
// events, each press numbered by a counter. It is placed as a child of the root at its origin,
// untransformed, so its coordinates are the root's. For diagnosis it can draw a dot under each
// pressed pointer into its parent.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/commons/events/TouchToolEvent.h"
#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/input/InputEvents.h"

namespace lumivara {

class TouchTool : public engine::Container {
  public:
    struct Blob {
        int id = 0;
        std::shared_ptr<engine::Shape> mc;
    };

    explicit TouchTool(engine::Container* parent);

    /// Subscribes to the stage's pointer events. The tool must be on the stage.
    void InitTouchMode();

    engine::Container* l_parent = nullptr;
    int touchCTR = 0;
    std::vector<Blob> aBlobs;
    /// 24-bit RGB, one per press number modulo 7.
    static constexpr std::array<std::uint32_t, 7> aColours = {
        0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    static constexpr double kBlobRadius = 10;

  private:
    void downHandler(engine::PointerEvent& e);
    void moveHandler(engine::PointerEvent& e);
    void upHandler(engine::PointerEvent& e);
    TouchParams paramsAt(const engine::PointerEvent& e) const;
    void addBlob(const TouchParams& p);
    Blob* findBlob(int id);
};

}  // namespace lumivara
