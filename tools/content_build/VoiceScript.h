#pragma once
// The words of one recording, as a teacher writes them: content/voice/<name>.txt. The format is
// described in README.md ("Voice scripts"):
//
//   # a comment
//   clip mcAlifSnd_22          a sound clip of that class, cut into segments (or: asset NAME,
//                              one whole recording played as a sound asset)
//   clip p18_mcSound1 class=zabar_snd_178
//                              a sound clip symbol driven by a class of another name
//   first-segment-from 1       optional: the first segment starts on frame 1 (a lead-in) or 2
//   _1   ar  أَلِفْ              a segment: its label ("-" for none), language, text
//   +    ur  یہ الف ہے          another part of the segment above, spoken after a short pause
//
// Languages: "ar" for an Arabic item (fully vocalised), "ur" for Urdu speech.

#include <string>
#include <vector>

namespace contentbuild {

struct VoicePart {
    std::string language;  // "ar" or "ur"
    std::string text;
    int line = 0;
};

struct VoiceSegment {
    std::string label;  // empty: the segment carries no label
    std::vector<VoicePart> parts;
    int line = 0;
};

struct VoiceScript {
    enum class Kind { Clip, Asset };
    Kind kind = Kind::Clip;
    /// The clip's symbol (and class, unless `className` is given) or the sound asset's name.
    std::string name;
    /// The class that drives the clip's symbol when it is not named like it (`class=`).
    std::string className;
    /// 0: the first segment is placed like the others; 1 or 2: it starts on that frame.
    int firstSegmentFrom = 0;
    std::vector<VoiceSegment> segments;
    std::string file;

    /// The recording name of a segment (from 0): "<name>-01" for clips, the name for assets.
    /// It names the encoded file and the teacher's recording that replaces the synthesised one.
    std::string pieceName(std::size_t segment) const;
    /// The class whose sound clip layout the clip's end frames follow.
    const std::string& drivingClass() const { return className.empty() ? name : className; }
};

/// Parses a voice script. Every fault is appended to `errors` as "FILE:LINE: fault".
VoiceScript parseVoiceScript(const std::string& text, const std::string& file,
                             std::vector<std::string>& errors);

/// Reads every DIR/*.txt in name order, each shown as "voice/FILE"; a script with a fault is
/// left out and its faults appended to `errors`.
std::vector<VoiceScript> readVoiceScriptFolder(const std::string& dir,
                                               std::vector<std::string>& errors);

/// Whether the bytes are well-formed UTF-8.
bool validUtf8(const std::string& s);

}  // namespace contentbuild
