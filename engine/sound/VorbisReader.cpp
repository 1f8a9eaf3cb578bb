/*
 * Decodes an Ogg Vorbis stream into interleaved 16-bit samples by giving vorbisfile callbacks that
 * read through SDL. readVorbis opens the stream, fixes the channel count and rate from its header,
 * then appends decoded chunks until the end, damage, a format change or the length limit stops it.
 * Problems before decoding return false with an error, while later ones leave a warning and keep
 * the samples gathered so far.
 */
#include "engine/sound/VorbisReader.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

// The header's ready-made callback tables are for stdio; we bring our own.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace engine {

namespace {

// Refuse anything longer than an hour of stereo: a damaged length must not exhaust memory.
constexpr ogg_int64_t kMaxFrames = static_cast<ogg_int64_t>(48000) * 3600;

std::size_t rwRead(void* ptr, std::size_t size, std::size_t count, void* source) {
    return SDL_RWread(static_cast<SDL_RWops*>(source), ptr, size, count);
}

// SDL returns the new position, but vorbisfile expects 0 for success and -1 for failure. A stream
// that fails here is treated as not seekable.
int rwSeek(void* source, ogg_int64_t offset, int whence) {
    const int sdlWhence = whence == SEEK_SET   ? RW_SEEK_SET
                          : whence == SEEK_CUR ? RW_SEEK_CUR
                                               : RW_SEEK_END;
    return SDL_RWseek(static_cast<SDL_RWops*>(source), offset, sdlWhence) < 0 ? -1 : 0;
}

long rwTell(void* source) {
    return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(source)));
}

const char* describe(int code) {
    switch (code) {
        case OV_EREAD:
            return "read error";
        case OV_ENOTVORBIS:
            return "not Vorbis data";
        case OV_EVERSION:
            return "unsupported Vorbis version";
        case OV_EBADHEADER:
            return "bad Vorbis header";
        case OV_EFAULT:
            return "decoder fault";
        case OV_EBADLINK:
            return "damaged stream";
        case OV_EINVAL:
            return "invalid stream";
        default:
            return "unreadable Ogg stream";
    }
}

}  // namespace

bool readVorbis(SDL_RWops* rw, PcmData& out, std::string& error) {
    out = PcmData{};
    // Closing stays with the caller, who opened the RWops; vorbisfile only reads through it.
    const ov_callbacks callbacks{rwRead, rwSeek, nullptr, rwTell};
    OggVorbis_File vf;
    const int opened = ov_open_callbacks(rw, &vf, nullptr, 0, callbacks);
    // A failed open leaves nothing in vf to clear, unlike the error returns further down.
    if (opened < 0) {
        error = describe(opened);
        return false;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    if (info == nullptr || info->channels < 1 || info->channels > 2) {
        error = info == nullptr
                    ? "no stream information"
                    : std::to_string(info->channels) + " channels (only mono and stereo are read)";
        ov_clear(&vf);
        return false;
    }
    out.channels = info->channels;
    out.rate = static_cast<int>(info->rate);
    // A stream that cannot seek has no known total. The negative value passes the length check and
    // skips the reserve, leaving the limit to the check inside the loop.
    const ogg_int64_t total = ov_seekable(&vf) ? ov_pcm_total(&vf, -1) : OV_EINVAL;
    if (total > kMaxFrames) {
        error = "stream too long";
        ov_clear(&vf);
        return false;
    }
    if (total > 0) {
        out.samples.reserve(static_cast<std::size_t>(total) *
                            static_cast<std::size_t>(out.channels));
    }
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    char chunk[8192];
    int section = 0;
    for (;;) {
        // Asks for signed 16-bit samples in the machine's own byte order, so they can be copied
        // straight into the output. The result is a byte count and is often less than the buffer
        // holds.
        const long got = ov_read(&vf, chunk, sizeof chunk, bigEndian, 2, 1, &section);
        if (got == 0) {
            break;
        }
        // A hole does not end decoding: the next read goes on behind it. A later warning replaces
        // this one.
        if (got == OV_HOLE) {
            out.warning = "a gap in the stream was skipped";
            continue;
        }
        if (got < 0) {
            out.warning = std::string("decoding stopped early: ") + describe(static_cast<int>(got));
            break;
        }
        // Chained streams may differ from link to link, while the output has a single rate and
        // channel count. Each chunk is therefore compared with the first link before it is
        // appended.
        const vorbis_info* now = ov_info(&vf, section);
        if (now == nullptr || now->channels != out.channels || now->rate != info->rate) {
            out.warning = "a chained stream changes format; the rest was dropped";
            break;
        }
        // For stereo, 4096 bytes are 2048 samples, which make 1024 frames.
        const std::size_t count = static_cast<std::size_t>(got) / 2;
        const std::size_t at = out.samples.size();
        if (at / static_cast<std::size_t>(out.channels) + count >
            static_cast<std::size_t>(kMaxFrames)) {
            out.warning = "stream too long; the rest was dropped";
            break;
        }
        out.samples.resize(at + count);
        std::memcpy(out.samples.data() + at, chunk, count * 2);
    }
    // With no close callback given, this frees the decoder's state and leaves rw open.
    ov_clear(&vf);
    return true;
}

}  // namespace engine
