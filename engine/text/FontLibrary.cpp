/*
 * Loads font files into families and picks the faces to try for a piece of text. Names pass
 * through familyKey, so a key and a font's own name reach the same entry; loadStandardFonts asks a
 * FontLocator for paths and hands them to loadFace, which addFont uses as well. loadFace is the
 * one place that adds or replaces faces, applies a standard family's settings and raises the
 * generation. face and chain give out plain pointers, which the library keeps valid until it is
 * destroyed.
 */
#include "engine/text/FontLibrary.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/text/FontLocator.h"

namespace engine {

namespace {

bool readFile(const std::string& path, std::vector<std::uint8_t>& out) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        return false;
    }
    const Sint64 size = SDL_RWsize(rw);
    // SDL gives a negative size when it cannot tell; that, an empty file and anything of 2^28
    // bytes (256 MiB) or more are refused before memory is set aside.
    bool ok = size > 0 && size < (Sint64{1} << 28);
    if (ok) {
        out.resize(static_cast<std::size_t>(size));
        ok = SDL_RWread(rw, out.data(), 1, out.size()) == out.size();
    }
    SDL_RWclose(rw);
    return ok;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

FontLibrary::FontLibrary() {
    if (FT_Init_FreeType(&ft_) != 0) {
        ft_ = nullptr;
        logLine("fonts: FreeType could not start; no text will be drawn");
    }
}

FontLibrary::~FontLibrary() {
    families_.clear();  // faces go before the library that made them
    retired_.clear();
    if (ft_ != nullptr) {
        FT_Done_FreeType(ft_);
    }
}

const std::vector<FontLibrary::StandardFamily>& FontLibrary::standardFamilies() {
    // The order here is also the load order, which chain uses to settle ties between families of
    // equal rank. Loading applies the settings by key, so a file given to addFont for one of these
    // families gets them too.
    static const std::vector<StandardFamily> families = {
        {"naskh", {"Amiri"}, {"Amiri-Regular.ttf"}, {"Amiri-Bold.ttf"}, true},
        // Quranic text and the letters of the lessons: a face with every letter and sign an
        // Indo-Pak mushaf prints (ک ہ ھ ے ی, the small high signs, standing vowels, verse ends
        // with their numbers inside). Its letters are small within the em, for the room stacked
        // marks need; 1.4 times larger they match Amiri's at the same size. The line box, with
        // room above for stacked marks, is the one the book's Quranic text was laid out in. The
        // sukun is drawn as the Indo-Pak jazm, the open half circle of a Qaida.
        {"quran",
         {"Scheherazade New", "Scheherazade"},
         {"Scheherazade-Regular.ttf", "ScheherazadeNew-Regular.ttf"},
         {"Scheherazade-Bold.ttf", "ScheherazadeNew-Bold.ttf"},
         true,
         1.4,
         1.815,
         0.634,
         "cv78=2"},
        {"nastaliq",
         {"Noto Nastaliq Urdu"},
         {"NotoNastaliqUrdu-Regular.ttf"},
         {"NotoNastaliqUrdu-Bold.ttf"},
         true},
        {"sans",
         {"DejaVu Sans", "Noto Sans"},
         {"DejaVuSans.ttf", "NotoSans-Regular.ttf"},
         {"DejaVuSans-Bold.ttf", "NotoSans-Bold.ttf"},
         false},
    };
    return families;
}

const std::vector<FontLibrary::CoverageFont>& FontLibrary::coverageFonts() {
    // Arabic letters and signs Amiri lacks (Extended-A, some Urdu and Sindhi letters), then
    // scripts DejaVu Sans lacks.
    static const std::vector<CoverageFont> fonts = {
        {"+naskh-arabic", {"Noto Naskh Arabic"}, "NotoNaskhArabic-Regular.ttf", true},
        {"+sans-arabic", {"Noto Sans Arabic"}, "NotoSansArabic-Regular.ttf", true},
        {"+noto-sans", {"Noto Sans"}, "NotoSans-Regular.ttf", false},
    };
    return fonts;
}

// Listed names match whatever their ASCII case: "Noto Sans" gives "sans". An unlisted name comes
// back with its case as written, so two spellings of it are two families.
std::string FontLibrary::familyKey(const std::string& name) {
    const std::string want = lower(name);
    for (const StandardFamily& f : standardFamilies()) {
        if (want == f.key) {
            return f.key;
        }
        for (const char* fontName : f.fontNames) {
            if (want == lower(fontName)) {
                return f.key;
            }
        }
    }
    return name;
}

std::vector<std::string> FontLibrary::systemFontFolders() {
    std::vector<std::string> folders = {"/usr/share/fonts/opentype/fonts-hosny-amiri",
                                        "/usr/share/fonts/truetype/scheherazade",
                                        "/usr/share/fonts/truetype/noto",
                                        "/usr/share/fonts/truetype/dejavu",
                                        "/usr/share/fonts",
                                        "/usr/local/share/fonts"};
    // An unset or empty HOME adds no folder, rather than a path starting at the root.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0) {
        folders.push_back(std::string(home) + "/.local/share/fonts");
    }
    return folders;
}

bool FontLibrary::loadFace(const std::string& key, const std::string& path, bool bold) {
    // Without FreeType no face can be made. The constructor has already logged that, so the load
    // fails here without another line.
    if (ft_ == nullptr) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!readFile(path, bytes)) {
        logLine("font " + path + ": cannot be read");
        return false;
    }
    std::unique_ptr<FontFace> face = FontFace::fromBytes(ft_, std::move(bytes), path);
    if (!face) {
        return false;
    }
    // The family is made only once its face has loaded, so a bad file leaves no empty entry
    // behind.
    auto [it, inserted] = families_.try_emplace(key);
    Family& family = it->second;
    if (inserted) {
        family.order = nextOrder_++;
        // A first guess for families outside the standard list: a font with beh and fatha but no
        // Latin A is taken as Arabic. The loop below puts the listed value in its place for a
        // standard key.
        family.arabic =
            face->hasCodepoint(0x0628) && face->hasCodepoint(0x064E) && !face->hasCodepoint(U'A');
        for (const StandardFamily& f : standardFamilies()) {
            if (key == f.key) {
                family.arabic = f.arabic;
            }
        }
        // Coverage fonts are told apart by the plus sign their keys start with; chain ranks them
        // after named families of the same script.
        family.coverageOnly = key.front() == '+';
    }
    for (const StandardFamily& f : standardFamilies()) {
        if (key == f.key) {
            // The scale goes first because setLineBox divides by it; the other way round, a 1.4
            // face would get a line box 1.4 times too tall.
            face->setScale(f.scale);
            if (f.lineAscent > 0) {
                face->setLineBox(f.lineAscent, f.lineDescent);
            }
            face->setFeatures(f.features);
        }
    }
    std::unique_ptr<FontFace>& slot = bold ? family.bold : family.regular;
    // The replaced face is kept until the library goes, so pointers already given out by face and
    // chain stay valid. Each replacement therefore holds on to the old font's memory.
    if (slot) {
        retired_.push_back(std::move(slot));
    }
    slot = std::move(face);
    ++generation_;
    return true;
}

bool FontLibrary::addFont(const std::string& family, const std::string& path, bool bold) {
    return loadFace(familyKey(family), path, bold);
}

int FontLibrary::loadStandardFonts(const std::vector<std::string>& systemFolders,
                                   const std::vector<std::string>& contentFolders) {
    // One locator serves the whole call, so its folder indexes are built at most once and shared
    // by the lookups below. They go with it, and a later call sees files added since.
    FontLocator locator(ft_, contentFolders, systemFolders);
    int loaded = 0;
    for (const StandardFamily& f : standardFamilies()) {
        for (const bool bold : {false, true}) {
            const std::vector<const char*>& files = bold ? f.boldFiles : f.regularFiles;
            if (files.empty()) {
                continue;  // no bold cut of this family exists; bold text uses the regular
            }
            const std::string path = locator.find(f.fontNames, bold, files);
            // A file that was found but would not load has been logged by loadFace, so the branch
            // below speaks only of files not found.
            if (!path.empty() && loadFace(f.key, path, bold)) {
                ++loaded;
            } else if (path.empty()) {
                logLine(std::string("fonts: ") + files.front() + " not found; " + f.key +
                        (bold ? " bold text uses the regular face"
                              : " text falls back to other fonts"));
            }
        }
    }
    // These only widen coverage, so one that is not found is passed over without a log line.
    for (const CoverageFont& f : coverageFonts()) {
        const std::string path = locator.find(f.fontNames, false, {f.file});
        if (!path.empty() && loadFace(f.key, path, false)) {
            ++loaded;
        }
    }
    return loaded;
}

int FontLibrary::loadStandardFontsFor(const std::string& contentFolder) {
    const std::string fonts = contentFolder + "/fonts";
    // The error code keeps a missing or unreadable folder from throwing; it is logged and loading
    // goes on with the system folders.
    std::error_code ec;
    if (!std::filesystem::is_directory(fonts, ec)) {
        logLine("fonts: the content has no fonts folder (" + printableForLog(fonts) +
                "); looking in the system's font folders");
    }
    return loadStandardFonts(systemFontFolders(), {fonts});
}

const FontLibrary::Family* FontLibrary::find(const std::string& family) const {
    auto it = families_.find(familyKey(family));
    // A family with just a bold face counts as unknown until its regular one is loaded, so face
    // can always fall back to the regular.
    return it != families_.end() && it->second.regular != nullptr ? &it->second : nullptr;
}

bool FontLibrary::hasFamily(const std::string& family) const {
    return find(family) != nullptr;
}

FontFace* FontLibrary::face(const std::string& family, bool bold) const {
    const Family* f = find(family);
    if (f == nullptr) {
        return nullptr;
    }
    return bold && f->bold ? f->bold.get() : f->regular.get();
}

std::vector<FontFace*> FontLibrary::chain(const std::string& family, bool bold,
                                          bool arabicText) const {
    std::vector<FontFace*> out;
    // Skips absent bold faces and faces already in the chain. That lets the loop at the end go
    // through the requested family again without moving it from the front.
    const auto push = [&](FontFace* f) {
        if (f != nullptr && std::find(out.begin(), out.end(), f) == out.end()) {
            out.push_back(f);
        }
    };
    const Family* own = find(family);
    if (own == nullptr) {
        own = find("sans");
    }
    if (own != nullptr) {
        if (bold) {
            push(own->bold.get());
        }
        push(own->regular.get());
    }
    std::vector<const Family*> ordered;
    // The map runs in key order, which says nothing of preference, so the families are gathered
    // here and sorted.
    for (const auto& [key, f] : families_) {
        ordered.push_back(&f);
    }
    // The character's own script first, named families before coverage fonts, then load order.
    std::sort(ordered.begin(), ordered.end(), [arabicText](const Family* a, const Family* b) {
        const auto rank = [arabicText](const Family* f) {
            // Script weighs 2 and coverage 1. For Arabic text "naskh" gets 0, "+naskh-arabic" 1,
            // "sans" 2 and "+noto-sans" 3; for other text "sans" gets 0, "+noto-sans" 1, "naskh" 2
            // and "+naskh-arabic" 3.
            return (f->arabic == arabicText ? 0 : 2) + (f->coverageOnly ? 1 : 0);
        };
        return rank(a) != rank(b) ? rank(a) < rank(b) : a->order < b->order;
    });
    for (const Family* f : ordered) {
        // Each family gives its bold face just before its regular one, so a bold face of a
        // better-ranked family is tried before any face of a lower one.
        if (bold) {
            push(f->bold.get());
        }
        push(f->regular.get());
    }
    return out;
}

}  // namespace engine
