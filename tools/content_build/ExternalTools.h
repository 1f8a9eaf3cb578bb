#pragma once
// The programs the content build hands work to: speech synthesis, tempo change, Ogg Vorbis
// encoding and SVG rasterising. Each is an interface so that tests can stand in for the slow or
// variable ones; every implementation here runs its program through runProcess (an argument
// vector, never a shell) and may be called from several threads at once.
//
// `settings()` names the program, its version and the options that shape its output; it goes
// into the cache keys, so a new version or option remakes what it made.

#include <string>

#include "tools/content_build/VoiceScript.h"

namespace contentbuild {

class Synthesiser {
  public:
    virtual ~Synthesiser() = default;
    virtual std::string settings() const = 0;
    /// Speaks `part` into a WAVE file at `wavPath`; `scratch` is a path prefix it may use for
    /// temporary files (the text goes into one, never onto a command line).
    virtual bool synthesise(const VoicePart& part, const std::string& wavPath,
                            const std::string& scratch, std::string& error) const = 0;
};

/// espeak-ng, with voice "ar" for Arabic items and "ur" for Urdu speech, at a learner's pace.
class EspeakSynthesiser : public Synthesiser {
  public:
    std::string settings() const override;
    bool synthesise(const VoicePart& part, const std::string& wavPath, const std::string& scratch,
                    std::string& error) const override;
    /// Words per minute for each language.
    static int rateFor(const std::string& language) { return language == "ar" ? 130 : 150; }

  private:
    mutable std::string version_;
};

class Encoder {
  public:
    virtual ~Encoder() = default;
    virtual std::string settings() const = 0;
    virtual bool encode(const std::string& wavPath, const std::string& oggPath,
                        std::string& error) const = 0;
};

/// oggenc from vorbis-tools at quality 4 (about 80 kbit/s stereo, far less for mono speech).
class OggEncoder : public Encoder {
  public:
    std::string settings() const override;
    bool encode(const std::string& wavPath, const std::string& oggPath,
                std::string& error) const override;

  private:
    mutable std::string version_;
};

class TempoChanger {
  public:
    virtual ~TempoChanger() = default;
    virtual std::string settings() const = 0;
    /// Makes speech `factor` times faster without changing its pitch.
    virtual bool speedUp(const std::string& inWav, const std::string& outWav, double factor,
                         std::string& error) const = 0;
};

/// SoX's "tempo" effect (WSOLA, tuned for speech with -s).
class SoxTempoChanger : public TempoChanger {
  public:
    std::string settings() const override;
    bool speedUp(const std::string& inWav, const std::string& outWav, double factor,
                 std::string& error) const override;

  private:
    mutable std::string version_;
};

class Rasteriser {
  public:
    virtual ~Rasteriser() = default;
    virtual std::string settings() const = 0;
    /// Renders the SVG at `zoom` times its own size (1 layout unit = 1 pixel at zoom 1).
    virtual bool rasterise(const std::string& svgPath, const std::string& pngPath, int zoom,
                           std::string& error) const = 0;
};

/// rsvg-convert from librsvg2-bin.
class RsvgRasteriser : public Rasteriser {
  public:
    std::string settings() const override;
    bool rasterise(const std::string& svgPath, const std::string& pngPath, int zoom,
                   std::string& error) const override;

  private:
    mutable std::string version_;
};

/// The first line a program prints for `--version`, or "" when it cannot be run. Call from one
/// thread (the settings() above cache it on first use, before any parallel work).
std::string programVersion(const std::string& program, const std::string& flag = "--version");

}  // namespace contentbuild
