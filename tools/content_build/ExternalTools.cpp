/*
 * Runs speech synthesis, tempo change, Ogg encoding and SVG rendering as child processes. Each
 * method builds an argument vector and passes it to one shared helper, which turns a failed run
 * into error text for the caller. The settings strings are built from a version kept in the object
 * after the first request, so later calls start no process. That first request writes a mutable
 * member without a lock.
 */
#include "tools/content_build/ExternalTools.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/content_build/ChildProcess.h"

namespace contentbuild {

namespace {

bool run(const std::vector<std::string>& argv, std::string& error) {
    const ProcessResult result = runProcess(argv);
    if (!result.ok()) {
        error = describeFailure(argv, result);
        return false;
    }
    return true;
}

/// A program's version, asked once.
const std::string& cachedVersion(std::string& slot, const std::string& program) {
    // An empty slot means "not asked yet". The fallback, such as "sox (version unknown)", is not
    // empty, so a program that cannot report its version is not started again on later calls.
    if (slot.empty()) {
        slot = programVersion(program);
        if (slot.empty()) {
            slot = program + " (version unknown)";
        }
    }
    return slot;
}

}  // namespace

std::string programVersion(const std::string& program, const std::string& flag) {
    const ProcessResult result = runProcess({program, flag});
    if (!result.ok()) {
        return {};
    }
    // Without a newline, find returns npos and substr keeps the whole output.
    return result.output.substr(0, result.output.find('\n'));
}

// Both rates are part of the string ("... ar:130 ur:150"), so changing a speaking rate changes the
// cache keys built from it.
std::string EspeakSynthesiser::settings() const {
    return cachedVersion(version_, "espeak-ng") + " ar:" + std::to_string(rateFor("ar")) +
           " ur:" + std::to_string(rateFor("ur"));
}

bool EspeakSynthesiser::synthesise(const VoicePart& part, const std::string& wavPath,
                                   const std::string& scratch, std::string& error) const {
    const std::string textPath = scratch + ".txt";
    {
        // The inner block destroys the stream at its end, which closes the file before espeak-ng
        // opens it.
        std::ofstream text(textPath, std::ios::binary | std::ios::trunc);
        text << part.text;
        if (!text) {
            error = "cannot write " + textPath;
            return false;
        }
    }
    // -b 1: the text file is UTF-8. The text is read from the file, so nothing in it can be taken
    // for an option.
    const bool ok =
        run({"espeak-ng", "-v", part.language, "-s", std::to_string(rateFor(part.language)), "-b",
             "1", "-f", textPath, "-w", wavPath},
            error);
    // A text file that cannot be removed does not fail the synthesis: the error code is ignored
    // and the result was taken beforehand.
    std::error_code ec;
    std::filesystem::remove(textPath, ec);
    return ok;
}

std::string OggEncoder::settings() const {
    return cachedVersion(version_, "oggenc") + " -q 4";
}

bool OggEncoder::encode(const std::string& wavPath, const std::string& oggPath,
                        std::string& error) const {
    // "--" ends the options, so a WAVE path starting with a dash is still read as a file name.
    return run({"oggenc", "-Q", "-q", "4", "-o", oggPath, "--", wavPath}, error);
}

std::string SoxTempoChanger::settings() const {
    return cachedVersion(version_, "sox") + " tempo -s";
}

bool SoxTempoChanger::speedUp(const std::string& inWav, const std::string& outWav, double factor,
                              std::string& error) const {
    char text[32];
    // Four decimals reach sox: 1.25 is sent as "1.2500", and factors that differ only beyond the
    // fourth decimal give the same command.
    std::snprintf(text, sizeof text, "%.4f", factor);
    return run({"sox", "--no-show-progress", inWav, outWav, "tempo", "-s", text}, error);
}

std::string RsvgRasteriser::settings() const {
    return cachedVersion(version_, "rsvg-convert");
}

bool RsvgRasteriser::rasterise(const std::string& svgPath, const std::string& pngPath, int zoom,
                               std::string& error) const {
    return run({"rsvg-convert", "--zoom", std::to_string(zoom), "--format", "png", "--output",
                pngPath, svgPath},
               error);
}

}  // namespace contentbuild
