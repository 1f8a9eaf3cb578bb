/*
 * Binds symbol names to the C++ classes that drive them, in one pass over the registry it is
 * given. Single classes go through the add helper, which pairs the type with the elements its own
 * needs() reports. Sound clips are registered from a table, and the lesson, quiz, app-link and
 * game families add themselves through functions handed the same registry.
 */
#include "app/timeline/TimelineClasses.h"

#include "app/Lumivara.h"
#include "app/studio/StudioScreen.h"
#include "app/timeline/about/AppIcon.h"
#include "app/timeline/about/AppLinkClip.h"
#include "app/timeline/about/mcAppWithMask_9.h"
#include "app/timeline/about/mcApps_11.h"
#include "app/timeline/about/mcHelp_505.h"
#include "app/timeline/about/mcIcon_527.h"
#include "app/timeline/about/mcYouTube_372.h"
#include "app/timeline/book/BarBgBookRow.h"
#include "app/timeline/book/mcBookMark_36.h"
#include "app/timeline/book/mcBookMe_34.h"
#include "app/timeline/book/mcCon_24.h"
#include "app/timeline/donation/mcBankDetails_503.h"
#include "app/timeline/donation/mcPaypal_488.h"
#include "app/timeline/game/GameClasses.h"
#include "app/timeline/lesson/LessonClasses.h"
#include "app/timeline/quiz/QuizClasses.h"
#include "app/timeline/shell/CloseClip_17.h"
#include "app/timeline/shell/LanguageLabels.h"
#include "app/timeline/shell/mcLoop_510.h"
#include "app/timeline/shell/mcPageDialog_517.h"
#include "app/timeline/shell/mcPlayss_15.h"
#include "app/timeline/sound/SegmentedSoundClip.h"
#include "app/ui/CreditsScreen.h"

namespace lumivara {

namespace {
// T must offer a static needs() that takes no arguments. A class whose needs depend on a record,
// as AppLinkClip's do, cannot pass through here and has its own registering function.
template <typename T>
void add(engine::ClassRegistry& registry, const char* name) {
    registry.add<T>(name, T::needs());
}
}  // namespace

// The compiler does not tie these strings to the types, so renaming a class must leave its string
// equal to the symbol's name.
void registerTimelineClasses(engine::ClassRegistry& registry) {
    add<Lumivara>(registry, "Lumivara");
    add<mcPlayss_15>(registry, "mcPlayss_15");
    add<CloseClip_17>(registry, "CloseClip_17");
    add<mcLoop_510>(registry, "mcLoop_510");
    add<mcPageDialog_517>(registry, "mcPageDialog_517");
    add<mcCon_24>(registry, "mcCon_24");
    add<mcBookMe_34>(registry, "mcBookMe_34");
    add<mcBookMark_36>(registry, "mcBookMark_36");
    add<BarBgBookRow>(registry, "BarBgBookRow");
    add<bookmarkTopBorder_42>(registry, "bookmarkTopBorder_42");
    add<lblBookmarkThisPage_39>(registry, "lblBookmarkThisPage_39");
    // A further sound clip takes a row in soundClipRecords(), not a line here.
    for (const SoundClipRecord& clip : soundClipRecords()) {
        registerSoundClipClass(registry, clip.className);
    }
    registerLessonClasses(registry);
    registerQuizClasses(registry);
    // About, the more-apps strip, the outbound links and the donation page.
    add<mcHelp_505>(registry, "mcHelp_505");
    add<CreditsScreen>(registry, CreditsScreen::kSymbol);
    add<mcAppWithMask_9>(registry, "mcAppWithMask_9");
    add<mcApps_11>(registry, "mcApps_11");
    add<AppIcon>(registry, "AppIcon");
    add<mcIcon_527>(registry, "mcIcon_527");
    add<mcYouTube_372>(registry, "mcYouTube_372");
    registerAppLinkClasses(registry);
    add<mcPaypal_488>(registry, "mcPaypal_488");
    add<mcBankDetails_503>(registry, "mcBankDetails_503");
    registerGameClasses(registry);
    // Registered on every run, not just a studio one.
    add<studio::StudioScreen>(registry, studio::StudioScreen::kClass);
}

}  // namespace lumivara
