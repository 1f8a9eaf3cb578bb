/*
 * Plays a long recording one segment at a time by stopping on end frames. The constructor settles
 * the list of end frames and puts a script on each; something else starts a segment by moving the
 * playhead to a label. When an end frame is reached its rule stops the clip and may jump back to
 * the label in Lumivara::FRAME_STR, provided looping is on at that moment. That label and the
 * looping flag are shared by all these clips.
 */
#include "app/timeline/sound/SegmentedSoundClip.h"

#include <sstream>

#include "app/AppServices.h"
#include "app/Lumivara.h"
#include "engine/core/Log.h"
#include "engine/library/ClassRegistry.h"
#include "engine/sound/SoundSystem.h"

namespace lumivara {

// The clip keeps a reference to the record, so the record must outlive it.
SegmentedSoundClip::SegmentedSoundClip(const SoundClipRecord& record)
    : record_(record), endFrames_(resolveEndFrames(record, timeline())) {
    addFrameScript(1, [this] { applyStartRule(); });
    for (std::size_t i = 0; i < endFrames_.size(); ++i) {
        // Rules count end frames from 1, the vector from 0.
        const EndRule rule = record_.ruleOf(static_cast<int>(i) + 1);
        // An end frame on frame 1 would clash with the start rule; the content check refuses it.
        if (endFrames_[i] > 1) {
            addFrameScript(endFrames_[i], [this, rule] { applyEndRule(rule); });
        }
    }
}

std::vector<int> SegmentedSoundClip::resolveEndFrames(const SoundClipRecord& record,
                                                      const engine::Timeline* timeline) {
    // A fixed list wins, and the content's own list is then not read.
    if (!record.fixedEndFrames.empty()) {
        return record.fixedEndFrames;
    }
    std::vector<int> frames;
    if (timeline == nullptr) {
        return frames;
    }
    auto it = timeline->data.find("endFrames");
    if (it == timeline->data.end()) {
        engine::logLine(record.className + ": no end frames in the content; it only plays through");
        return frames;
    }
    std::istringstream in(it->second);
    for (std::string part; std::getline(in, part, ',');) {
        try {
            frames.push_back(std::stoi(part));
        } catch (const std::exception&) {
            engine::logLine(record.className + ": end frame '" + part + "' is not a number");
            // One bad entry discards the whole list; dropping it alone would shift the positions
            // by which ruleOf picks the rules.
            return {};
        }
    }
    return frames;
}

void SegmentedSoundClip::applyStartRule() {
    switch (record_.start) {
        case StartRule::Still:
            stop();
            break;
        case StartRule::LeadIn:
            break;
        case StartRule::Alphabet:
            stop();
            if (auto& sound = AppServices::current().sound) {
                sound->stopAll();
            }
            break;
    }
}

bool SegmentedSoundClip::bookShowsGamePage() {
    Lumivara* root = Lumivara::getInstance();
    engine::Clip* book = root != nullptr ? root->book() : nullptr;
    // With no root or no book the answer is false, so the game-aware rules loop as usual.
    return book != nullptr && book->currentFrameLabel() == Lumivara::GAME_LABEL;
}

void SegmentedSoundClip::playAgain() {
    // A label left over from another clip's segment: stay stopped on the end frame.
    if (hasLabel(Lumivara::FRAME_STR)) {
        gotoAndPlay(Lumivara::FRAME_STR);
    }
}

void SegmentedSoundClip::applyEndRule(EndRule rule) {
    // Stopping comes first and for every rule, so the clip rests here unless playAgain sends it
    // off again.
    stop();
    // The flag is read at each end frame, so switching looping off during a segment lets it finish
    // and then stay stopped.
    if (rule == EndRule::PlainStop || !Lumivara::LOOPING) {
        return;
    }
    switch (rule) {
        case EndRule::PlainStop:
            break;
        case EndRule::PlainLoop:
            playAgain();
            break;
        case EndRule::StopAllLoop:
            // Sounds are stopped before the jump, so that the segment about to start isn't among
            // those silenced.
            Lumivara::stopAllSound();
            playAgain();
            break;
        case EndRule::GameAwareLoop:
            if (!bookShowsGamePage()) {
                playAgain();
            }
            break;
        case EndRule::AlphabetLoop:
            Lumivara::stopAllSound();
            if (!bookShowsGamePage()) {
                playAgain();
            }
            break;
    }
}

bool registerSoundClipClass(engine::ClassRegistry& registry, const std::string& className) {
    const SoundClipRecord* record = findSoundClipRecord(className);
    if (record == nullptr) {
        engine::logLine("no sound clip class named '" + className + "'");
        return false;
    }
    // The factory keeps a pointer into the static record table, which stays valid until the
    // program ends.
    registry.add(
        className, [record] { return std::make_shared<SegmentedSoundClip>(*record); },
        record->needs());
    return true;
}

}  // namespace lumivara
