#pragma once
// The root: a clip whose timeline holds the two screens. Frame 1 boots, frame 2 ("play") is the
// start screen, frame 11 ("main") the main screen with the book, the navigation bar and the sound
// controls. There is one root; every element reaches the shared state through its static members.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/commons/events/TouchToolEvent.h"
#include "engine/display/Clip.h"
#include "engine/input/InputEvents.h"
#include "engine/library/ClassNeeds.h"
#include "engine/sound/SoundChannel.h"
#include "engine/store/LocalStore.h"

namespace lumivara {

class RateApplication;
class TouchTool;
namespace keyboard {
class Keyboard;
}

class Lumivara : public engine::Clip {
  public:
    Lumivara();
    ~Lumivara() override;

    static Lumivara* getInstance() { return instance_; }
    /// The root as a display object.
    static inline engine::Clip* ROOT = nullptr;
    /// The credits screen that is open, or null.
    static inline engine::DisplayObjectPtr creditWindow;
    static inline std::string lang = "ur";

    // The sound system's shared state.
    /// The channel of the sound asset most recently played directly; never null.
    static inline engine::SoundChannel SndChannel;
    static inline bool LOOPING = true;
    static inline std::string FRAME_STR = "_1";
    static inline const std::string GAME_LABEL = "_1_2";

    // The bookmarks: the opened local store, and one flag per page (index = page number, entry
    // 0 unused), kept for the whole run; the bookmark widget is their only writer.
    static inline std::shared_ptr<engine::LocalStore> so_Bookmark;
    static inline std::vector<bool> arrBookMe;

    /// The numbers 1 to 17, the letters the match game draws from.
    std::vector<int> arrArabic;

    /// Silences every sound: the one-shot channel, the alphabet clip where it stands, and one
    /// global stop; on the main screen it also hides the pause button.
    static void stopAllSound();
    /// The page number as two digits ("01" .. "64"); page 0 gives "".
    static std::string getPageNumber(int page, int pageCount);
    /// Refreshes the navigation bar after any change of page.
    void manageNP();

    // Swipes: the tool, the press being tracked and the last judgement.
    std::shared_ptr<TouchTool> _touchTool;
    std::optional<TouchParams> _objTouchOrigin;
    int _iMouseStartX = 0;
    int _iMouseStartY = 0;
    int _iMouseCurrX = 0;
    int _iMouseCurrY = 0;
    int i_diffX = 0;
    int i_diffY = 0;
    std::string _strTouchDirection;

    void touchDown(TouchToolEvent& e);
    void touchUp(TouchToolEvent& e);
    /// The next page, on the main screen, when there is one.
    void gotoLeft();
    /// The previous page, on the main screen, when there is one.
    void gotoRight();

    // Handlers, public so that tests and the automation reach them as the art does.
    void playHandler(engine::Event& e);
    void showTraceHandler(engine::Event& e);
    void stopAllHandler(engine::Event& e);
    void loopHandler(engine::Event& e);
    void backHandler(engine::Event& e);
    void prevHandler(engine::Event& e);
    void nextHandler(engine::Event& e);
    void openPagePopup(engine::Event& e);
    void gotoCreditsHandler(engine::Event& e);
    void delayCall0();
    void delayCall1();

    /// The book, or null while the start screen shows.
    engine::Clip* book() const;
    /// The book's current page, 0 when there is no book.
    int currentPage() const;

    /// What the root's timeline must hold.
    static engine::ClassNeeds needs();

  private:
    void frame1();
    void frame2();
    void frame11();
    void resetSwipeState();
    void showBookPage(int page);
    template <typename T = engine::DisplayObject>
    T* element(const char* name) const {
        return dynamic_cast<T*>(childByName(name));
    }

    static inline Lumivara* instance_ = nullptr;
    // Lives as long as the root, so that an identifier the store retrieves late still reaches it.
    std::unique_ptr<RateApplication> rateApplication_;
    std::unique_ptr<keyboard::Keyboard> keyboard_;
};

}  // namespace lumivara
