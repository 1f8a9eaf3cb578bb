#pragma once
// The controller of a lesson page: an element of the page whose one job is to make it speak.
// Each time the book shows the page it silences what plays, may play the page's spoken intro,
// and wires the item buttons of its button container; a tap on "btn" + key then plays the
// segment "_" + key of the page's mcSound1, shows the pause button and makes that segment the
// one that repeats. Most controller classes are this class with a record of their own (the
// table in LessonClasses.cpp); the variants with behaviour of their own derive from it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/timeline/lesson/ItemHighlight.h"
#include "engine/display/Clip.h"
#include "engine/events/Event.h"
#include "engine/input/InputEvents.h"
#include "engine/library/ClassNeeds.h"
#include "engine/sound/Sound.h"

namespace lumivara {

class LessonController;

/// One controller class: what the standard entry wires and plays, and how the class is made.
struct ControllerRecord {
    std::string className;
    /// The child whose buttons are the page's items (btnCon1, btnCon2, mcBtnCon), "" for none;
    /// for a random layout, the child whose picture clips are the items (mcRandomAlim).
    std::string container;
    /// The sound asset played at entry, "" for none.
    std::string intro;
    /// The children and sound assets that the class's own handlers reach.
    std::vector<std::string> moreElements;
    std::vector<std::string> moreAssets;
    /// Items of a random layout (numbers drawn 1..N); 0 for a button container.
    int randomItems = 0;
    /// A random layout spoken by the root's alphabet clip rather than the page's mcSound1.
    bool speaksWithAlphabetClip = false;
    /// Makes the class for this record.
    std::shared_ptr<LessonController> (*make)(const ControllerRecord&) = nullptr;
    /// Only the name differs: the item tap handler is play2BtnHandler.
    bool secondHandlerName = false;

    engine::ClassNeeds needs() const;
};

class LessonController : public engine::Clip {
  public:
    explicit LessonController(const ControllerRecord& record);

    const ControllerRecord& record() const { return record_; }

    /// The book, showing this controller's page; set at entry.
    engine::Clip* parents = nullptr;

    /// The item tap of the button tapped.
    void playBtnHandler(engine::Event& e);
    /// The same tap, under the name one page's art gives it.
    void play2BtnHandler(engine::Event& e);

    /// The item a learner last made speak on this visit of the page, which listen-and-repeat
    /// records after it: its clip and segment label; a null clip while none has spoken.
    struct SpokenItem {
        engine::Clip* clip = nullptr;
        std::string label;
    };
    SpokenItem lastSpokenItem() const;

    /// The element highlighted as speaking ("none" when nothing speaks).
    std::string highlighted() const;
    bool automationField(const std::string& field, std::string& value) const override;

  protected:
    /// The entry of the standard controller; a variant with an entry of its own overrides it.
    virtual void enter();
    /// What a variant wires besides the standard entry, run after it.
    virtual void enterMore() {}
    /// Whether a tap on an item counts now (a scrolling page ignores drags).
    virtual bool tapCounts() const { return true; }
    /// A step after the item's segment started; false ends the tap there.
    virtual bool afterItemPlayed(const std::string& /*label*/) { return true; }
    /// The clip whose playing segment is highlighted: the page's mcSound1.
    virtual engine::Clip* speakingClip() const;
    /// The element standing for the segment `label`: the button "btn" + key.
    virtual engine::DisplayObject* speakingElement(const std::string& label) const;

    /// The page's element `name` (a sibling under the book), or null.
    engine::DisplayObject* pageElement(const std::string& name) const;
    engine::Clip* pageClip(const std::string& name) const;
    /// This controller's own child `name`, or null.
    engine::DisplayObject* ownElement(const std::string& name) const;
    /// The button container (or the random layout), or null.
    engine::Container* itemContainer() const;

    /// Calls stopAllSound and keeps the parent as the page: the first steps of every entry.
    void beginEntry();
    /// Creates the intro sound, holds it for a replay and plays it on the one-shot channel.
    void playIntro();
    /// Attaches the item tap to every button of the container, in child order.
    void wireItemButtons();
    /// The item tap of the standard controller for the item `key`.
    void tapItem(const std::string& key);
    /// Starts watching the page's sound for the highlight; the last step of every entry.
    void startHighlight();
    /// An item tap went through: its segment is the one a learner would repeat.
    void noteSpokenItem(const std::string& label) { lastSpokenLabel_ = label; }

    /// The intro, held where a button replays it.
    engine::Sound _introSound;

  private:
    void itemTapOf(engine::Event& e);

    const ControllerRecord& record_;
    std::unique_ptr<lesson::ItemHighlight> highlight_;
    std::string lastSpokenLabel_;
};

}  // namespace lumivara
