/*
 * Holds the table that describes the lesson controllers and turns it into registry entries. The
 * table is built once, on first use, from plain records and from copies adjusted for variants.
 * Registration then pairs each class name with a factory and with the elements and assets its
 * symbol must provide. Factories and controllers keep pointers or references into the table, so it
 * must stay unchanged once built.
 */
#include "app/timeline/lesson/LessonClasses.h"

#include "app/repeat/ListenRepeat.h"
#include "app/timeline/lesson/BoardLessons.h"
#include "app/timeline/lesson/IntroClip.h"
#include "app/timeline/lesson/RandomLayoutLesson.h"
#include "app/timeline/lesson/m222_464.h"
#include "app/timeline/lesson/m3_54.h"
#include "app/timeline/lesson/mataraye_129.h"
#include "app/timeline/lesson/mc10_296.h"

namespace lumivara {

namespace {
// With no template argument this makes the plain LessonController. Shared ownership matters here,
// since the controller later calls weak_from_this() to tie its frame callback to itself.
template <typename T = LessonController>
std::shared_ptr<LessonController> make(const ControllerRecord& record) {
    return std::make_shared<T>(record);
}

/// A standard controller: its container and its intro.
ControllerRecord standard(const char* name, const char* container, const char* intro = "") {
    // The values follow the member order of ControllerRecord: after the intro come no extra
    // elements, no extra assets, no random items, no alphabet clip, the plain factory and the
    // usual handler. Reordering the struct's members means reordering this line.
    return ControllerRecord{name, container, intro, {}, {}, 0, false, &make<>, false};
}
}  // namespace

const std::vector<ControllerRecord>& controllerRecords() {
    // A function-local static is initialised once, and being const it never reallocates, so
    // addresses of its records stay valid until the program ends.
    static const std::vector<ControllerRecord> records = [] {
        std::vector<ControllerRecord> r = {
            standard("auuclip_349", "btnCon1", "waw_madda"),
            standard("bababaclip2_431", "btnCon1"),
            standard("khada_zabar_clip_365", "btnCon1", "khadazabar"),
            standard("m11_1_311", "btnCon1"),
            standard("m11_304", "btnCon1"),
            standard("m11c1_314", "btnCon1"),
            standard("m12a_329", "btnCon1"),
            standard("m12co_325", "btnCon1", "alif_madda"),
            standard("m13py_337", "btnCon1", "yaa_madda"),
            standard("m14xx_352", "btnCon1"),
            standard("m15c1_368", "btnCon1"),
            standard("m18co_406", "btnCon1", "wawleen"),
            standard("m19co_413", "btnCon1", "yaaleen"),
            standard("m211_451", "btnCon1", "dozair_"),
            standard("m22_457", "btnCon1"),
            standard("m23_468", "btnCon1"),
            standard("m24_477", "btnCon1"),
            standard("m5_137", "mcBtnCon"),
            standard("m81_164", "btnCon1"),
            standard("m9zabarwale_176", "btnCon1"),
            standard("only_two_zabar_448", "btnCon1", "dozabar_"),
            standard("ulta_pais_clip_387", "btnCon1"),
        };
        ControllerRecord twoPesh = standard("mc_two_pais_wale_454", "btnCon2", "dopaish_");
        // Selects play2BtnHandler when the buttons are wired; both handlers run the same item tap.
        twoPesh.secondHandlerName = true;
        r.push_back(twoPesh);

        // The variants with behaviour of their own.
        ControllerRecord secondClip = standard("m222_464", "btnCon1");
        // Replaces only the factory; container and needs stay those of a standard page.
        secondClip.make = &make<m222_464>;
        r.push_back(secondClip);

        ControllerRecord subtitle = standard("mc10_296", "btnCon1");
        subtitle.make = &make<mc10_296>;
        r.push_back(subtitle);

        ControllerRecord icon = standard("mataraye_129", "mcBtnCon");
        // Listed so that needs() asks for the icon as well as the container: mcBtnCon, then
        // mcIcon.
        icon.moreElements = {"mcIcon"};
        icon.make = &make<mataraye_129>;
        r.push_back(icon);

        ControllerRecord alphabet = standard("m3_54", "mcBtnCon");
        alphabet.moreElements = {"mcHead_1", "mcIndicator"};
        alphabet.make = &make<m3_54>;
        r.push_back(alphabet);

        ControllerRecord letters = standard("m4_93", "mcRandomAlim");
        // Entry fills the draw list with 1 to 30, so up to 30 pictures each get a different frame.
        letters.randomItems = 30;
        letters.speaksWithAlphabetClip = true;
        letters.make = &make<RandomLayoutLesson>;
        r.push_back(letters);

        ControllerRecord words = standard("mataraye2_133", "mcRandomAlim");
        words.randomItems = 13;
        words.make = &make<RandomLayoutLesson>;
        r.push_back(words);

        // An empty container makes itemContainer() return null and keeps needs() from asking for
        // an unnamed child.
        ControllerRecord jazm = standard("m13_333", "", "jazm");
        jazm.moreElements = {"btnJasm", "btn_takhtino11"};
        // This differs from the intro "jazm", so needs() lists both assets.
        jazm.moreAssets = {"jazam"};
        jazm.make = &make<m13_333>;
        r.push_back(jazm);

        ControllerRecord wawMadda = standard("m14_345", "", "waw_madda");
        wawMadda.moreElements = {"btnHead", "btn_takhtino11"};
        wawMadda.moreAssets = {"wawmadda"};
        wawMadda.make = &make<m14_345>;
        r.push_back(wawMadda);
        return r;
    }();
    return records;
}

const ControllerRecord* findControllerRecord(const std::string& className) {
    // Iterating by reference is essential, because the address returned must be that of the
    // table's record and not of a loop copy. Names are compared exactly, and an unknown one gives
    // null.
    for (const ControllerRecord& r : controllerRecords()) {
        if (r.className == className) {
            return &r;
        }
    }
    return nullptr;
}

void registerLessonClasses(engine::ClassRegistry& registry) {
    for (const ControllerRecord& r : controllerRecords()) {
        registry.add(
            r.className, [record = &r] { return record->make(*record); }, r.needs());
    }
    for (const IntroClipRecord& r : introClipRecords()) {
        registry.add(
            r.className, [record = &r] { return std::make_shared<IntroClip>(*record); }, r.needs());
    }
    // Listen and repeat, the record control beside the pause button of every lesson page.
    registry.add<repeat::ListenRepeat>(repeat::ListenRepeat::kClass, repeat::ListenRepeat::needs());
}

}  // namespace lumivara
