/*
 * Turns voice scripts into encoded sound files and the text of the sound clip symbols that play
 * them. Scripts are split into pieces, and each piece gets a trimmed WAV in a cache, from a
 * teacher's recording if one has its name, otherwise from the synthesiser. The lengths of these
 * files drive the layout, which sets a target length and speed-up on the pieces; encoding then
 * applies both. The steps share the `pieces` vector and must run in this order. Errors up to the
 * end of the voice step stop the stage before layout.
 */
#include "tools/content_build/VoiceStage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "tools/content_build/AudioEdit.h"
#include "tools/content_build/ContentHash.h"
#include "tools/content_build/MonoPcm.h"
#include "tools/content_build/ParallelJobs.h"
#include "tools/content_build/SegmentLayout.h"
#include "tools/content_build/SoundClipText.h"
#include "tools/content_build/Vocalisation.h"
#include "tools/content_build/VoiceScript.h"

namespace contentbuild {

namespace fs = std::filesystem;

namespace {

/// One recording: a segment of a clip, or a whole sound asset.
struct Piece {
    // Index into the script list of `runVoiceStage`; `segment` is the index inside that script and
    // stays 0 for an asset, whose segments are spoken as one piece.
    std::size_t script = 0;
    std::size_t segment = 0;
    std::string name;
    std::string recorded;  // the teacher's file that replaces the synthesised voice, if any
    // Names the cache file, so pieces with the same key share one trimmed recording.
    std::string key;       // of the trimmed recording
    std::string trimmed;   // its cache file
    // Whether the file was there before this run made anything; it is not updated once the file is
    // written, and the counts rely on that.
    bool cached = false;
    std::size_t samples = 0;
    // Empty means no failure so far. A job writes it for its own piece, and the stage reports it
    // after the jobs.
    std::string error;

    // Set by the layout: the exact length to make it (0: as it is) and the speed-up on the way.
    std::size_t target = 0;
    // Above 1.0 only for a piece that must be shortened, and then `target` is set as well.
    double speedUp = 1.0;
};

std::string seconds(std::size_t samples) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(samples) / kVoiceRate);
    return text;
}

/// Writes through a temporary name, so that a cache file is either whole or absent.
bool writeCacheWav(const std::string& path, const MonoPcm& pcm, std::string& error) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string temp = path + ".part";
    if (!writeWavFile(temp, pcm, error)) {
        return false;
    }
    // The temporary file lies in the same folder as the final one, so the rename does not have to
    // cross file systems.
    fs::rename(temp, path, ec);
    if (ec) {
        error = "cannot be renamed into the cache: " + ec.message();
        return false;
    }
    return true;
}

std::vector<VoiceScript> readScripts(BuildContext& context, const std::vector<VoiceScript>& more) {
    std::vector<VoiceScript> scripts;
    std::map<std::string, std::string> owners;
    // Output names derive from the script's name, so a second script with that name is refused and
    // the first keeps it. Scripts from the folder are admitted before those in `more`, so they win
    // such a clash. Missing vowel signs only give notes, and Urdu parts are not checked for them.
    auto admit = [&](VoiceScript script) {
        const std::string shown = script.file;
        // `emplace` leaves an existing entry alone, so on a clash `it->second` is the file that
        // had the name first.
        auto [it, fresh] = owners.emplace(script.name, shown);
        if (!fresh) {
            context.result.errors.push_back(shown + ": '" + script.name +
                                            "' is already spoken by " + it->second);
            return;
        }
        for (const VoiceSegment& segment : script.segments) {
            for (const VoicePart& part : segment.parts) {
                if (part.language != "ar") {
                    continue;
                }
                for (const std::string& word : unvocalisedWords(part.text)) {
                    context.result.notes.push_back(shown + ":" + std::to_string(part.line) +
                                                   ": not fully vocalised: " + word);
                }
            }
        }
        scripts.push_back(std::move(script));
    };
    for (VoiceScript& script :
         readVoiceScriptFolder(context.source("voice"), context.result.errors)) {
        admit(std::move(script));
    }
    for (const VoiceScript& script : more) {
        admit(script);
    }
    return scripts;
}

/// The teachers' recordings by name; a name given twice (.wav and .ogg) is an error.
std::map<std::string, std::string> findRecorded(BuildContext& context) {
    std::map<std::string, std::string> recorded;
    const std::string dir = context.source("voice/recorded");
    std::error_code ec;
    // The folder is optional: without it the map is empty and all pieces are synthesised.
    if (!fs::is_directory(dir, ec)) {
        return recorded;
    }
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".wav" && ext != ".ogg")) {
            continue;
        }
        // The file name without its extension must equal a piece's name, such as "NAME-01" for the
        // first segment of a clip with up to 99 segments.
        const std::string name = entry.path().stem().string();
        auto [it, fresh] = recorded.emplace(name, entry.path().string());
        if (!fresh) {
            context.result.errors.push_back("voice/recorded/" + name +
                                            ": given both as .wav and .ogg; keep one");
        }
    }
    return recorded;
}

// Hashes what shapes the trimmed sound: the synthesiser's settings, the trimming, the pause and
// the language and text of the parts in order. Labels and line numbers are left out, so
// relabelling or moving a segment keeps its cache file. The leading word keeps these keys apart
// from those of teachers' recordings. Anything new that alters the sound must be added here, or
// old cache files would go on being used.
std::string synthesisKey(const BuildContext& context, const VoiceSegment& segment,
                         const std::string& trim) {
    ContentHash hash;
    hash.add("synthesised")
        .add(context.tools.synthesiser->settings())
        .add(trim)
        .add(static_cast<std::int64_t>(kPartPauseMs));
    for (const VoicePart& part : segment.parts) {
        hash.add(part.language).add(part.text);
    }
    return hash.hex();
}

void synthesise(const BuildContext& context, const VoiceSegment& segment, Piece& piece,
                std::size_t job) {
    MonoPcm whole;
    for (std::size_t k = 0; k < segment.parts.size(); ++k) {
        // The job number and part number together make the scratch name, so jobs running at the
        // same time do not write over each other's files.
        const std::string scratch = context.scratch("voice", job) + "-" + std::to_string(k);
        const std::string wav = scratch + ".wav";
        std::string error;
        MonoPcm raw;
        if (!context.tools.synthesiser->synthesise(segment.parts[k], wav, scratch, error) ||
            !readWavFile(wav, raw, error)) {
            piece.error = "line " + std::to_string(segment.parts[k].line) + ": " + error;
            return;
        }
        std::error_code ec;
        fs::remove(wav, ec);
        // Each part is trimmed before it is joined; otherwise the synthesiser's own silence would
        // add to the pause between parts. This trimming uses the default settings of
        // `trimSilence`, while the key describes the TrimSettings of `runVoiceStage`, so the two
        // have to agree.
        appendWithPause(whole, trimSilence(toVoiceRate(raw)), kPartPauseMs);
    }
    // Checked before writing, since an empty file in the cache would be taken as a finished
    // recording by the next run.
    if (whole.samples.empty()) {
        piece.error = "line " + std::to_string(segment.line) + ": the synthesiser gave no sound";
        return;
    }
    std::string error;
    if (!writeCacheWav(piece.trimmed, whole, error)) {
        piece.error = piece.trimmed + ": " + error;
    }
}

/// Works out where the clip's segments go and what each piece must be made into.
ClipLayout layOut(BuildContext& context, const VoiceScript& script, std::vector<Piece*>& pieces) {
    // Without a class registry, or for a class that declares no sound clip, the rules keep their
    // defaults apart from the script's own `first-segment-from`.
    const engine::ClassNeeds* needs = context.options.classes != nullptr
                                          ? context.options.classes->needs(script.drivingClass())
                                          : nullptr;
    LayoutRules rules;
    rules.firstSegmentFrom = script.firstSegmentFrom;
    if (needs != nullptr && needs->soundClip) {
        const engine::SoundClipLayout& declared = *needs->soundClip;
        // This replaces the whole rule set, so the script's first frame has to be passed in again.
        rules = rulesFor(script.segments.size(), declared.endFrameCount, declared.firstEndFrame,
                         declared.lastEndFrame, declared.fixedEndFrames, script.firstSegmentFrom);
        if (declared.endFrameCount != static_cast<int>(script.segments.size())) {
            context.result.notes.push_back(
                script.file + ": " + std::to_string(script.segments.size()) +
                " segments where the code expects " + std::to_string(declared.endFrameCount) +
                " end frames; the end frames follow the recordings");
        }
    }
    std::vector<int> natural;
    for (const Piece* p : pieces) {
        // Even a very short recording gets one frame, so no segment enters the layout with a
        // length of zero.
        natural.push_back(std::max(1, framesFor(p->samples)));
    }
    ClipLayout layout = layOutSegments(natural, rules);
    for (const std::string& problem : layout.problems) {
        context.result.errors.push_back(script.file + ": " + problem);
    }
    StageCounts& counts = context.result.stages["layout"];
    // One index serves `pieces`, `layout.segments` and `script.segments`, so the pieces must come
    // in segment order, one for each segment. A segment that is neither padded nor shortened keeps
    // target 0 and is encoded as it is.
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        Piece& p = *pieces[k];
        const PlacedSegment& s = layout.segments[k];
        const std::string label =
            script.segments[k].label.empty() ? std::string("unlabelled") : script.segments[k].label;
        const std::string who =
            script.file + ": segment " + std::to_string(k + 1) + " (" + label + ", " + p.name + ")";
        const std::size_t target = static_cast<std::size_t>(s.pieceFrames) * kSamplesPerFrame;
        if (s.fit == PlacedSegment::Fit::Padded) {
            ++counts.padded;
            p.target = target;
            context.result.notes.push_back(who + ": " + seconds(p.samples) + " padded to " +
                                           seconds(target) + " to end on fixed frame " +
                                           std::to_string(s.endFrame) + " from frame " +
                                           std::to_string(s.startFrame));
        } else if (s.fit == PlacedSegment::Fit::Shortened) {
            ++counts.shortened;
            p.target = target;
            // A recording of 30000 samples for a target of 24000 wants a factor of 1.25. If that
            // is above kMaxSpeedUp, the factor stops at the limit, the sound stays longer than the
            // target, and `fitToLength` later cuts the rest.
            const double wanted = static_cast<double>(p.samples) / static_cast<double>(target);
            p.speedUp = std::min(wanted, kMaxSpeedUp);
            char factor[32];
            std::snprintf(factor, sizeof factor, "%.2fx", p.speedUp);
            std::string what = who + ": " + seconds(p.samples) + " sped up " + factor;
            if (wanted > kMaxSpeedUp) {
                what += " and cut to " + seconds(target) + " (the end is lost)";
            } else {
                what += " to " + seconds(target);
            }
            context.result.notes.push_back(what + " to end on fixed frame " +
                                           std::to_string(s.endFrame));
        }
    }
    return layout;
}

/// Makes the piece's final samples and encodes them.
bool encodePiece(const BuildContext& context, const Piece& piece, const std::string& out,
                 std::size_t job, std::string& error) {
    std::string wav = piece.trimmed;
    const std::string scratch = context.scratch("encode", job);
    // With target 0 the cached file goes to the encoder directly. Otherwise the work is done on
    // scratch copies, because the cached file may be shared by other pieces and used by later
    // runs.
    if (piece.target != 0) {
        std::string source = piece.trimmed;
        if (piece.speedUp > 1.0) {
            source = scratch + "-fast.wav";
            if (!context.tools.tempo->speedUp(piece.trimmed, source, piece.speedUp, error)) {
                return false;
            }
        }
        MonoPcm pcm;
        if (!readWavFile(source, pcm, error)) {
            error = source + ": " + error;
            return false;
        }
        // Needed after a speed-up too: the clip's frames were laid out for exactly this number of
        // samples, and a capped speed-up leaves more than that.
        fitToLength(pcm, piece.target);
        wav = scratch + "-fitted.wav";
        if (!writeWavFile(wav, pcm, error)) {
            error = wav + ": " + error;
            return false;
        }
    }
    const bool ok = context.tools.encoder->encode(wav, out, error);
    std::error_code ec;
    // Either file may not exist, depending on the path taken above; removing a missing file is no
    // error, and the encoder's result is already held in `ok`.
    fs::remove(scratch + "-fast.wav", ec);
    fs::remove(scratch + "-fitted.wav", ec);
    return ok;
}

}  // namespace

// Returns the sound clip texts for the caller and writes none of them itself; the encoded sounds
// go straight to the output folder. If the context holds an error once the voice step is over, the
// returned list is empty and nothing is encoded.
std::vector<GeneratedLibraryFile> runVoiceStage(BuildContext& context,
                                                const std::vector<VoiceScript>& more) {
    std::vector<GeneratedLibraryFile> generated;
    const std::vector<VoiceScript> scripts = readScripts(context, more);
    std::map<std::string, std::string> recorded = findRecorded(context);
    const TrimSettings trim;
    const std::string trimText = trim.describe();

    std::vector<Piece> pieces;
    for (std::size_t s = 0; s < scripts.size(); ++s) {
        const std::size_t count =
            scripts[s].kind == VoiceScript::Kind::Asset ? 1 : scripts[s].segments.size();
        for (std::size_t k = 0; k < count; ++k) {
            Piece p;
            p.script = s;
            p.segment = k;
            p.name = scripts[s].pieceName(k);
            pieces.push_back(std::move(p));
        }
    }
    // An asset is spoken whole: its segments become the parts of one recording.
    std::vector<VoiceSegment> spoken(pieces.size());
    // `spoken[i]` holds the words of `pieces[i]`, so the two vectors must keep the same order and
    // size.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const VoiceScript& script = scripts[pieces[i].script];
        if (script.kind == VoiceScript::Kind::Clip) {
            spoken[i] = script.segments[pieces[i].segment];
            continue;
        }
        // `front()` needs at least one segment. `parseVoiceScript` reports a script without any,
        // so the folder reader drops it; an asset passed in `more` has to meet the same condition.
        spoken[i].line = script.segments.front().line;
        for (const VoiceSegment& segment : script.segments) {
            spoken[i].parts.insert(spoken[i].parts.end(), segment.parts.begin(),
                                   segment.parts.end());
        }
    }

    StageCounts& voice = context.result.stages["voice"];
    std::vector<std::size_t> toSynthesise;
    std::set<std::string> scheduled;  // the same words in two clips are spoken once
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = pieces[i];
        auto file = recorded.find(p.name);
        if (file != recorded.end()) {
            p.recorded = file->second;
            // Used recordings are taken out of the map, so what remains after the loop matches no
            // piece and is listed in the notes.
            recorded.erase(file);
            ContentHash hash;
            hash.add("recorded").add(trimText);
            // The content of the file is hashed, not just its name, so a new take saved under the
            // same name gets a new key and is read again.
            hash.addFile(p.recorded);
            p.key = hash.hex();
            ++voice.recorded;
        } else {
            p.key = synthesisKey(context, spoken[i], trimText);
        }
        p.trimmed = context.cache("voice", p.key, "wav");
        // Marked for cached and still missing files alike, so the set covers all the cache files
        // that this run's pieces depend on.
        context.cacheInUse.insert(p.trimmed);
        std::error_code ec;
        p.cached = fs::exists(p.trimmed, ec);
        if (p.cached) {
            ++voice.cached;
        } else if (p.recorded.empty() && scheduled.insert(p.key).second) {
            // When two pieces have the same key, only the first is queued. The other has the same
            // `trimmed` path and finds the file there when the lengths are read below.
            toSynthesise.push_back(i);
        }
    }
    for (const auto& [name, path] : recorded) {
        context.result.notes.push_back(
            "voice/recorded/" + fs::path(path).filename().string() + ": no recording is named '" +
            name + "'; it is not used (names look like " +
            (pieces.empty() ? std::string("CLIP-01") : pieces.front().name) + ")");
    }

    std::error_code ec;
    fs::create_directories(context.options.outDir + "/.cache/tmp", ec);
    fs::create_directories(context.options.outDir + "/.cache/voice", ec);
    // An index appears once in `toSynthesise`, so no two jobs write to the same piece and `error`
    // needs no lock. The code below relies on all jobs being done when `runJobs` returns.
    runJobs(toSynthesise.size(), context.options.jobs, [&](std::size_t job) {
        Piece& p = pieces[toSynthesise[job]];
        synthesise(context, spoken[toSynthesise[job]], p, job);
    });
    // Teachers' files are few; the decoder may write to the debug log, which is one-threaded.
    for (Piece& p : pieces) {
        if (p.cached || p.recorded.empty()) {
            continue;
        }
        MonoPcm pcm;
        std::string error;
        if (!readRecording(p.recorded, pcm, error)) {
            p.error = error;
            continue;
        }
        // Here the `trim` object is passed explicitly, the same one whose description went into
        // the key.
        pcm = trimSilence(pcm, trim);
        if (pcm.samples.empty()) {
            p.error = "the recording holds no sound above the noise";
        } else if (!writeCacheWav(p.trimmed, pcm, error)) {
            p.error = p.trimmed + ": " + error;
        }
    }
    // `voice.made` counts both kinds of new files, so this is subtracted for the summary: of 10
    // pieces with 6 cached, 4 are made, and if 1 of them is a teacher's, the line says 3
    // synthesised and 1 read.
    int freshRecorded = 0;
    for (Piece& p : pieces) {
        if (!p.cached) {
            ++voice.made;
            freshRecorded += p.recorded.empty() ? 0 : 1;
        }
        ++voice.total;
        // New files are read back as well as cached ones, since the layout needs the sample count
        // of each piece. This also brings out a cache file that cannot be read, and a piece whose
        // shared file was never made because another piece's job failed.
        MonoPcm pcm;
        std::string error;
        if (p.error.empty() && !readWavFile(p.trimmed, pcm, error)) {
            p.error = p.trimmed + ": " + error;
        }
        p.samples = pcm.samples.size();
        if (!p.error.empty()) {
            const VoiceScript& script = scripts[p.script];
            context.result.errors.push_back(
                (p.recorded.empty()
                     ? script.file
                     : "voice/recorded/" + fs::path(p.recorded).filename().string()) +
                ": " + p.name + ": " + p.error);
        }
    }
    {
        std::ostringstream line;
        line << "voice: " << voice.total << " recordings (" << voice.recorded
             << " recorded by hand): " << voice.cached << " cached, " << voice.made - freshRecorded
             << " synthesised, " << freshRecorded << " read";
        context.result.lines.push_back(line.str());
    }
    // Checked after all pieces, so one run lists all their faults. Going on would lay out clips
    // with lengths of 0 for the pieces that failed.
    if (!context.result.ok()) {
        return generated;
    }

    StageCounts& layoutCounts = context.result.stages["layout"];
    for (std::size_t s = 0; s < scripts.size(); ++s) {
        if (scripts[s].kind != VoiceScript::Kind::Clip) {
            continue;
        }
        // These pointers reach into `pieces`, which must not grow while they are in use. Pieces
        // were added in segment order, so `mine[k]` belongs to segment k, as `layOut` expects; it
        // writes target and speed-up through them, which the encode step then reads.
        std::vector<Piece*> mine;
        for (Piece& p : pieces) {
            if (p.script == s) {
                mine.push_back(&p);
            }
        }
        const ClipLayout layout = layOut(context, scripts[s], mine);
        ++layoutCounts.total;
        generated.push_back(
            {"sound_clip_" + scripts[s].name + ".lib", soundClipText(scripts[s], layout)});
    }
    {
        std::ostringstream line;
        // `layOut` adds padded and shortened segments to this same "layout" entry, while the total
        // is counted in the loop above.
        line << "layout: " << layoutCounts.total << " sound clips, " << layoutCounts.padded
             << " segments padded, " << layoutCounts.shortened << " shortened to fixed end frames";
        context.result.lines.push_back(line.str());
    }

    StageCounts& encode = context.result.stages["encode"];
    std::vector<std::size_t> toEncode;
    std::vector<std::string> outputs(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        // `p.key` stands for the trimmed sound, and the target and encoder settings for what is
        // done to it. The tempo tool's settings count only for pieces that are sped up, so
        // changing them leaves the other outputs up to date.
        ContentHash hash;
        hash.add(p.key).add(static_cast<std::int64_t>(p.target));
        hash.add(context.tools.encoder->settings());
        if (p.speedUp > 1.0) {
            char factor[32];
            std::snprintf(factor, sizeof factor, "%.4f", p.speedUp);
            hash.add(factor).add(context.tools.tempo->settings());
        }
        outputs[i] = "sound/" + p.name + ".ogg";
        ++encode.total;
        if (context.manifest.upToDate(outputs[i], hash.hex())) {
            ++encode.cached;
        } else {
            // Recorded before the file exists, which keeps the manifest out of the parallel jobs.
            // An entry whose encoding fails is taken back after they finish.
            context.manifest.record(outputs[i], hash.hex());
            toEncode.push_back(i);
        }
    }
    fs::create_directories(context.output("sound"), ec);
    // One slot per job, sized beforehand, so jobs can write their messages without a lock.
    std::vector<std::string> failures(toEncode.size());
    runJobs(toEncode.size(), context.options.jobs, [&](std::size_t job) {
        const std::size_t i = toEncode[job];
        if (!encodePiece(context, pieces[i], context.output(outputs[i]), job, failures[job])) {
            // An empty message counts as success in the loop below, so a failure without a reason
            // must be given one.
            if (failures[job].empty()) {
                failures[job] = "encoding failed";
            }
            std::error_code removeError;
            // Removes whatever a failed encoding left, so that neither a partial file nor an
            // outdated one stays in the output.
            fs::remove(context.output(outputs[i]), removeError);
        }
    });
    for (std::size_t job = 0; job < toEncode.size(); ++job) {
        if (!failures[job].empty()) {
            // Without this the manifest would keep the new hash for a sound that was not made, and
            // the next run could pass over it.
            context.manifest.forget(outputs[toEncode[job]]);
            context.result.errors.push_back(outputs[toEncode[job]] + ": " + failures[job]);
        } else {
            ++encode.made;
        }
    }
    {
        std::ostringstream line;
        line << "encode: " << encode.total << " recordings, " << encode.cached << " cached, "
             << encode.made << " encoded";
        context.result.lines.push_back(line.str());
    }
    return generated;
}

}  // namespace contentbuild
