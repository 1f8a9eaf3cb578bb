#pragma once
// The teachers' recording studio (`lumivara --studio`): the root of a run that walks the book's
// recordings in place of showing the book. For each item it shows what is printed and spoken
// and its name in the page plan, plays the current model, records the teacher with a level
// meter, checks, trims and levels the take, and lets the teacher listen, redo or accept. An
// accepted take is written to SOURCE/voice/recorded/NAME.wav, the name the content build puts
// in place of the synthesised recording; a take that cannot be written stays in memory and the
// teacher is told, and accepting again retries. Progress (recorded out of all, per page and in
// all) and the items still synthesised show throughout.
//
// The static art and text fields are the library symbol `StudioScreen` (studio.lib); the
// controls and the page's item chips are made here from records.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/repeat/TakeRecorder.h"
#include "app/studio/RecordingWalk.h"
#include "app/studio/StudioMessages.h"
#include "engine/display/Clip.h"
#include "engine/events/Event.h"
#include "engine/library/ClassNeeds.h"
#include "engine/sound/SoundChannel.h"
#include "engine/sound/take/TakeProcessing.h"

namespace lumivara::studio {

class StudioScreen : public engine::Clip {
  public:
    static constexpr const char* kClass = "StudioScreen";

    StudioScreen();
    static engine::ClassNeeds needs();

    void nextPageHandler(engine::Event& e);
    void prevPageHandler(engine::Event& e);
    void nextItemHandler(engine::Event& e);
    void prevItemHandler(engine::Event& e);
    void modelHandler(engine::Event& e);
    void recordHandler(engine::Event& e);
    void listenHandler(engine::Event& e);
    void redoHandler(engine::Event& e);
    void acceptHandler(engine::Event& e);
    void chipHandler(engine::Event& e);

    bool automationField(const std::string& field, std::string& value) const override;

  private:
    void enter();
    void buildControls();
    void everyFrame();
    void startRecording();
    void takeEnded();
    void itemChanged();
    void showItem();
    void showProgress();
    void showChips();
    void showControls();
    void say(const StudioMessage& message);
    void stopPlaying();
    std::string takeState() const;
    engine::Container* control(const std::string& name) const;

    bool built_ = false;
    std::optional<RecordingWalk> walk_;
    std::string source_;
    repeat::TakeRecorder recorder_;
    /// The take in hand for the current item: checked, and trimmed and levelled when it passed.
    std::optional<engine::ProcessedTake> take_;
    /// Accepted takes that could not be written, by recording name, kept until a write works.
    std::map<std::string, engine::Take> unsaved_;
    engine::SoundChannel playing_;
    StudioMessage message_;
};

}  // namespace lumivara::studio
