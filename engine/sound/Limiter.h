#pragma once
// The mixer's output stage: keeps the sum of many voices inside [-1, 1] without the harsh
// flat-topped waveform of a hard clip.
//
// It scales both channels by one gain taken from a peak envelope: the envelope jumps up to any
// sample louder than itself (so nothing ever passes above the threshold), holds that level for
// a while, and only then decays, by a constant ratio per sample. The hold is what keeps a
// steady loud sound clean: its peaks come round again long before the hold runs out, so the
// gain stays constant from one cycle to the next instead of dipping at every peak and creeping
// back between them (a gain wobbling at twice the tone's pitch is itself distortion). Decaying
// by a ratio rather than towards 1 by a step keeps the gain's relative change small and even,
// however deep the reduction.
//
// There is no look-ahead: a delay would move every sample away from the frame it belongs to.
// The price is the first rise of a sudden loud sound, which is held at the threshold until its
// first peak passes (a fraction of one cycle).
//
// While the envelope is at or below the threshold the gain is exactly 1 and the signal passes
// bit for bit, so a lone voice comes out exactly as recorded.

namespace engine {

class Limiter {
  public:
    /// `threshold` is the highest magnitude let through; `holdSeconds` how long a peak holds
    /// the gain down; `releaseSeconds` the time constant of the decay after the hold.
    explicit Limiter(float threshold = 0.89f, float holdSeconds = 0.05f,
                     float releaseSeconds = 0.15f, int rate = 44100);

    /// Processes `frames` interleaved stereo frames in place.
    void process(float* interleavedStereo, int frames);

    /// The gain applied to the last frame (1 when idle).
    float gain() const;
    void reset();

  private:
    float threshold_;
    int holdFrames_;
    float releaseRatio_;
    float envelope_ = 0.0f;
    int hold_ = 0;
};

}  // namespace engine
