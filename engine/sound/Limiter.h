#pragma once
// The mixer's output stage: keeps the sum of many voices inside [-1, 1] without the harsh
// flat-topped waveform of a hard clip. It rides one gain for both channels: when a sample
// would exceed the threshold the gain drops at once to just fit it (so nothing passes above
// the threshold), and then recovers slowly, so the gain changes at a rate far below the
// audio's and the waveform keeps its shape. Below the threshold with the gain recovered, the
// signal passes bit for bit, so a lone voice comes out exactly as recorded.

namespace engine {

class Limiter {
  public:
    /// `threshold` is the highest magnitude let through; `releaseSeconds` the time constant
    /// with which the gain returns towards 1 after a peak.
    explicit Limiter(float threshold = 0.89f, float releaseSeconds = 0.15f, int rate = 44100);

    /// Processes `frames` interleaved stereo frames in place.
    void process(float* interleavedStereo, int frames);

    /// The gain applied to the last frame (1 when idle).
    float gain() const { return gain_; }
    void reset() { gain_ = 1.0f; }

  private:
    float threshold_;
    float releaseCoeff_;
    float gain_ = 1.0f;
};

}  // namespace engine
