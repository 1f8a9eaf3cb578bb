#pragma once
// The installation's content folder, and the one way to turn a relative path from content (such
// as a logo named in self_advert/app_list.xml) into a file to read. A path that would leave the
// folder is refused with a security error:
//   - textually: an absolute path, a `..` segment, a backslash or colon (a drive, a scheme or
//     another platform's separator), a control character, or an empty path;
//   - on the file system: after joining, every symlink is resolved, and the result must still
//     lie inside the (canonical) folder, so a link pointing out is refused too.
// A path that does not lead to an existing file (a missing file, a link to nothing) is an I/O
// error, as reading it would be.
// With an empty root the paths are taken relative to the application package itself (Android
// assets, a browser's preloaded files), where no links exist; only the textual checks apply.

#include <string>
#include <string_view>

#include "engine/files/FileStatus.h"

namespace engine {

class ContentFolder {
  public:
    struct Resolved {
        FileStatus status = FileStatus::Ok;
        /// The file to read, when status is Ok.
        std::string path;
        /// Why it was refused, when status is not Ok.
        std::string error;
    };

    /// `root` is the content folder (the app's `--content DIR` or the installed one).
    explicit ContentFolder(std::string root) : root_(std::move(root)) {}

    const std::string& root() const { return root_; }

    /// Resolves `relative` inside the folder; see above for what is refused. Safe to call from
    /// any thread.
    Resolved resolve(std::string_view relative) const;

  private:
    std::string root_;
};

}  // namespace engine
