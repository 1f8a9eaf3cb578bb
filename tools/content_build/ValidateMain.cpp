// lumivara_validate: checks built content against what the app's timeline classes declare.
//   lumivara_validate --content build/content [--warn-only]
// Prints every problem with its file, line and symbol; exits 1 when there is one (0 with
// --warn-only, which only reports).

#include <cstdio>
#include <string>

#include "app/timeline/TimelineClasses.h"
#include "tools/content_build/ContentValidator.h"

int main(int argc, char** argv) {
    std::string content;
    bool warnOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (a == "--warn-only") {
            warnOnly = true;
        } else {
            std::fprintf(stderr, "usage: lumivara_validate --content BUILT_DIR [--warn-only]\n");
            return 2;
        }
    }
    if (content.empty()) {
        std::fprintf(stderr, "lumivara_validate: --content is needed\n");
        return 2;
    }
    engine::ClassRegistry classes;
    lumivara::registerTimelineClasses(classes);
    const contentbuild::ValidationReport report = contentbuild::validateContent(content, classes);
    for (const contentbuild::ValidationProblem& p : report.problems) {
        std::fprintf(stderr, "validate: %s\n", p.text().c_str());
    }
    std::printf("validate: %d classes, %d symbols checked: %zu problems\n", report.classes,
                report.symbols, report.problems.size());
    return report.ok() || warnOnly ? 0 : 1;
}
