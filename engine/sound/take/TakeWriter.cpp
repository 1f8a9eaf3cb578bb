/*
 * Turns a take's float samples into a 16-bit WAV image in memory and puts it on disk as one
 * replacement step. writeTake checks the name and the samples before it touches the disk, then
 * builds the bytes, writes and syncs a partial file, renames it and syncs the folder. That order
 * matters: the rename may only expose bytes that have already been synced. Each failure leaves
 * through one helper that turns a system error into a sentence.
 */
#include "engine/sound/take/TakeWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/sound/WavWriter.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPartialSuffix = ".partial";

/// What went wrong, in words for the person recording.
std::string describeErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EFBIG:
            return "the file is larger than this disk or system allows";
        case EROFS:
            return "the disk is read-only";
        case EACCES:
        case EPERM:
            return "the folder is read-only (no permission to write there)";
        case ENOENT:
        case ENOTDIR:
            return "the folder does not exist";
        case EIO:
            return "the disk reported an error (it may have been removed)";
        default:
            return std::strerror(error);
    }
}

// A single write may accept only part of the data, so the loop resumes at the offset reached: if
// 600 of 1000 bytes go through, the next call offers the last 400. On false, errno still holds the
// cause for the caller.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal arrived before anything was written; done is unchanged, so the same range
            // is tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

/// Makes the rename itself durable: the folder's entry is on the disk once this returns.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

// Builds its message from result.path, so the path must be set before the first check that can
// fail.
TakeWriteResult failed(TakeWriteResult result, const std::string& why) {
    result.ok = false;
    result.reason = "cannot save " + result.path + ": " + why;
    return result;
}

}  // namespace

bool isValidTakeName(const std::string& name) {
    if (name.empty() || name.size() > 120 || name.front() == '-') {
        return false;
    }
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

std::vector<std::int16_t> takeToPcm16(const Take& take) {
    std::vector<std::int16_t> pcm(take.samples.size());
    for (std::size_t i = 0; i < take.samples.size(); ++i) {
        // Scaling by 32767 keeps both ends in range: 1.0 gives 32767, -1.0 gives -32767, and 0.5
        // gives 16383.5, which lround takes to 16384.
        const float v = std::clamp(take.samples[i], -1.0f, 1.0f) * 32767.0f;
        pcm[i] = static_cast<std::int16_t>(std::lround(v));
    }
    return pcm;
}

TakeWriteResult writeTake(const std::string& folder, const std::string& name, const Take& take,
                          const TakeWriteOptions& options) {
    TakeWriteResult result;
    result.path = folder + "/" + name + ".wav";
    if (!isValidTakeName(name)) {
        return failed(result, "'" + name + "' is not a recording's name");
    }
    if (take.samples.empty()) {
        return failed(result, "the take holds no sound");
    }
    std::error_code ec;
    // With createFolder off, a missing folder shows up as ENOENT from the open below.
    if (options.createFolder && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) {
            return failed(result, describeErrno(ec.value()));
        }
    }
    const std::string partial = result.path + kPartialSuffix;
    const std::string bytes = wavBytes(takeToPcm16(take), 1, take.rate);
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return failed(result, describeErrno(errno));
    }
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved before close, which may overwrite errno; close runs even after a failed write so the
    // descriptor is not leaked.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(partial.c_str());
        return failed(result, describeErrno(written ? errno : writeError));
    }
    if (options.beforeRename) {
        options.beforeRename(partial);
    }
    if (::rename(partial.c_str(), result.path.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(partial.c_str());
        return failed(result, describeErrno(renameError));
    }
    syncFolder(folder);
    result.ok = true;
    return result;
}

}  // namespace engine
