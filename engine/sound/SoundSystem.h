#pragma once
// The engine's sound facility in one place: the mixer, the output it plays through, the
// library of recordings, and the app-side record of what is sounding. Everything here runs on
// the app's thread; only the mixer's render runs on the device's.
//
//   Sound assets    sound(name).play() -> SoundChannel            (whole recordings)
//   Clip sound      ClipSoundBinding, told where its clip's playhead goes (recordings bound
//                   to a timeline's frames)
//   Global stop     stopAll(): silences everything sounding now; halts no timeline, so a clip
//                   still playing is heard again from its next frame
//   Query           audibleSounds(): what sounds now, oldest start first
//
// Time. With a real device the device keeps time. With the null device (headless, or no
// device) every call first mixes up to the clock's "now", so commands land on the sample of
// the moment they were given; the runtime calls update() once per tick so that sounds end on
// time even when nothing else touches the facility.
//
// The device. A system made for a device starts without one: the device is opened on a thread
// of its own once openDevice() is called (the window calls it after its first frame), and
// taken in by update(). Sounds started before it opened wait and are heard whole, late by the
// wait; where no device opens, the null device takes over from then on, with one answer to
// whoever asked (setDeviceAnswer) or one log line.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/AudioDeviceOpener.h"
#include "engine/sound/AudioFormat.h"
#include "engine/sound/AudioOutput.h"
#include "engine/sound/Mixer.h"
#include "engine/sound/NullAudioOutput.h"
#include "engine/sound/RecentSounds.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundLibrary.h"
#include "engine/time/Clock.h"

namespace engine {

class ClipSoundBinding;
class DisplayObject;

/// One entry of audibleSounds().
struct AudibleSound {
    enum class Kind { Asset, Clip };
    Kind kind = Kind::Asset;
    /// The asset's name, or the recording a clip voice plays.
    std::string name;
    /// Clip voices: the owner given to the binding (the clip it belongs to) and the frame the
    /// clip shows.
    const DisplayObject* owner = nullptr;
    int frame = 0;
};

class SoundSystem : public std::enable_shared_from_this<SoundSystem> {
  public:
    /// Mixing in virtual time on the app's thread, from clock time `clock.now()` on.
    static std::shared_ptr<SoundSystem> createHeadless(const Clock& clock, std::string contentDir,
                                                       int bufferFrames = kDefaultBufferFrames);
    /// Opens a device over `mixer`, or returns null with the reason; run on the opener's thread.
    using DeviceOpen = std::function<std::unique_ptr<AudioOutput>(Mixer& mixer, int bufferFrames,
                                                                  std::string& whyNot)>;
    /// For the default audio device (SDL's), or the one `open` makes, opened once openDevice()
    /// is called; where none opens, the null device takes its place (the app then runs silent
    /// but with every sound keeping time).
    static std::shared_ptr<SoundSystem> createForDevice(const Clock& clock, std::string contentDir,
                                                        int bufferFrames = kDefaultBufferFrames,
                                                        DeviceOpen open = {});
    /// With an output of the caller's making over `mixer()`: `makeOutput` receives the mixer.
    /// For benchmarks that model a device.
    template <typename MakeOutput>
    static std::shared_ptr<SoundSystem> createWith(const Clock& clock, std::string contentDir,
                                                   MakeOutput makeOutput) {
        std::shared_ptr<SoundSystem> s(new SoundSystem(clock, std::move(contentDir)));
        s->output_ = makeOutput(s->mixer_);
        return s;
    }
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    /// The sound asset `name`, decoded on first use (silent with a log line when unreadable).
    /// The last few assets asked for stay decoded (RecentSounds), so making the same asset
    /// again on the next tap costs no decoding.
    Sound sound(const std::string& name);
    /// Silences every voice sounding now: assets and clips alike. Clips keep their playheads;
    /// a playing one starts sounding again when it reaches its next frame.
    void stopAll();

    /// Catches the null device up to the clock, takes in what the mixer reported and, once the
    /// device has answered, the device. Called by the runtime once per tick; harmless to call
    /// more often.
    void update();

    enum class DeviceState {
        None,     // mixing on the null device from the start (headless, tests)
        Waiting,  // made for a device; openDevice() not called yet
        Opening,  // the opener's thread is at work
        Open,     // the device plays
        Absent,   // none opened: the null device plays in its place
    };
    /// Starts opening the device on a thread of its own; only the first call does anything, and
    /// only for a system made for a device.
    void openDevice();
    DeviceState deviceState() const { return deviceState_; }
    /// Told, on the app's thread from update(), why no device opened. Without one, the reason
    /// goes to the debug log.
    void setDeviceAnswer(std::function<void(const std::string& whyNot)> answer) {
        deviceAnswer_ = std::move(answer);
    }
    /// Null device only: mixes `frames` more samples at once (an explicit advance).
    void advanceFrames(std::int64_t frames);

    /// Each sound audible now, oldest start first; a clip appears once however many pieces of
    /// its recording are queued.
    std::vector<AudibleSound> audibleSounds();

    SoundLibrary& library() { return library_; }
    AudioOutput& output() { return *output_; }
    Mixer& mixer() { return mixer_; }
    /// The null device, or null when a real device plays.
    NullAudioOutput* nullOutput();

    // ----- for SoundChannel, Sound and ClipSoundBinding -----

    /// Starts a voice over [start, end) of `buffer` (end -1: to its end), queued behind `after`
    /// when that still sounds. Returns 0 (and starts nothing) for an empty stretch.
    VoiceId startVoice(SoundBufferPtr buffer, std::int64_t start, std::int64_t end, VoiceId after,
                       const ClipSoundBinding* binding);
    void stopVoice(VoiceId id);
    void stopVoiceAt(VoiceId id, std::int64_t end);
    /// Whether a voice is sounding or queued to sound, as far as the app's side knows.
    bool isLive(VoiceId id);
    SoundChannel channelFor(VoiceId id) { return SoundChannel(weak_from_this(), id); }

    void addBinding(ClipSoundBinding* binding);
    /// Stops every voice the binding started and forgets it.
    void removeBinding(ClipSoundBinding* binding);

  private:
    SoundSystem(const Clock& clock, std::string contentDir);
    void sync();
    void absorb();
    void takeDevice();

    struct VoiceInfo {
        std::string name;
        const ClipSoundBinding* binding = nullptr;  // null for an asset voice
    };

    const Clock& clock_;
    Mixer mixer_;
    std::unique_ptr<AudioOutput> output_;  // after mixer_: destroyed first, stopping the device
    DeviceState deviceState_ = DeviceState::None;
    DeviceOpen deviceOpen_;
    int deviceBufferFrames_ = kDefaultBufferFrames;
    std::unique_ptr<AudioDeviceOpener> opener_;  // closed before output_ and mixer_ go
    std::function<void(const std::string&)> deviceAnswer_;
    SoundLibrary library_;
    RecentSounds recentAssets_;
    // Voices that sound or are queued, by id; ids grow, so this is start order.
    std::map<VoiceId, VoiceInfo> voices_;
    std::vector<ClipSoundBinding*> bindings_;
    VoiceId nextVoice_ = 1;
    std::vector<MixerEvent> events_;
};

}  // namespace engine
