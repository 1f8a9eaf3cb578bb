/*
 * Keeps the app-side record of voices in step with a mixer that may be rendering on another
 * thread. Commands such as startVoice and stopVoice first call sync(), which advances the output
 * to the clock and absorbs the mixer's events, so they decide on current voices. They then change
 * voices_ and send the matching command to the mixer. The output behind the mixer can be replaced
 * while running: createForDevice starts with a waiting one, openDevice() starts the opener, and a
 * later update() puts the device or a null output in its place.
 */
#include "engine/sound/SoundSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/sound/ClipSoundBinding.h"
#include "engine/sound/SdlAudioOutput.h"
#include "engine/sound/WaitingAudioOutput.h"

namespace engine {

SoundSystem::SoundSystem(const Clock& clock, std::string contentDir)
    : clock_(clock), library_(std::move(contentDir)) {}

SoundSystem::~SoundSystem() {
    // Bindings that outlive the system find it gone through their weak reference; the device,
    // whether still with its opener or in use, stops before the mixer goes.
    opener_.reset();
    // Both the opener's job and the output work on mixer_, so neither may outlive it. The opener
    // goes first because it may still hold a device of its own.
    output_.reset();
}

std::shared_ptr<SoundSystem> SoundSystem::createHeadless(const Clock& clock, std::string contentDir,
                                                         int bufferFrames) {
    std::shared_ptr<SoundSystem> s(new SoundSystem(clock, std::move(contentDir)));
    s->output_ = std::make_unique<NullAudioOutput>(s->mixer_, clock.now(), bufferFrames);
    return s;
}

std::shared_ptr<SoundSystem> SoundSystem::createForDevice(const Clock& clock,
                                                          std::string contentDir, int bufferFrames,
                                                          DeviceOpen open) {
    std::shared_ptr<SoundSystem> s(new SoundSystem(clock, std::move(contentDir)));
    s->output_ = std::make_unique<WaitingAudioOutput>(bufferFrames);
    s->deviceState_ = DeviceState::Waiting;
    s->deviceBufferFrames_ = bufferFrames;
    s->deviceOpen_ =
        open ? std::move(open) : DeviceOpen([](Mixer& mixer, int frames, std::string& whyNot) {
            return std::unique_ptr<AudioOutput>(SdlAudioOutput::open(mixer, frames, whyNot));
        });
    return s;
}

void SoundSystem::openDevice() {
    // Only createForDevice sets Waiting, so headless systems and those from createWith return
    // here, as does a second call.
    if (deviceState_ != DeviceState::Waiting) {
        return;
    }
    deviceState_ = DeviceState::Opening;
    // The job gets its own copy of the open function and a raw pointer to mixer_, and touches no
    // other member from its thread. That pointer is why opener_ must be gone before the mixer is.
    opener_ = std::make_unique<AudioDeviceOpener>(
        [open = deviceOpen_, mixer = &mixer_, frames = deviceBufferFrames_](std::string& whyNot) {
            return open(*mixer, frames, whyNot);
        });
}

void SoundSystem::takeDevice() {
    std::string whyNot;
    std::unique_ptr<AudioOutput> device = opener_->take(whyNot);
    opener_.reset();
    if (device) {
        // This destroys the waiting output. The mixer stays the same object, so the commands
        // queued in it carry over to the new output.
        output_ = std::move(device);
        deviceState_ = DeviceState::Open;
        logRoutine("sound: audio device open (" + output_->describe() + ")");
        return;
    }
    // The commands given while waiting take effect from now on, keeping time without a sound.
    output_ = std::make_unique<NullAudioOutput>(mixer_, clock_.now(), deviceBufferFrames_);
    deviceState_ = DeviceState::Absent;
    if (deviceAnswer_) {
        deviceAnswer_(whyNot);
    } else {
        logLine("sound: no sound device (" + whyNot +
                "); running silent, every sound keeping time");
    }
}

NullAudioOutput* SoundSystem::nullOutput() {
    // The cast rests on a rule: an output whose realTime() is false must be a NullAudioOutput,
    // including one passed in through createWith. The waiting output reports true and so gives
    // null here.
    return output_->realTime() ? nullptr : static_cast<NullAudioOutput*>(output_.get());
}

void SoundSystem::sync() {
    output_->advanceTo(clock_.now());
    absorb();
}

void SoundSystem::absorb() {
    events_.clear();
    mixer_.collect(events_);
    for (MixerEvent& e : events_) {
        const auto it = voices_.find(e.id);
        if (e.kind == MixerEvent::Kind::Rejected) {
            logLine("sound: more than " + std::to_string(Mixer::kMaxVoices) + " voices at once; '" +
                    (it != voices_.end() ? it->second.name : "?") + "' was not played");
        }
        // An event of either sort, rejection or otherwise, ends the voice's record. The id may
        // already be missing, because stopVoice and stopAll erase their records without waiting
        // for the mixer to report.
        if (it != voices_.end()) {
            voices_.erase(it);
        }
    }
    events_.clear();  // drops the buffer references here, on the app's thread
}

void SoundSystem::update() {
    // The device is taken in before sync(), so this same tick already advances the new output.
    if (opener_ && opener_->answered()) {
        takeDevice();
    }
    sync();
}

void SoundSystem::advanceFrames(std::int64_t frames) {
    if (NullAudioOutput* null = nullOutput()) {
        // Catching up with the clock first makes the extra frames come on top of "now". The
        // absorb() afterwards drops voices that ended within them.
        sync();
        null->advanceFrames(frames);
        absorb();
    }
}

Sound SoundSystem::sound(const std::string& name) {
    SoundBufferPtr buffer = library_.load(name);
    recentAssets_.use(buffer);
    return Sound(weak_from_this(), name, std::move(buffer));
}

VoiceId SoundSystem::startVoice(SoundBufferPtr buffer, std::int64_t start, std::int64_t end,
                                VoiceId after, const ClipSoundBinding* binding) {
    // Syncing comes before the check of `after`, so a predecessor that has just ended is no longer
    // queued behind.
    sync();
    if (!buffer) {
        return 0;
    }
    // With a buffer of 1000 frames, an end of -1 or 1500 both give a stop of 1000. A start of 1000
    // then leaves an empty stretch and returns 0.
    const std::int64_t stop = end < 0 ? buffer->frames() : std::min(end, buffer->frames());
    if (start < 0 || start >= stop) {
        return 0;
    }
    const VoiceId id = nextVoice_++;
    // The name is read here because the next line moves the buffer away. Recording the voice
    // before play() lets a later rejection event find its name.
    voices_[id] = VoiceInfo{buffer->name(), binding};
    mixer_.play(id, std::move(buffer), start, stop, 1.0f, isLive(after) ? after : 0);
    return id;
}

void SoundSystem::stopVoice(VoiceId id) {
    if (id == 0) {
        return;
    }
    sync();
    // The mixer is told only about voices still on record, so stopping one that has ended or was
    // stopped before does nothing.
    if (voices_.erase(id) != 0) {
        mixer_.stop(id);
    }
}

void SoundSystem::stopVoiceAt(VoiceId id, std::int64_t end) {
    if (id == 0) {
        return;
    }
    sync();
    if (voices_.count(id) != 0) {
        mixer_.stopAt(id, end);
    }
}

bool SoundSystem::isLive(VoiceId id) {
    return id != 0 && voices_.count(id) != 0;
}

void SoundSystem::stopAll() {
    sync();
    mixer_.stopAll();
    voices_.clear();
    // onGlobalStop() must not add or remove bindings, since that would change the vector being
    // walked here.
    for (ClipSoundBinding* b : bindings_) {
        b->onGlobalStop();
    }
}

std::vector<AudibleSound> SoundSystem::audibleSounds() {
    sync();
    std::vector<AudibleSound> out;
    std::vector<const ClipSoundBinding*> listed;
    for (const auto& [id, info] : voices_) {
        if (info.binding == nullptr) {
            out.push_back(AudibleSound{AudibleSound::Kind::Asset, info.name, nullptr, 0});
            continue;
        }
        // Voices 3 and 5 of one clip with asset voice 4 between them give two entries: the clip,
        // at the place of voice 3, then the asset.
        if (std::find(listed.begin(), listed.end(), info.binding) != listed.end()) {
            continue;
        }
        listed.push_back(info.binding);
        out.push_back(AudibleSound{AudibleSound::Kind::Clip, info.name, info.binding->owner(),
                                   info.binding->frame()});
    }
    return out;
}

void SoundSystem::addBinding(ClipSoundBinding* binding) {
    if (std::find(bindings_.begin(), bindings_.end(), binding) == bindings_.end()) {
        bindings_.push_back(binding);
    }
}

void SoundSystem::removeBinding(ClipSoundBinding* binding) {
    bindings_.erase(std::remove(bindings_.begin(), bindings_.end(), binding), bindings_.end());
    sync();
    // Voices hold a raw pointer to their binding, and audibleSounds() follows it. None may stay on
    // record once the binding is forgotten.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.binding == binding) {
            mixer_.stop(it->first);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
