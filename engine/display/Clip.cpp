#include "engine/display/Clip.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// The timeline handed from the library to the Clip constructor it is about to run. Construction
// is synchronous and single-threaded, and the base constructor takes it before anything else
// runs, so nested clips never see their parent's.
std::shared_ptr<const Timeline>& preparedTimeline() {
    static std::shared_ptr<const Timeline> t;
    return t;
}
}  // namespace

void Clip::prepareNextTimeline(std::shared_ptr<const Timeline> timeline) {
    preparedTimeline() = std::move(timeline);
}

bool Clip::timelinePrepared() {
    return preparedTimeline() != nullptr;
}

Clip::Clip() : timeline_(std::move(preparedTimeline())) {
    preparedTimeline().reset();
    initialise();
}

Clip::Clip(std::shared_ptr<const Timeline> timeline) : timeline_(std::move(timeline)) {
    initialise();
}

Clip::~Clip() {
    if (observer_) {
        observer_->clipRemoved(*this);
    }
}

void Clip::initialise() {
    if (timeline_) {
        slots_.assign(timeline_->placements.size(), SlotState::Absent);
    }
    currentFrame_ = 1;
    syncChildren(1, createdAtBirth_);
    // Clips play from the moment they exist; a frame-1 script that wants them still says stop.
    playing_ = totalFrames() > 1;
    entryPending_ = true;
}

std::string Clip::currentLabel() const {
    return timeline_ ? timeline_->labelAtOrBefore(currentFrame_) : std::string{};
}

std::string Clip::currentFrameLabel() const {
    return timeline_ ? timeline_->labelOn(currentFrame_) : std::string{};
}

bool Clip::hasLabel(const std::string& label) const {
    return timeline_ && timeline_->frameOf(label) != 0;
}

void Clip::setPlaying(bool playing) {
    if (playing_ == playing) {
        return;
    }
    playing_ = playing;
    if (observer_) {
        observer_->clipPlayingChanged(*this, playing);
    }
}

void Clip::play() {
    setPlaying(totalFrames() > 1 || playing_);
}

void Clip::stop() {
    setPlaying(false);
}

int Clip::clampFrame(int frame) const {
    if (frame >= 1 && frame <= totalFrames()) {
        return frame;
    }
    logLine("clip " + name() + " (" + className() + "): frame " + std::to_string(frame) +
            " is outside 1-" + std::to_string(totalFrames()));
    return frame < 1 ? 1 : totalFrames();
}

bool Clip::resolveLabel(const std::string& label, int& frame) const {
    frame = timeline_ ? timeline_->frameOf(label) : 0;
    if (frame == 0) {
        logLine("clip " + name() + " (" + className() + "): no frame labelled \"" + label + "\"");
        return false;
    }
    return true;
}

void Clip::gotoAndStop(int frame) {
    frame = clampFrame(frame);
    setPlaying(false);
    if (frame != currentFrame_) {
        arrive(frame, ClipObserver::Arrival::Jump);
    }
}

void Clip::gotoAndPlay(int frame) {
    frame = clampFrame(frame);
    // Playing is set before arriving so that the frame's own script can stop the clip.
    setPlaying(totalFrames() > 1);
    if (frame != currentFrame_) {
        arrive(frame, ClipObserver::Arrival::Jump);
    }
}

void Clip::gotoAndStop(const std::string& label) {
    int frame = 0;
    if (resolveLabel(label, frame)) {
        gotoAndStop(frame);
    }
}

void Clip::gotoAndPlay(const std::string& label) {
    int frame = 0;
    if (resolveLabel(label, frame)) {
        gotoAndPlay(frame);
    }
}

void Clip::nextFrame() {
    if (currentFrame_ < totalFrames()) {
        gotoAndStop(currentFrame_ + 1);
    } else {
        stop();
    }
}

void Clip::prevFrame() {
    if (currentFrame_ > 1) {
        gotoAndStop(currentFrame_ - 1);
    } else {
        stop();
    }
}

void Clip::addFrameScript(int frame, std::function<void()> script) {
    if (script) {
        scripts_[frame] = std::move(script);
    } else {
        scripts_.erase(frame);
    }
}

void Clip::tick() {
    if (!playing_ || totalFrames() <= 1) {
        return;
    }
    arrive(currentFrame_ == totalFrames() ? 1 : currentFrame_ + 1, ClipObserver::Arrival::Advance);
}

void Clip::arrive(int frame, ClipObserver::Arrival how) {
    // Keep this clip alive even if its own script removes it from its parent.
    std::shared_ptr<EventDispatcher> keepAlive = weak_from_this().lock();
    currentFrame_ = frame;
    // Any arrival supersedes an entry that has not run yet: the target frame's script runs now.
    entryPending_ = false;
    createdAtBirth_.clear();
    markDisplayChanged();
    CreatedList created;
    syncChildren(frame, created);
    if (observer_) {
        observer_->clipArrived(*this, frame, how);
    }
    runScript(frame);
    runEntries(created);
}

void Clip::runPendingEntry() {
    if (!entryPending_) {
        return;
    }
    std::shared_ptr<EventDispatcher> keepAlive = weak_from_this().lock();
    entryPending_ = false;
    CreatedList created = std::move(createdAtBirth_);
    createdAtBirth_.clear();
    if (observer_) {
        observer_->clipArrived(*this, currentFrame_, ClipObserver::Arrival::Jump);
    }
    runScript(currentFrame_);
    runEntries(created);
}

void Clip::runScript(int frame) {
    auto it = scripts_.find(frame);
    if (it == scripts_.end()) {
        return;
    }
    // Copied: the script may replace itself.
    std::function<void()> script = it->second;
    script();
}

void Clip::runEntries(CreatedList& created) {
    for (auto& weak : created) {
        std::shared_ptr<Clip> child = weak.lock();
        // A child that this frame's script removed again, or moved on with a goto, is skipped.
        if (child && child->parent() == this && child->entryPending_) {
            child->runPendingEntry();
        }
    }
}

void Clip::syncChildren(int frame, CreatedList& created) {
    if (!timeline_ || timeline_->placements.empty()) {
        return;
    }
    const auto& placements = timeline_->placements;
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* child = childAt(i);
        const int slot = child->timelineSlot_;
        if (slot >= 0 && !placements[static_cast<std::size_t>(slot)].frames.contains(frame)) {
            removeChildAt(i);
            slots_[static_cast<std::size_t>(slot)] = SlotState::Absent;
        }
    }
    for (std::size_t slot = 0; slot < placements.size(); ++slot) {
        const bool wanted = placements[slot].frames.contains(frame);
        if (!wanted) {
            // A child taken away by code comes back only once its span has ended.
            slots_[slot] = SlotState::Absent;
            continue;
        }
        if (slots_[slot] != SlotState::Absent) {
            continue;
        }
        DisplayObjectPtr child = placements[slot].create();
        if (!child) {
            continue;
        }
        // Authored children sit in placement order below anything added in code.
        std::size_t index = 0;
        const auto& kids = children();
        while (index < kids.size() && kids[index]->timelineSlot_ >= 0 &&
               kids[index]->timelineSlot_ < static_cast<int>(slot)) {
            ++index;
        }
        insertChild(child, index);
        child->timelineSlot_ = static_cast<int>(slot);
        slots_[slot] = SlotState::Present;
        if (auto clip = std::dynamic_pointer_cast<Clip>(child)) {
            created.push_back(clip);
        }
    }
}

void Clip::childRemoved(DisplayObject& child) {
    const int slot = child.timelineSlot_;
    if (slot >= 0 && static_cast<std::size_t>(slot) < slots_.size() &&
        slots_[static_cast<std::size_t>(slot)] == SlotState::Present) {
        slots_[static_cast<std::size_t>(slot)] = SlotState::RemovedByCode;
    }
    if (auto* clip = dynamic_cast<Clip*>(&child)) {
        if (clip->observer_) {
            clip->observer_->clipRemoved(*clip);
        }
    }
}

void Clip::collectPlaying(DisplayObject& root, std::vector<std::weak_ptr<Clip>>& out) {
    Container* container = root.asContainer();
    if (container == nullptr) {
        return;
    }
    if (Clip* clip = root.asClip(); clip != nullptr && clip->playing_ && clip->totalFrames() > 1) {
        out.push_back(std::static_pointer_cast<Clip>(clip->shared_from_this()));
    }
    for (const auto& child : container->children()) {
        collectPlaying(*child, out);
    }
}

}  // namespace engine
