/*
 * Runs a pair-matching card game as a chain of frame scripts, taps and timed callbacks. A menu tap
 * stores a level label and jumps to the set-up frame, which resets the shared state and jumps on
 * to that level's frame. Entering a level schedules a delayed set-up that deals letters to the
 * cards and starts the reveal. Taps then fill first_tile and second_tile, iFace tells which turn's
 * end is awaited, and after a pause the pair is removed or turned back. endPlay drops the timers,
 * the pending call and the card references before play moves elsewhere.
 */
#include "app/timeline/game/mcMatchGame_109.h"

#include <array>
#include <cmath>

#include "app/Constants.h"
#include "app/Lumivara.h"
#include "app/timeline/game/mcBox_117.h"
#include "app/timeline/game/mcFun_118.h"
#include "app/timeline/lesson/ItemTap.h"
#include "app/utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/input/InputEvents.h"
#include "engine/runtime/Runtime.h"

namespace lumivara {

/// One level of the game: its frame, its cards and letters, and the order of its set-up. Level
/// one lays its dim layer and builds its deck as it is entered; the others do both in the
/// delayed set-up.
struct GameLevel {
    // The frame label to jump to, which is also the value kept in labelStr.
    const char* label;
    const char* button;
    const char* backButton;
    // Must be twice `letters`, because buildDeal puts each drawn letter in the deck twice: 4 and
    // 2, 6 and 3, 14 and 7.
    int cards;
    int letters;
    bool preparedAtEntry;
    // Member pointers let one table row choose the level's steps: enterLevel's delayed call runs
    // setUpMe, and setUp ends by running deal.
    void (mcMatchGame_109::*setUpMe)();
    void (mcMatchGame_109::*deal)();
};

namespace {

constexpr int kMenuFrame = 1;
// Equals the largest card count in the table. buildDeal stops at this number and needs() lists
// this many tile names, so a bigger level needs a higher value here too.
constexpr int kMaxCards = 14;
const std::string kSetUpLabel = "code";
const std::string kRestartLabel = "null";
const std::string kPromptAsset = "apnipasandchuniye";
const std::string kWinAsset = "aapjeetgaye";

// The table is static, so the level references captured by the frame scripts and the delayed call
// stay valid after this returns. setUpMe1 to setUpMe3 pick rows by index, so the order of the rows
// matters.
const std::array<GameLevel, 3>& levels() {
    static const std::array<GameLevel, 3> table = {{
        {"one", "btn1", "btnBack1", 4, 2, true, &mcMatchGame_109::setUpMe1,
         &mcMatchGame_109::MatchingGameObject1},
        {"two", "btn2", "btnBack2", 6, 3, false, &mcMatchGame_109::setUpMe2,
         &mcMatchGame_109::MatchingGameObject2},
        {"three", "btn3", "btnBack3", 14, 7, false, &mcMatchGame_109::setUpMe3,
         &mcMatchGame_109::MatchingGameObject3},
    }};
    return table;
}

// Returns null for a label outside the table, including the empty one that the menu leaves in
// labelStr.
const GameLevel* levelLabelled(const std::string& label) {
    for (const GameLevel& level : levels()) {
        if (label == level.label) {
            return &level;
        }
    }
    return nullptr;
}

// Names count from 1 and indexes from 0, so index 0 gives tile1 and index 13 gives tile14.
std::string tileName(int index) {
    return "tile" + std::to_string(index + 1);
}

}  // namespace

mcMatchGame_109::mcMatchGame_109() {
    addFrameScript(kMenuFrame, [this] { enterMenu(); });
    const engine::Timeline* frames = timeline();
    if (frames == nullptr) {
        return;
    }
    // A frame number of 0 is taken to mean that the label is missing, and no script is added for
    // it.
    if (const int code = frames->frameOf(kSetUpLabel); code != 0) {
        addFrameScript(code, [this] { enterSetUp(); });
    }
    for (const GameLevel& level : levels()) {
        if (const int frame = frames->frameOf(level.label); frame != 0) {
            addFrameScript(frame, [this, &level] { enterLevel(level); });
        }
    }
}

mcMatchGame_109::~mcMatchGame_109() {
    // endPlay may ask for the current runtime to cancel a pending set-up, so it is skipped once no
    // runtime exists.
    if (engine::Runtime::exists()) {
        endPlay();
    }
}

// ----- the level menu -----

void mcMatchGame_109::enterMenu() {
    stop();
    endPlay();
    apnipasandchuniyeSnd = lesson::soundAsset(kPromptAsset);
    if (auto* prompt = childByName("btnApniPasand")) {
        prompt->on(engine::PointerEvent::TAP, this, &mcMatchGame_109::apniPasandHandler);
    }
    for (const GameLevel& level : levels()) {
        if (auto* button = childByName(level.button)) {
            button->on(engine::PointerEvent::TAP, this, &mcMatchGame_109::levelHandler);
        }
    }
    labelStr = "";
}

void mcMatchGame_109::apniPasandHandler(engine::Event&) {
    Lumivara::stopAllSound();
    lesson::playOneShot(apnipasandchuniyeSnd);
}

// Serves all three level buttons by matching the tapped element's name against the table: btn2
// stores "two".
void mcMatchGame_109::levelHandler(engine::Event& e) {
    auto* button = dynamic_cast<engine::DisplayObject*>(e.currentTarget());
    for (const GameLevel& level : levels()) {
        if (button != nullptr && button->name() == level.button) {
            labelStr = level.label;
            // labelStr has to be set before this jump, because enterSetUp reads it to choose the
            // level frame.
            gotoAndStop(kSetUpLabel);
            return;
        }
    }
}

// ----- set-up -----

void mcMatchGame_109::enterSetUp() {
    stop();
    endPlay();
    arrColorDeck.clear();
    Lumivara* root = Lumivara::getInstance();
    // Without a root the list is empty, so the pool stays empty too and getUniqueIndex answers 0
    // for each draw.
    arrArabic = root != nullptr ? root->arrArabic : std::vector<int>{};
    allIndexDummy.clear();
    iC = 0;
    counter = -1;
    iFace = -1;
    tiles.clear();
    // The timer is made here but started in deal(), once the cards have their letters.
    timer = std::make_unique<engine::Timer>(engine::Runtime::current().scheduler(), kRevealTickMs);
    timer->onTimer([this] { timerHandler(); });
    // The listener sits on the game and not on a single card, which is why iFace has to say whose
    // turn has ended.
    on(Constants::SPIN_FRONT, this, &mcMatchGame_109::spinInnerHandler);
    aapjeetgayeSnd = lesson::soundAsset(kWinAsset);
    // The label must be in the table and also exist as a frame. An empty labelStr fails the first
    // test and leads back to the menu.
    if (levelLabelled(labelStr) == nullptr || !hasLabel(labelStr)) {
        engine::logLine("match game: no level \"" + labelStr + "\" to set up; back to the menu");
        gotoAndStop(kMenuFrame);
        return;
    }
    gotoAndStop(labelStr);
}

void mcMatchGame_109::enterLevel(const GameLevel& level) {
    stop();
    iC = 0;
    counter = -1;
    iFace = -1;
    allIndexDummy.clear();
    if (timer) {
        timer->stop();
    }
    if (auto* back = childByName(level.backButton)) {
        back->on(engine::PointerEvent::CLICK, this, &mcMatchGame_109::gotoFirst);
    }
    if (level.preparedAtEntry) {
        setDim(true);
        buildDeal(level);
    } else {
        // Forgets any earlier cards now, since setUp lists the new ones only after the delay.
        tiles.clear();
    }
    engine::Runtime& runtime = engine::Runtime::current();
    // Drops a set-up still waiting from an earlier entry, so entering twice within the delay deals
    // only once.
    runtime.scheduler().cancel(setUpCall_);
    setUpCall_ = runtime.callLater(
        kLevelSetUpDelayMs,
        [this, &level] {
            // 0 means that no call is pending. Clearing the id before the set-up runs keeps
            // endPlay from cancelling a task that has already begun.
            setUpCall_ = 0;
            (this->*level.setUpMe)();
        },
        weak_from_this());
}

// The index must match the table row that names this method: 0 here, 1 and 2 in the next two.
void mcMatchGame_109::setUpMe1() {
    setUp(levels()[0]);
}
void mcMatchGame_109::setUpMe2() {
    setUp(levels()[1]);
}
void mcMatchGame_109::setUpMe3() {
    setUp(levels()[2]);
}

void mcMatchGame_109::setUp(const GameLevel& level) {
    if (!level.preparedAtEntry) {
        setDim(true);
    }
    if (auto* win = childByName("mcWin")) {
        win->setVisible(false);
    }
    // A level prepared at entry keeps the deck it drew then; building here as well would replace
    // it.
    if (!level.preparedAtEntry) {
        buildDeal(level);
    }
    wireRestart();
    (this->*level.deal)();
}

// Refills the card list, the pool and the deck, in that order, since the deck is drawn from the
// pool. For level two, draws of 5, 2 and 9 make the deck 5, 5, 2, 2, 9, 9 for six cards.
void mcMatchGame_109::buildDeal(const GameLevel& level) {
    tiles.clear();
    for (int i = 0; i < level.cards && i < kMaxCards; ++i) {
        auto* card = dynamic_cast<mcBox_117*>(childByName(tileName(i)));
        if (card == nullptr) {
            engine::logLine("match game: level " + std::string(level.label) + " has no card " +
                            tileName(i));
            // A missing card leaves tiles shorter than level.cards, so the reveal goes by
            // tiles.size() and not by the table.
            continue;
        }
        tiles.push_back(std::static_pointer_cast<mcBox_117>(card->self()));
    }
    allIndexDummy.clear();
    // Starting at 1 leaves 0 free to mean "no letter": a list of 5 entries gives the pool 1, 2, 3,
    // 4.
    for (int letter = 1; letter < static_cast<int>(arrArabic.size()); ++letter) {
        allIndexDummy.push_back(letter);
    }
    arrColorDeck.clear();
    for (int i = 0; i < level.letters; ++i) {
        const int letter = getUniqueIndex();
        arrColorDeck.push_back(letter);
        arrColorDeck.push_back(letter);
    }
}

void mcMatchGame_109::wireRestart() {
    auto* win = dynamic_cast<engine::Container*>(childByName("mcWin"));
    if (auto* restart = win ? win->childByName("btnReastart") : nullptr) {
        restart->on(engine::PointerEvent::CLICK, this, &mcMatchGame_109::playGameAgainHandler);
    }
}

// Draws without replacement: erasing the drawn number keeps the letters of one deal different from
// each other.
int mcMatchGame_109::getUniqueIndex() {
    if (allIndexDummy.empty()) {
        engine::logLine("match game: the letter pool is empty");
        return 0;
    }
    const int at = Utils::randomRange(0, static_cast<int>(allIndexDummy.size()) - 1);
    const int letter = allIndexDummy[static_cast<std::size_t>(at)];
    allIndexDummy.erase(allIndexDummy.begin() + at);
    return letter;
}

void mcMatchGame_109::MatchingGameObject1() {
    deal();
}
void mcMatchGame_109::MatchingGameObject2() {
    deal();
}
void mcMatchGame_109::MatchingGameObject3() {
    deal();
}

// Gives each card a random entry of the deck and erases that entry, so a letter lands on no more
// cards than it has copies. The cards stay at alpha 0 until timerHandler shows them.
void mcMatchGame_109::deal() {
    cardsLeft = 0;
    counter = -1;
    for (const auto& weak : tiles) {
        ++counter;
        const std::shared_ptr<mcBox_117> card = weak.lock();
        // A card skipped here gets no letter and no tap listener and is not counted in cardsLeft.
        if (!card || arrColorDeck.empty()) {
            continue;
        }
        // The size is read afresh for each card because the deck shrinks: with 6 entries left, a
        // random value of 0.5 gives index 3.
        const auto at = static_cast<std::size_t>(
            std::floor(Utils::random() * static_cast<double>(arrColorDeck.size())));
        card->col = arrColorDeck[at];
        arrColorDeck.erase(arrColorDeck.begin() + static_cast<std::ptrdiff_t>(at));
        card->on(engine::PointerEvent::TAP, this, &mcMatchGame_109::tile_clicked);
        card->setAlpha(0);
        ++cardsLeft;
    }
    if (timer) {
        timer->start();
    }
}

// Shows one card per tick. iC moves on even past a card that has gone, so the reveal cannot stall.
// With 4 cards the fourth tick brings iC to 4 and also ends the reveal, lifting the dim layer;
// with none, the first tick ends it.
void mcMatchGame_109::timerHandler() {
    if (iC < static_cast<int>(tiles.size())) {
        if (const std::shared_ptr<mcBox_117> card = tiles[static_cast<std::size_t>(iC)].lock()) {
            if (mcFun_118* flip = card->mcFun()) {
                flip->gotoAndPlay("scaleOut");
            }
            card->setAlpha(1);
        }
        ++iC;
    }
    if (iC >= static_cast<int>(tiles.size()) && timer) {
        timer->stop();
        timer->onTimer({});
        setDim(false);
    }
}

// ----- play -----

std::shared_ptr<mcBox_117> mcMatchGame_109::cardOf(engine::Event& e) const {
    auto* card = dynamic_cast<mcBox_117*>(e.currentTarget());
    return card != nullptr ? std::static_pointer_cast<mcBox_117>(card->self()) : nullptr;
}

// An empty first_tile marks a new attempt. The second is taken only if none is held and the card
// differs from the first, so a card is never paired with itself.
void mcMatchGame_109::tile_clicked(engine::Event& e) {
    const std::shared_ptr<mcBox_117> card = cardOf(e);
    if (!card) {
        return;
    }
    setDim(true);
    const std::shared_ptr<mcBox_117> first = first_tile.lock();
    if (!first) {
        first_tile = card;
        if (mcFun_118* flip = card->mcFun()) {
            flip->gotoAndPlay("SpinFront");
        }
        iFace = 1;
    } else if (second_tile.expired() && card != first) {
        second_tile = card;
        if (mcFun_118* flip = card->mcFun()) {
            flip->gotoAndPlay("SpinFront");
        }
        iFace = 2;
    } else if (card == first) {
        // This tap starts no turn, so no end of a turn would follow to lift the dim layer.
        setDim(false);
    }
}

void mcMatchGame_109::spinInnerHandler(engine::Event& e) {
    if (iFace == 1) {
        spinFrontHandler(e);
    } else if (iFace == 2) {
        spinFront2Handler(e);
    }
}

void mcMatchGame_109::spinFrontHandler(engine::Event& e) {
    // With iFace back at -1, spinInnerHandler ignores any further event until another tap starts a
    // turn.
    iFace = -1;
    e.stopPropagation();
    setDim(false);
}

// Leaves the dim layer up when both cards are present; it is lifted after the pause, at the end of
// the pair's animation.
void mcMatchGame_109::spinFront2Handler(engine::Event& e) {
    iFace = -1;
    e.stopPropagation();
    const std::shared_ptr<mcBox_117> first = first_tile.lock();
    const std::shared_ptr<mcBox_117> second = second_tile.lock();
    if (!first || !second) {
        setDim(false);
        return;
    }
    // The result is settled here and copied into the callback, so nothing has to be compared after
    // the pause.
    const bool same = first->col == second->col;
    pause_timer =
        std::make_unique<engine::Timer>(engine::Runtime::current().scheduler(), kPauseMs, 1);
    pause_timer->onTimer([this, same] { same ? remove_tiles() : reset_tiles(); });
    pause_timer->start();
}

std::shared_ptr<mcBox_117> mcMatchGame_109::animateTurnedPair(const char* animation) {
    const std::shared_ptr<mcBox_117> first = first_tile.lock();
    const std::shared_ptr<mcBox_117> second = second_tile.lock();
    for (const auto& card : {first, second}) {
        if (card) {
            card->gotoAndStop(mcBox_117::kBackFrame);
        }
    }
    // A second loop, so both cards have changed frame before either animation starts, and mcFun()
    // is asked for the flip clip only after that change.
    for (const auto& card : {first, second}) {
        if (mcFun_118* flip = card ? card->mcFun() : nullptr) {
            flip->gotoAndPlay(animation);
        }
    }
    return second;
}

// Turns a mismatched pair back. Only the second card's end is awaited, so the dim layer is lifted
// once for the pair.
void mcMatchGame_109::reset_tiles() {
    const std::shared_ptr<mcBox_117> second = animateTurnedPair("SpinBack");
    if (second) {
        second->on(Constants::HIDE_DIM, this, &mcMatchGame_109::hideDim);
    } else {
        setDim(false);
    }
    // Keeps the second card reachable once second_tile is cleared, so that endPlay can still take
    // its listener off.
    dummy = second;
    first_tile.reset();
    second_tile.reset();
    if (pause_timer) {
        pause_timer->onTimer({});
    }
}

void mcMatchGame_109::hideDim(engine::Event& e) {
    e.stopPropagation();
    if (auto* card = dynamic_cast<mcBox_117*>(e.currentTarget())) {
        // The listener serves one turn back; reset_tiles adds it again if this card is second in a
        // later mismatch.
        card->off(Constants::HIDE_DIM, this, &mcMatchGame_109::hideDim);
    }
    setDim(false);
    dummy.reset();
}

// Unlike reset_tiles, this leaves first_tile and second_tile set, because removeBoth reads them to
// know which cards to take away.
void mcMatchGame_109::remove_tiles() {
    const std::shared_ptr<mcBox_117> second = animateTurnedPair("CardFadeOut");
    if (second) {
        second->on(Constants::CARD_FADE_OUT, this, &mcMatchGame_109::removeBoth);
    }
    dummy = second;
}

void mcMatchGame_109::removeBoth(engine::Event& e) {
    e.stopPropagation();
    if (auto* card = dynamic_cast<mcBox_117*>(e.currentTarget())) {
        card->off(Constants::CARD_FADE_OUT, this, &mcMatchGame_109::removeBoth);
    }
    setDim(false);
    for (const auto& weak : {first_tile, second_tile}) {
        if (const std::shared_ptr<mcBox_117> card = weak.lock()) {
            removeChild(card.get());
        }
    }
    first_tile.reset();
    second_tile.reset();
    dummy.reset();
    if (pause_timer) {
        pause_timer->onTimer({});
    }
    // cardsLeft is unsigned, so the subtraction is guarded: 4 gives 2, 2 gives 0, and 1 gives 0
    // instead of wrapping round to a huge number.
    cardsLeft = cardsLeft >= 2 ? cardsLeft - 2 : 0;
    if (cardsLeft != 0) {
        return;
    }
    if (auto* win = childByName("mcWin")) {
        win->setVisible(true);
        // The panel grows into place from its centre.
        engine::Runtime::current().tweenFrom(*win, 0.35, engine::TweenValues{0.0, 0.8, 0.8},
                                             engine::ease::expoOut);
    }
    Lumivara::stopAllSound();
    lesson::playOneShot(aapjeetgayeSnd);
}

// ----- leaving a level -----

void mcMatchGame_109::playGameAgainHandler(engine::Event&) {
    endPlay();
    // endPlay leaves labelStr alone, so the set-up frame picks the same level when it runs again.
    gotoAndPlay(kRestartLabel);
}

void mcMatchGame_109::gotoFirst(engine::Event&) {
    endPlay();
    gotoAndStop(kMenuFrame);
}

// Can run when nothing is in play: the pending id and the waiting card are tested first, and
// resetting or clearing what is already empty changes nothing.
void mcMatchGame_109::endPlay() {
    if (setUpCall_ != 0) {
        engine::Runtime::current().scheduler().cancel(setUpCall_);
        setUpCall_ = 0;
    }
    timer.reset();
    pause_timer.reset();
    // dummy does not record which animation it waits for, so both listeners are taken off, and
    // this has to happen before dummy is reset.
    if (const std::shared_ptr<mcBox_117> waiting = dummy.lock()) {
        waiting->off(Constants::HIDE_DIM, this, &mcMatchGame_109::hideDim);
        waiting->off(Constants::CARD_FADE_OUT, this, &mcMatchGame_109::removeBoth);
    }
    tiles.clear();
    first_tile.reset();
    second_tile.reset();
    dummy.reset();
    allIndexDummy.clear();
    arrColorDeck.clear();
    iFace = -1;
    cardsLeft = 0;
}

// Does nothing on a frame that has no mcDim.
void mcMatchGame_109::setDim(bool shown) {
    if (auto* dim = childByName("mcDim")) {
        dim->setVisible(shown);
    }
}

// ----- automation and needs -----

bool mcMatchGame_109::automationField(const std::string& field, std::string& value) const {
    if (field == "labelStr") {
        value = labelStr;
    } else if (field == "cardsLeft") {
        value = std::to_string(cardsLeft);
    } else if (field == "iFace") {
        value = std::to_string(iFace);
    } else {
        // Names not handled here go to the base class, and its answer is passed back.
        return Clip::automationField(field, value);
    }
    return true;
}

engine::ClassNeeds mcMatchGame_109::needs() {
    engine::ClassNeeds n;
    // The dotted name follows wireRestart, which looks for btnReastart inside mcWin.
    n.elements = {
        "btn1",     "btn2",     "btn3",    "btnApniPasand", "mcDim", "mcWin", "mcWin.btnReastart",
        "btnBack1", "btnBack2", "btnBack3"};
    for (int i = 0; i < kMaxCards; ++i) {
        // Lists tile1 to tile14 for the largest level; the smaller ones use the first 4 or 6 of
        // the same names.
        n.elements.push_back(tileName(i));
    }
    n.labels = {kSetUpLabel, "one", "two", "three", kRestartLabel};
    n.soundAssets = {kPromptAsset, kWinAsset};
    n.minFrames = 13;
    return n;
}

}  // namespace lumivara
