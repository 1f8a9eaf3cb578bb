#pragma once
// The book's recordings in the order a teacher records them, for the studio and the recording
// report: every lesson page's sound sections in page order, segment by segment, then the other
// voice scripts in name order. The build writes it to the built content (recording_plan.tsv,
// engine/sound/take/RecordingPlan.h); `--recording-report` counts the teachers' takes against
// it straight from the sources.

#include <string>
#include <vector>

#include "engine/sound/take/RecordingPlan.h"
#include "engine/sound/take/RecordingProgress.h"
#include "tools/content_build/BuildContext.h"
#include "tools/content_build/PageSource.h"
#include "tools/content_build/VoiceScript.h"

namespace contentbuild {

/// The plan of `pages` (any order) and of the voice scripts of voice/.
std::vector<engine::PlannedRecording> planRecordings(const std::vector<PageSource>& pages,
                                                     const std::vector<VoiceScript>& voiceScripts);

/// Writes OUT/recording_plan.tsv when its text changed; it is listed in the manifest.
void writeRecordingPlan(BuildContext& context, const std::vector<PageSource>& pages);

/// The report's lines for the source folder: per page and in all, the recordings with a take in
/// voice/recorded/, and the ones still synthesised. Pages or scripts with a fault are left out
/// and named in `problems`.
std::vector<std::string> recordingReport(const BuildOptions& options,
                                         std::vector<std::string>& problems);

}  // namespace contentbuild
