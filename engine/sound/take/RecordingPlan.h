#pragma once
// Every recording the book speaks, in the order a teacher would record them: what the content
// build makes from the lesson pages' sound sections and the other voice scripts. The build
// writes it into the built content as `recording_plan.tsv`, so the studio can walk the items
// without reading the authored sources; the content tool's report reads the same records.
//
// The file is UTF-8 text, one recording a line, fields separated by tabs:
//
//   NAME  PAGE  SOURCE  LABEL  PRINTED  WORDS
//   p18_mcSound1-03  18  pages/p18.page  _3  بَ  ar:بَ|ur:یہ با ہے
//
// PAGE is the book page (0 for a recording not on a lesson page, such as the alphabet or a
// spoken test's questions), SOURCE the file the words are written in, LABEL the segment's frame
// label ("" for none), PRINTED what the item's button shows ("" for a heading or a note), WORDS
// the parts spoken, each LANGUAGE:TEXT, joined by '|'. Lines starting with '#' are comments.

#include <string>
#include <vector>

namespace engine {

struct PlannedPart {
    std::string language;  // "ar" or "ur"
    std::string text;
};

struct PlannedRecording {
    /// The recording's name: the built sound/NAME.ogg, the teacher's voice/recorded/NAME.wav.
    std::string name;
    int page = 0;
    std::string source;
    std::string label;
    std::string printed;
    std::vector<PlannedPart> parts;
};

/// The file's name inside the built content.
inline constexpr const char* kRecordingPlanFile = "recording_plan.tsv";

/// The plan as the file's text. Tabs, line breaks and '|' inside a text become spaces.
std::string recordingPlanText(const std::vector<PlannedRecording>& plan);

/// Reads the file's text. A line that cannot be read is skipped with "LINE: problem" in
/// `problems`, so one bad line does not hide the rest of the book.
std::vector<PlannedRecording> parseRecordingPlan(const std::string& text,
                                                 std::vector<std::string>& problems);

/// Reads CONTENT_DIR/recording_plan.tsv; empty with a problem when it cannot be read.
std::vector<PlannedRecording> readRecordingPlan(const std::string& contentDir,
                                                std::vector<std::string>& problems);

}  // namespace engine
