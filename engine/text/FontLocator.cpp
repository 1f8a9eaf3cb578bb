/*
 * Finds the file for a font by trying the cheapest and most specific places first. find looks for
 * the exact file names in the first set of folders, then for family names read out of the fonts
 * there, then for file names directly in the second set, and last at any depth below those. The
 * two slow steps, opening fonts and walking folder trees, run when first needed and keep their
 * results, so files added later are not noticed by the same locator.
 */
#include "engine/text/FontLocator.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes of
    // non-ASCII names can be.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool isFontFile(const fs::path& p) {
    const std::string ext = lower(p.extension().string());
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

bool isFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

FontLocator::FontLocator(FT_LibraryRec_* library, std::vector<std::string> byName,
                         std::vector<std::string> byFileName)
    : library_(library), byName_(std::move(byName)), byFileName_(std::move(byFileName)) {}

void FontLocator::indexNamedFolders() {
    // Set before the work, so an index that stays empty is not built again on each lookup.
    named_ = true;
    if (library_ == nullptr) {
        return;
    }
    for (const std::string& folder : byName_) {
        std::error_code ec;
        std::vector<fs::path> files;
        // Looks at the folder itself, not below it. A folder that is missing or cannot be read
        // sets ec, which ends its loop and leaves the others to be tried.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (isFontFile(it->path())) {
                files.push_back(it->path());
            }
        }
        std::sort(files.begin(), files.end());  // the same pick whatever order the disk lists
        for (const fs::path& file : files) {
            FT_Face face = nullptr;
            // Index 0 opens the first face of a file, so a collection is known by that one alone.
            if (FT_New_Face(library_, file.c_str(), 0, &face) != 0) {
                continue;
            }
            if (face->family_name != nullptr) {
                // "Regular" or "Bold" beats "Light", "Condensed" and the like of one family.
                const std::string style = lower(face->style_name ? face->style_name : "");
                const bool plain = style == "regular" || style == "book" || style == "bold" ||
                                   style == "normal" || style.empty();
                namedFiles_.push_back(
                    {lower(face->family_name), (face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                     (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0, plain, file.string()});
            }
            FT_Done_Face(face);
        }
    }
}

std::string FontLocator::findBelow(const std::string& fileName) {
    if (!scannedBelow_) {
        scannedBelow_ = true;
        for (const std::string& root : byFileName_) {
            std::error_code ec;
            for (fs::recursive_directory_iterator
                     it(root, fs::directory_options::skip_permission_denied, ec),
                 end;
                 !ec && it != end; it.increment(ec)) {
                // The extension check means a name without .ttf, .otf or .ttc is not found at this
                // stage, though a direct folder lookup would find it.
                if (it->is_regular_file(ec) && isFontFile(it->path())) {
                    filesBelow_.push_back(it->path().string());
                }
            }
        }
        // Sorted across the roots, so when a name occurs twice the path that sorts first wins, not
        // the root listed first.
        std::sort(filesBelow_.begin(), filesBelow_.end());
    }
    for (const std::string& path : filesBelow_) {
        if (fs::path(path).filename() == fileName) {
            return path;
        }
    }
    return {};
}

std::string FontLocator::find(const std::vector<const char*>& familyNames, bool bold,
                              const std::vector<const char*>& fileNames) {
    const auto inFolders = [&](const std::vector<std::string>& folders) -> std::string {
        // File names are the outer loop: the first name in the last folder beats the second name
        // in the first folder.
        for (const char* fileName : fileNames) {
            for (const std::string& folder : folders) {
                if (isFile(folder + "/" + fileName)) {
                    return folder + "/" + fileName;
                }
            }
        }
        return {};
    };
    if (std::string path = inFolders(byName_); !path.empty()) {
        return path;
    }
    if (!named_) {
        indexNamedFolders();
    }
    for (const char* family : familyNames) {
        const std::string want = lower(family);
        const NamedFile* best = nullptr;
        for (const NamedFile& f : namedFiles_) {
            // Weight must match exactly, so a missing bold cut is not replaced by a regular one
            // here; italics are passed over.
            if (f.family != want || f.bold != bold || f.italic) {
                continue;
            }
            // A plain style replaces one that is not, but not another plain one. "Light" then
            // "Regular" gives "Regular"; of two plain files the earlier in the index stays.
            if (best == nullptr || (f.plainStyle && !best->plainStyle)) {
                best = &f;
            }
        }
        if (best != nullptr) {
            return best->path;
        }
    }
    if (std::string path = inFolders(byFileName_); !path.empty()) {
        return path;
    }
    // Names are tried in order of preference over the whole tree; an empty result tells the caller
    // that no step found a file.
    for (const char* fileName : fileNames) {
        if (std::string path = findBelow(fileName); !path.empty()) {
            return path;
        }
    }
    return {};
}

}  // namespace engine
