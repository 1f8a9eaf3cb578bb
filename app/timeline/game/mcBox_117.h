#pragma once
// A card of the match game: a back (frame 1) and a face (frame 2) whose letter clip `mcAlif`
// shows the letter number `col`. The card answers a tap as a whole; its flip clip `mcFun`
// animates it and reports each animation's end.

#include "engine/display/Clip.h"
#include "engine/library/ClassNeeds.h"

namespace lumivara {

class mcFun_118;

class mcBox_117 : public engine::Clip {
  public:
    static constexpr int kBackFrame = 1;
    static constexpr int kFaceFrame = 2;

    mcBox_117();

    /// The letter number, set by the game's deal; 0 until then.
    int col = 0;

    /// The flip clip, or null where the art lacks it.
    mcFun_118* mcFun() const;
    /// The letter clip of the face frame, or null on the back.
    engine::Clip* mcAlif() const;

    bool automationField(const std::string& field, std::string& value) const override;
    static engine::ClassNeeds needs();
};

}  // namespace lumivara
