#pragma once
// What the last build made: for every output file (a path relative to the output folder), the
// content hash of the inputs and settings it was made from. An output whose recorded hash equals
// the one computed now, and which still exists, is up to date and is not made again. Outputs of
// the last build that this build no longer makes are removed, so a deleted source leaves nothing
// behind.

#include <map>
#include <string>
#include <vector>

namespace contentbuild {

class BuildManifest {
  public:
    /// Reads `<outDir>/.manifest`; a missing or unreadable one is an empty manifest (everything
    /// is made afresh).
    explicit BuildManifest(std::string outDir);

    /// True when `output` was last made from `key` and the file is still there. Either way the
    /// output counts as made by this build.
    bool upToDate(const std::string& output, const std::string& key);
    /// Records that `output` has just been made from `key`.
    void record(const std::string& output, const std::string& key);
    /// Forgets an output that could not be made, so that the next build tries again.
    void forget(const std::string& output);

    /// Deletes the outputs of the previous build that this one did not make; returns them.
    std::vector<std::string> removeStale();
    /// Writes the manifest (through a temporary file, so a cut-off build leaves the old one).
    bool save() const;

    const std::string& outDir() const { return outDir_; }

  private:
    std::string outDir_;
    std::map<std::string, std::string> previous_;
    std::map<std::string, std::string> current_;
};

}  // namespace contentbuild
