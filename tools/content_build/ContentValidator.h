#pragma once
// Checks built content against what the code declares it needs. The code's side is the class
// registry: every timeline class registers under the name of the symbol it drives, with the
// elements, labels, sound assets and sound clip layout it relies on (engine/library/ClassNeeds.h).
// The content's side is the built folder: library/*.lib, sound/, art/.
//
// Checked, each fault reported with its file, line and symbol:
//   - the library loads (the app's own load-time checks);
//   - every registered class has its symbol, with every element path it reaches (optional ones,
//     marked '?', may be absent), every label it shows or plays, at least its frames;
//   - every sound asset it plays has a file in sound/;
//   - a sound clip has its end frames ("data endFrames"), as many as declared, with the declared
//     first and last (and every one, where the code fixes them all), ascending and within the
//     clip; no label on frame 1 (the start rule's) or on an end frame;
//   - every recording piece a symbol binds exists and, in a sound clip, ends before the end
//     frame of its segment (it would be cut); every picture a bitmap names exists.

#include <string>
#include <vector>

#include "engine/library/ClassRegistry.h"

namespace contentbuild {

struct ValidationProblem {
    std::string file;  // relative to the content folder ("library/pages.lib"), or "code"
    int line = 0;
    std::string symbol;
    std::string message;

    /// "library/pages.lib:12: symbol Page: message"
    std::string text() const;
};

struct ValidationReport {
    std::vector<ValidationProblem> problems;
    int classes = 0;
    int symbols = 0;

    bool ok() const { return problems.empty(); }
};

ValidationReport validateContent(const std::string& contentDir,
                                 const engine::ClassRegistry& classes);

}  // namespace contentbuild
