/*
 * Flattens lesson pages and voice scripts into one ordered list of recordings, then either writes
 * that list as text or compares it with the takes found in a folder. Both uses go through
 * planRecordings, so the written plan and the report share the same order and piece names. Writing
 * is skipped when the hash of the new text matches the manifest, and otherwise goes through a
 * partial file that is renamed into place.
 */
#include "tools/content_build/RecordingPlanStage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tools/content_build/ContentHash.h"
#include "tools/content_build/PageVoice.h"
#include "tools/content_build/PagesStage.h"

namespace contentbuild {

namespace fs = std::filesystem;

namespace {

std::vector<engine::PlannedPart> plannedParts(const std::vector<VoicePart>& parts) {
    std::vector<engine::PlannedPart> out;
    for (const VoicePart& part : parts) {
        out.push_back({part.language, part.text});
    }
    return out;
}

// Piece names come from the script generated for a sound, while label, printed text and parts come
// from the page's own segment. The two are joined by symbol name and then by index, so segment k
// of the sound must stay piece k of its script.
void planPage(const PageSource& page, std::vector<engine::PlannedRecording>& plan) {
    const std::vector<VoiceScript> scripts = pageVoiceScripts(page);
    for (const PageSound& sound : page.sounds) {
        const auto script = std::find_if(scripts.begin(), scripts.end(), [&](const VoiceScript& s) {
            return s.name == page.symbolOf(sound.element);
        });
        if (script == scripts.end()) {
            continue;  // a section without segments speaks nothing
        }
        for (std::size_t k = 0; k < sound.segments.size(); ++k) {
            const PageSegment& segment = sound.segments[k];
            plan.push_back({script->pieceName(k), page.page, page.file, segment.label,
                            segment.printed, plannedParts(segment.parts)});
        }
    }
}

void planScript(const VoiceScript& script, std::vector<engine::PlannedRecording>& plan) {
    // An asset is recorded in one go: the parts of all its segments are joined in order under
    // piece 0, without a label. Segments of two and three parts thus give one entry of five parts,
    // where the other kinds give two entries. Entries from voice scripts carry page number 0.
    if (script.kind == VoiceScript::Kind::Asset) {
        std::vector<VoicePart> all;
        for (const VoiceSegment& segment : script.segments) {
            all.insert(all.end(), segment.parts.begin(), segment.parts.end());
        }
        plan.push_back({script.pieceName(0), 0, script.file, "", "", plannedParts(all)});
        return;
    }
    for (std::size_t k = 0; k < script.segments.size(); ++k) {
        const VoiceSegment& segment = script.segments[k];
        plan.push_back(
            {script.pieceName(k), 0, script.file, segment.label, "", plannedParts(segment.parts)});
    }
}

}  // namespace

std::vector<engine::PlannedRecording> planRecordings(const std::vector<PageSource>& pages,
                                                     const std::vector<VoiceScript>& voiceScripts) {
    std::vector<const PageSource*> byNumber;
    for (const PageSource& page : pages) {
        byNumber.push_back(&page);
    }
    // Sorting pointers leaves the caller's pages uncopied and in their own order; the stable sort
    // keeps pages that share a number in the order they were given.
    std::stable_sort(byNumber.begin(), byNumber.end(),
                     [](const PageSource* a, const PageSource* b) { return a->page < b->page; });
    std::vector<engine::PlannedRecording> plan;
    for (const PageSource* page : byNumber) {
        planPage(*page, plan);
    }
    for (const VoiceScript& script : voiceScripts) {
        planScript(script, plan);
    }
    return plan;
}

void writeRecordingPlan(BuildContext& context, const std::vector<PageSource>& pages) {
    // The voice stage has reported any fault of these scripts already.
    std::vector<std::string> faults;
    const std::vector<VoiceScript> scripts = readVoiceScriptFolder(context.source("voice"), faults);
    const std::string text = engine::recordingPlanText(planRecordings(pages, scripts));
    const std::string output = engine::kRecordingPlanFile;
    ContentHash hash;
    hash.add(text);
    // The hash covers the plan's text, not its sources, so an edit that leaves the text unchanged
    // does not rewrite the file.
    if (context.manifest.upToDate(output, hash.hex())) {
        return;
    }
    const std::string path = context.output(output);
    const std::string partial = path + ".partial";
    bool written = false;
    {
        // The enclosing block closes the stream before the rename, which some platforms refuse for
        // an open file. The flush is tested because a full disk may show only when buffered text
        // is written out.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        written = static_cast<bool>(out.flush());
    }
    std::error_code ec;
    if (written) {
        fs::rename(partial, path, ec);
    }
    // This test must come before the removal, which overwrites ec with its own outcome. The
    // manifest learns the new hash only after a successful rename, so a failed write is never
    // recorded as current.
    if (!written || ec) {
        fs::remove(partial, ec);
        context.manifest.forget(output);
        context.result.errors.push_back(output + ": cannot be written");
        return;
    }
    context.manifest.record(output, hash.hex());
}

std::vector<std::string> recordingReport(const BuildOptions& options,
                                         std::vector<std::string>& problems) {
    // Only the sources are read; nothing is built or written.
    BuildOptions readOnly = options;
    readOnly.outDir.clear();
    BuildContext context(readOnly, {});
    const std::vector<PageSource> pages = readPages(context);
    const std::vector<VoiceScript> scripts =
        readVoiceScriptFolder(context.source("voice"), context.result.errors);
    // By now the error list holds the faults of both readers, since the script reader was handed
    // the same list that the context keeps.
    problems.insert(problems.end(), context.result.errors.begin(), context.result.errors.end());
    const engine::RecordingProgress progress =
        engine::recordingProgress(planRecordings(pages, scripts),
                                  engine::recordedTakeNames(context.source("voice/recorded")));
    return engine::recordingReportLines(progress, true);
}

}  // namespace contentbuild
