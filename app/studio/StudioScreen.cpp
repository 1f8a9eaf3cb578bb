/*
 * Runs the screen where a teacher hears a model, records an item and accepts the take into the
 * source folder. enter() sets everything up once, then a frame callback feeds recorder_ until the
 * take ends; takeEnded() turns the raw samples into take_, and acceptHandler() writes that, or
 * keeps it in unsaved_ when the write fails. walk_ holds the current item, and the handlers that
 * move it all call itemChanged(), which cancels a running recording, drops take_ and redraws.
 */
#include "app/studio/StudioScreen.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/AppServices.h"
#include "app/repeat/TakePlayback.h"
#include "app/studio/StudioControls.h"
#include "app/studio/StudioSource.h"
#include "engine/core/Log.h"
#include "engine/display/TextField.h"
#include "engine/input/InputEvents.h"
#include "engine/runtime/Runtime.h"
#include "engine/sound/SoundSystem.h"
#include "engine/sound/capture/AudioInput.h"
#include "engine/sound/take/TakeFile.h"
#include "engine/sound/take/TakeWriter.h"

namespace lumivara::studio {

namespace {
using Handler = void (StudioScreen::*)(engine::Event&);

// One row describes a button completely. The handler is a member pointer, bound to the screen
// instance in buildControls(); the name is also the key showControls() uses to find the button
// again.
struct ControlRecord {
    const char* name;
    ControlFace face;
    ControlPlace place;
    Handler handler;
};

constexpr engine::Rgba kTeal = 0x2d7f76ff;
constexpr engine::Rgba kRed = 0xb0392bff;
constexpr engine::Rgba kGreen = 0x2f8a55ff;
constexpr engine::Rgba kBrown = 0x8c4a32ff;

// Next is on the left and previous on the right, as the book's own bar has them (Urdu reads
// from the right).
const std::vector<ControlRecord>& controlRecords() {
    // clang-format off
    static const std::vector<ControlRecord> records = {
        {"btnNextPage", {"اگلا صفحہ", "next page"},        {24, 146, 150, 92, kBrown},   &StudioScreen::nextPageHandler},
        {"btnPrevPage", {"پچھلا صفحہ", "previous page"},   {576, 146, 150, 92, kBrown},  &StudioScreen::prevPageHandler},
        {"btnNextItem", {"اگلا", "next"},                  {40, 420, 110, 110, kTeal},   &StudioScreen::nextItemHandler},
        {"btnPrevItem", {"پچھلا", "previous"},             {600, 420, 110, 110, kTeal},  &StudioScreen::prevItemHandler},
        {"btnListen",   {"اپنی آواز سنیے", "hear the take"}, {24, 764, 220, 112, kTeal},   &StudioScreen::listenHandler},
        {"btnRecord",   {"ریکارڈ کیجیے", "record"},         {265, 764, 220, 112, kRed},   &StudioScreen::recordHandler},
        {"btnModel",    {"نمونہ سنیے", "hear the model"},   {506, 764, 220, 112, kTeal},  &StudioScreen::modelHandler},
        {"btnRedo",     {"دوبارہ", "redo"},                 {24, 890, 340, 90, kBrown},   &StudioScreen::redoHandler},
        {"btnAccept",   {"منظور", "accept"},                {386, 890, 340, 90, kGreen},  &StudioScreen::acceptHandler},
    };
    // clang-format on
    return records;
}

const ControlFace kStopFace{"روکیے", "stop"};

// Gives back the words a button was built with, so that the record button can return to them after
// showing Stop. A name not in the table gets the Stop face.
const ControlFace& restingFace(const std::string& name) {
    for (const ControlRecord& record : controlRecords()) {
        if (name == record.name) {
            return record.face;
        }
    }
    return kStopFace;
}

/// The chips' area at the foot of the screen.
constexpr double kChipsTop = 1146, kChipsLeft = 24, kChipsWidth = 702, kChipsHeight = 180;
constexpr double kChipGap = 6;
constexpr const char* kChips = "mcChips";

/// A teacher's item may hold a sentence or two: only Stop, the file's end or this ends a take.
repeat::TakeRecorder::Settings studioTake() {
    repeat::TakeRecorder::Settings s;
    s.longestMs = 20000;
    return s;
}

// A borrowed pointer, null when the run has no microphone. It is asked for afresh at each use and
// not stored, so callers test it every time.
engine::AudioInput* microphone() {
    return AppServices::current().microphone.get();
}

engine::TextField* textField(const engine::Container& screen, const char* name) {
    return screen.childAs<engine::TextField>(name);
}

// A field that is absent from the screen is skipped, so the callers need no tests of their own.
void setText(const engine::Container& screen, const char* name, const std::string& text) {
    if (engine::TextField* field = textField(screen, name)) {
        field->setText(text);
    }
}

std::string spokenWords(const engine::PlannedRecording& item) {
    std::string words;
    for (const engine::PlannedPart& part : item.parts) {
        words += (words.empty() ? "" : "  ·  ") + part.text;
    }
    return words;
}

/// What kind of segment the item is, in the page plan's terms.
std::string planRole(const engine::PlannedRecording& item) {
    // Without a label the page decides between the first two names. With one, the printed text
    // decides: label "b2" gives "item b2" if the item has print and "spoken b2" if not. The
    // heading label is tested before that rule, which would otherwise name it too.
    if (item.label.empty()) {
        return item.page > 0 ? "lead-in" : "recording";
    }
    if (item.label == "_takhti1_head") {
        return "heading " + item.label;
    }
    return (item.printed.empty() ? "spoken " : "item ") + item.label;
}

std::string outOf(int recorded, int total) {
    return std::to_string(recorded) + " of " + std::to_string(total);
}
}  // namespace

StudioScreen::StudioScreen() : recorder_(studioTake()) {
    // enter() does its setup behind built_, so running this script again only stops the clip and
    // adds no second set of buttons or frame callback.
    addFrameScript(1, [this] { enter(); });
}

engine::ClassNeeds StudioScreen::needs() {
    engine::ClassNeeds n;
    // These are the elements the screen looks up by name but does not create. The buttons and the
    // chip container are missing from the list because buildControls() makes them.
    n.elements = {"txtBookProgress", "txtBookProgressEn", "txtPage",    "txtPageEn", "txtItem",
                  "txtWords",        "txtName",           "txtVoice",   "mcMeter",   "txtMessage",
                  "txtMessageEn",    "txtLegend",         "txtLegendEn"};
    return n;
}

void StudioScreen::enter() {
    stop();
    if (built_) {
        return;
    }
    built_ = true;
    // The buttons must exist before itemChanged() below, whose showControls() finds them by name
    // to enable or dim them.
    buildControls();
    const AppServices& app = AppServices::current();
    source_ = app.sourceDir;
    std::vector<std::string> problems;
    std::vector<engine::PlannedRecording> plan =
        engine::readRecordingPlan(app.contentDir, problems);
    for (const std::string& problem : problems) {
        engine::logLine("studio: recording plan: " + problem);
    }
    // With no source folder there is nowhere to look for takes, so the walk starts with none
    // recorded.
    const std::set<std::string> recorded = source_.empty()
                                               ? std::set<std::string>{}
                                               : engine::recordedTakeNames(recordedFolder(source_));
    walk_.emplace(std::move(plan), recorded);
    if (microphone() == nullptr) {
        engine::logLine("studio: no microphone: give --microphone-wav FILE to record headless");
    }
    // The most basic obstacle is told first: no plan, then no folder to save into. itemChanged()
    // below leaves either message standing, since it speaks only when there are items and a source
    // folder.
    if (walk_->empty()) {
        say(noPlanMessage(problems.empty() ? "the plan lists no recordings" : problems.front()));
    } else if (source_.empty()) {
        say(noSourceMessage());
    } else {
        say(readyMessage());
    }
    itemChanged();
    // The weak reference does not keep the screen alive. Registering comes last, after walk_ has
    // been filled, because takeEnded() reads the current item from it.
    engine::Runtime::current().addEnterFrame([this] { everyFrame(); }, weak_from_this());
}

void StudioScreen::buildControls() {
    for (const ControlRecord& record : controlRecords()) {
        auto made = makeControl(record.name, record.face, record.place);
        made->on(engine::PointerEvent::TAP, this, record.handler);
        addChild(made);
    }
    auto chips = std::make_shared<engine::Container>();
    chips->setName(kChips);
    chips->setX(kChipsLeft);
    chips->setY(kChipsTop);
    addChild(chips);
}

engine::Container* StudioScreen::control(const std::string& name) const {
    return childAs<engine::Container>(name);
}

// ----- recording -----

void StudioScreen::everyFrame() {
    // An idle recorder costs nothing here. The test also means that the code below runs only for a
    // take in progress, so the busy() test at the end catches the one frame in which it stops.
    if (!recorder_.busy()) {
        return;
    }
    if (engine::AudioInput* input = microphone()) {
        recorder_.update(*input);
    }
    if (auto* meter = childByName("mcMeter")) {
        const float peak = recorder_.level();
        // The meter spans -60 to 0 dB: a peak of 0.1 is -20 dB and gives a scale of 40 / 60, about
        // 0.67. A peak of 0 has no finite logarithm, so it is set to -96, which clamps to an empty
        // meter.
        const double db = peak > 0 ? 20 * std::log10(peak) : -96;
        meter->setScaleX(std::clamp((db + 60) / 60, 0.0, 1.0));
    }
    // Testing for the "opening" key makes the change of message happen once, on the first frame
    // after the device has answered.
    if (recorder_.state() == repeat::TakeRecorder::State::Recording && message_.key == "opening") {
        say(recordingMessage());
    }
    // The update above may have ended the take by its length, by the input running out or by a
    // failure, with no tap to report it.
    if (!recorder_.busy()) {
        takeEnded();
    }
}

void StudioScreen::startRecording() {
    // Playback is stopped before the microphone opens, so that the model or an earlier take is not
    // still sounding during the recording.
    stopPlaying();
    take_.reset();
    engine::AudioInput* input = microphone();
    if (input == nullptr) {
        say(noMicrophoneMessage("No microphone in this run (headless: --microphone-wav FILE)"));
        return;
    }
    recorder_.start(*input);
    // start() already runs one update, so a failure can be known here. everyFrame() ignores a
    // recorder that is not busy and would not report it.
    if (recorder_.state() == repeat::TakeRecorder::State::Failed) {
        takeEnded();
        return;
    }
    say(recorder_.state() == repeat::TakeRecorder::State::Opening ? openingMessage()
                                                                  : recordingMessage());
    showControls();
}

void StudioScreen::takeEnded() {
    if (auto* meter = childByName("mcMeter")) {
        meter->setScaleX(0);
    }
    // After a failure take_ stays empty, as startRecording() left it, so listening and redo are
    // off while the record button can be tried again.
    if (recorder_.state() == repeat::TakeRecorder::State::Failed) {
        engine::logLine("studio: " + recorder_.error());
        say(noMicrophoneMessage(recorder_.error()));
        showControls();
        return;
    }
    // The result is kept even when it is refused: redo is enabled by it, and accepting it repeats
    // the reason for the refusal.
    take_ = engine::processTake(recorder_.take());
    // item() throws on an empty walk; both handlers that start a recording test for that. It is
    // also still the item that was recorded, because moving away cancels the recording.
    const std::string& name = walk_->item().name;
    if (take_->ok()) {
        engine::logLine("studio: " + name + ": take ready, " +
                        std::to_string(static_cast<int>(take_->take.seconds() * 1000)) + " ms");
        say(takeReadyMessage(take_->loudnessAfter.value_or(engine::kTakeTargetLufs)));
    } else {
        engine::logLine("studio: " + name + ": take refused: " + take_->check.reason);
        say(refusedMessage(take_->check));
    }
    showControls();
}

// ----- the handlers -----

void StudioScreen::recordHandler(engine::Event&) {
    if (walk_->empty()) {
        return;
    }
    // While recording, this button is Stop. finish() needs an input to drain, so when the
    // microphone is gone cancel(nullptr) is what brings the recorder out of its busy state.
    if (recorder_.busy()) {
        if (engine::AudioInput* input = microphone()) {
            recorder_.finish(*input);
        } else {
            recorder_.cancel(nullptr);
        }
        takeEnded();
        return;
    }
    startRecording();
}

void StudioScreen::redoHandler(engine::Event&) {
    // A redo discards take_ through startRecording() but leaves unsaved_ alone, so an accepted
    // take that could not be written survives it.
    if (!walk_->empty() && !recorder_.busy()) {
        startRecording();
    }
}

void StudioScreen::listenHandler(engine::Event&) {
    // No busy() test is needed: startRecording() resets take_, so there is nothing to hear while a
    // recording runs. A take that exists also implies a current item for the name below.
    if (!take_ || !take_->ok()) {
        say(noTakeMessage());
        return;
    }
    stopPlaying();
    playing_ = repeat::playTake(take_->take, "take:" + walk_->item().name);
    say(hearingTakeMessage());
}

void StudioScreen::modelHandler(engine::Event&) {
    if (walk_->empty() || recorder_.busy()) {
        return;
    }
    stopPlaying();
    const std::string& name = walk_->item().name;
    // The newest accepted voice is preferred: first a take waiting in unsaved_, then the saved
    // file, and last the built recording.
    if (const auto kept = unsaved_.find(name); kept != unsaved_.end()) {
        playing_ = repeat::playTake(kept->second, "model:" + name);
        say(hearingModelMessage(true));
        return;
    }
    if (walk_->isRecorded(name)) {
        // The built content still speaks the old recording until the next build: play the
        // teacher's take itself.
        std::string error;
        engine::Take accepted;
        const std::string file =
            (std::filesystem::path(recordedFolder(source_)) / (name + ".wav")).string();
        // A file that cannot be read, or that holds no samples, falls through to the built
        // recording, so the teacher still gets a model to hear.
        if (engine::readTakeFile(file, accepted, error) && !accepted.samples.empty()) {
            playing_ = repeat::playTake(accepted, "model:" + name);
            say(hearingModelMessage(true));
            return;
        }
        engine::logLine("studio: " + name + ": " + error + "; playing the built recording");
    }
    playing_ = repeat::playRecording(name);
    say(hearingModelMessage(false));
}

void StudioScreen::acceptHandler(engine::Event&) {
    if (walk_->empty() || recorder_.busy()) {
        return;
    }
    const std::string name = walk_->item().name;
    const auto unsaved = unsaved_.find(name);
    // Either a fresh take that passed its checks or an earlier one whose write failed can be
    // accepted; the second case is how a retry works after leaving the item and coming back.
    const bool haveTake = (take_ && take_->ok()) || unsaved != unsaved_.end();
    if (!haveTake) {
        say(take_ ? refusedMessage(take_->check) : noTakeMessage());
        return;
    }
    if (source_.empty()) {
        say(noSourceMessage());
        return;
    }
    // A fresh take wins over the waiting one. This is a reference into take_ or unsaved_, so it
    // must not be used once the entry is erased or take_ is reset below.
    const engine::Take& accepted = take_ && take_->ok() ? take_->take : unsaved->second;
    const engine::TakeWriteResult written =
        engine::writeTake(recordedFolder(source_), name, accepted);
    if (!written.ok) {
        engine::logLine("studio: " + name + ": not saved: " + written.reason);
        // Kept under the item's name, because take_ is lost as soon as the teacher moves to
        // another item.
        unsaved_[name] = accepted;
        say(notSavedMessage(written.reason));
        showChips();
        showControls();
        return;
    }
    engine::logLine("studio: " + name + ": saved as " + written.path);
    // The bookkeeping follows the successful write: the item leaves the waiting list and counts as
    // recorded, which turns its chip green when itemChanged() redraws.
    unsaved_.erase(name);
    walk_->markRecorded(name);
    take_.reset();
    const std::filesystem::path shown =
        std::filesystem::path("voice") / "recorded" / (name + ".wav");
    const StudioMessage saved = savedMessage(shown.string());
    // On to the next item, so that a page is recorded item after item.
    walk_->nextItem();
    itemChanged();
    // Said last, because itemChanged() puts up its own message for the new item and would replace
    // this one.
    say(saved);
}

void StudioScreen::nextPageHandler(engine::Event&) {
    walk_->nextGroup();
    itemChanged();
}

void StudioScreen::prevPageHandler(engine::Event&) {
    walk_->previousGroup();
    itemChanged();
}

void StudioScreen::nextItemHandler(engine::Event&) {
    walk_->nextItem();
    itemChanged();
}

void StudioScreen::prevItemHandler(engine::Event&) {
    walk_->previousItem();
    itemChanged();
}

void StudioScreen::chipHandler(engine::Event& e) {
    auto* chip = dynamic_cast<engine::DisplayObject*>(e.currentTarget());
    // Chip names are "item" and a number from 1, as showChips() writes them: "item12" yields 12
    // and index 11. A name of four characters or fewer has no number to parse.
    if (chip == nullptr || chip->name().size() <= 4) {
        return;
    }
    walk_->goToItem(static_cast<std::size_t>(std::stoi(chip->name().substr(4)) - 1));
    // The chip must not be used after this call, since showChips() removes the old chips from
    // their container and builds new ones.
    itemChanged();
}

// ----- what the screen shows -----

void StudioScreen::itemChanged() {
    // The cancelled take is discarded, not processed, so samples spoken for one item cannot end up
    // under another. The null pointer of a missing microphone is accepted here.
    if (recorder_.busy()) {
        recorder_.cancel(microphone());
    }
    stopPlaying();
    take_.reset();
    if (!walk_->empty() && !source_.empty() && message_.key != "no plan") {
        // Coming back to an item whose take is still waiting reminds the teacher to accept it
        // again, instead of inviting a new recording.
        say(unsaved_.count(walk_->item().name) != 0 ? notSavedMessage("an earlier try failed")
                                                    : readyMessage());
    }
    showItem();
    showProgress();
    showChips();
    showControls();
}

void StudioScreen::showItem() {
    if (walk_->empty()) {
        return;
    }
    const engine::PlannedRecording& item = walk_->item();
    if (engine::TextField* printed = textField(*this, "txtItem")) {
        // A printed item large in the Quranic face; a spoken segment without a button (a
        // lead-in, a heading, a note) as its words in Nastaliq.
        engine::TextFormat format = printed->format();
        const bool hasPrint = !item.printed.empty();
        format.font = hasPrint ? "quran" : "nastaliq";
        format.size = hasPrint ? 120 : 40;
        format.wordWrap = !hasPrint;
        printed->setFormat(format);
        // Unprinted, the words themselves are what the teacher reads out.
        printed->setText(hasPrint ? item.printed : spokenWords(item));
    }
    // Left empty for an item without print, whose words already fill the large field.
    setText(*this, "txtWords", item.printed.empty() ? std::string() : spokenWords(item));
    setText(*this, "txtName", item.name + "  ·  " + planRole(item) + "  ·  " + item.source);
    const bool recorded = walk_->isRecorded(item.name);
    const bool unsaved = unsaved_.count(item.name) != 0;
    // Unsaved is tested first because an item can be both: recorded earlier, with a newer take
    // still waiting to be written.
    setText(*this, "txtVoice",
            unsaved ? "منظور شدہ، ابھی محفوظ نہیں  ·  accepted, not saved yet"
            : recorded ? "استاد کی آواز میں ریکارڈ شدہ  ·  recorded"
                       : "ابھی مصنوعی آواز  ·  still synthesised");
}

void StudioScreen::showProgress() {
    const engine::RecordingProgress progress = walk_->progress();
    setText(*this, "txtBookProgress",
            "کل " + std::to_string(progress.total) + " میں سے " +
                std::to_string(progress.recorded) + " ریکارڈ");
    std::string english = outOf(progress.recorded, progress.total) + " recorded in all";
    if (!unsaved_.empty()) {
        english += ", " + std::to_string(unsaved_.size()) + " not yet saved";
    }
    setText(*this, "txtBookProgressEn", english);
    if (walk_->empty()) {
        for (const char* field : {"txtPage", "txtPageEn", "txtLegend", "txtLegendEn"}) {
            setText(*this, field, "");
        }
        return;
    }
    const RecordingWalk::Group& group = walk_->group();
    const auto [recorded, total] = walk_->groupProgress();
    setText(
        *this, "txtPage",
        (group.page > 0 ? "صفحہ " + std::to_string(group.page) : std::string("کتاب کی آوازیں")) +
            "،  " + std::to_string(total) + " میں سے " + std::to_string(recorded) + " ریکارڈ");
    setText(*this, "txtPageEn",
            groupTitle(group) + ": " + outOf(recorded, total) + " recorded  ·  item " +
                std::to_string(walk_->itemIndex() + 1));
    // Items waiting in unsaved_ are still counted here as synthesised unless an older take of
    // theirs was saved, since only a successful write marks them recorded.
    const std::string synthesised = std::to_string(total - recorded);
    setText(*this, "txtLegend", "سبز: ریکارڈ شدہ  ·  خاکی: ابھی مصنوعی آواز (" + synthesised + ")");
    setText(*this, "txtLegendEn", "green: recorded, grey: still synthesised (" + synthesised + ")");
}

void StudioScreen::showChips() {
    auto* chips = control(kChips);
    if (chips == nullptr) {
        return;
    }
    chips->removeAllChildren();
    if (walk_->empty()) {
        return;
    }
    const auto& items = walk_->group().items;
    const int count = static_cast<int>(items.size());
    // Ten to a row, four rows; a longer group narrows its chips to keep four rows.
    const int columns = std::max(10, (count + 3) / 4);
    // Both divisions round up. 25 items give 10 columns and 3 rows, with chips 64.2 wide; 50 items
    // give 53 / 4 = 13 columns and 4 rows, with chips 702 / 13 - 6 = 48 wide and 180 / 4 - 6 = 39
    // high.
    const int rows = std::max(1, (count + columns - 1) / columns);
    const double w = kChipsWidth / columns - kChipGap;
    const double h = std::min(39.0, kChipsHeight / rows - kChipGap);
    for (int i = 0; i < count; ++i) {
        const std::string& name = walk_->itemAt(static_cast<std::size_t>(i)).name;
        const ChipState state = unsaved_.count(name) != 0 ? ChipState::Unsaved
                                : walk_->isRecorded(name) ? ChipState::Recorded
                                                          : ChipState::Synthesised;
        // Right to left, as the page's items run.
        const double x = kChipsWidth - (i % columns + 1) * (w + kChipGap) + kChipGap / 2;
        // Integer division gives the row. With 10 columns and a height of 39, i = 11 lands in row
        // 1 at y = 45, and its remainder of 1 makes it the second chip from the right.
        const double y = (i / columns) * (h + kChipGap);
        auto chip = makeChip("item" + std::to_string(i + 1), i + 1, {x, y, w, h}, state,
                             static_cast<std::size_t>(i) == walk_->itemIndex());
        chip->on(engine::PointerEvent::TAP, this, &StudioScreen::chipHandler);
        chips->addChild(chip);
    }
}

void StudioScreen::showControls() {
    const bool recording = recorder_.busy();
    const bool haveItems = !walk_->empty();
    const bool haveTake = take_ && take_->ok();
    const bool canAccept =
        haveItems && !source_.empty() &&
        (haveTake || (!walk_->empty() && unsaved_.count(walk_->item().name) != 0));
    // The names must match those in controlRecords(); one that is not found is skipped. Record
    // stays enabled during a recording because it is then the Stop button, and redo needs only a
    // processed take, even a refused one.
    const std::map<std::string, bool> enabled = {
        {"btnNextPage", !recording},
        {"btnPrevPage", !recording},
        {"btnNextItem", !recording},
        {"btnPrevItem", !recording},
        {"btnModel", haveItems && !recording},
        {"btnRecord", haveItems},
        {"btnListen", haveTake},
        {"btnRedo", haveItems && take_.has_value()},
        {"btnAccept", canAccept && !recording},
    };
    for (const auto& [name, on] : enabled) {
        if (engine::Container* c = control(name)) {
            setControlEnabled(*c, on);
        }
    }
    if (engine::Container* record = control("btnRecord")) {
        setControlFace(*record, recording ? kStopFace : restingFace("btnRecord"));
    }
}

void StudioScreen::say(const StudioMessage& message) {
    // The whole message is kept, not just shown: everyFrame() and itemChanged() decide by its key,
    // and automationField() reports it.
    message_ = message;
    setText(*this, "txtMessage", message.urdu);
    setText(*this, "txtMessageEn", message.english);
}

void StudioScreen::stopPlaying() {
    // Stopping the channel ends this screen's own playback; stopAll() then silences whatever else
    // the sound system is playing. Without a sound system only the first step is done.
    playing_.stop();
    if (auto& sound = AppServices::current().sound) {
        sound->stopAll();
    }
}

std::string StudioScreen::takeState() const {
    // A running recording takes precedence. In the other states the answer comes from take_:
    // "none" when there is none, otherwise its verdict, so a refused take reports why.
    switch (recorder_.state()) {
        case repeat::TakeRecorder::State::Opening:
            return "opening";
        case repeat::TakeRecorder::State::Recording:
            return "recording";
        default:
            break;
    }
    if (!take_) {
        return "none";
    }
    return engine::verdictName(take_->check.verdict);
}

bool StudioScreen::automationField(const std::string& field, std::string& value) const {
    // walk_ is unset until enter() has run, and a script may ask before that, so each branch that
    // needs the walk has a fallback: "none" for names and "0 of 0" for the page's progress.
    const bool haveItem = walk_ && !walk_->empty();
    if (field == "item") {
        value = haveItem ? walk_->item().name : "none";
    } else if (field == "page") {
        value = haveItem ? groupTitle(walk_->group()) : "none";
    } else if (field == "message") {
        value = message_.key;
    } else if (field == "take") {
        value = takeState();
    } else if (field == "pageProgress") {
        const auto [recorded, total] = haveItem ? walk_->groupProgress() : std::pair<int, int>{};
        value = outOf(recorded, total);
    } else if (field == "bookProgress") {
        const engine::RecordingProgress progress =
            walk_ ? walk_->progress() : engine::RecordingProgress{};
        value = outOf(progress.recorded, progress.total);
    } else if (field == "unsaved") {
        value = std::to_string(unsaved_.size());
    } else {
        // A field this screen does not know goes to the base class, whose result says whether it
        // was recognised.
        return Clip::automationField(field, value);
    }
    return true;
}

}  // namespace lumivara::studio
