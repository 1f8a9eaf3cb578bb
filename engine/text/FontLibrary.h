#pragma once
// The fonts the app can use, by family, and the fallback chains that keep any character an
// installed font has from showing as a box.
//
// Content names a family by key ("naskh", "quran", "nastaliq", "sans") or by the font's own
// name ("Amiri", "Scheherazade", "Noto Nastaliq Urdu", "DejaVu Sans", "Noto Sans"). Each family
// has a regular face and may have a bold one. A few more fonts are loaded only to widen
// coverage; they are never asked for by name.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/FontFace.h"

struct FT_LibraryRec_;

namespace engine {

class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// A family the content can ask for, and where its faces come from.
    struct StandardFamily {
        const char* key;
        std::vector<const char*> fontNames;  // family names inside the font files, best first
        std::vector<const char*> regularFiles;
        std::vector<const char*> boldFiles;
        bool arabic;         // written in Arabic script: first in line for Arabic characters
        double scale = 1.0;  // the faces' FontFace::scale()
        // The line box in ems of the text's size (FontFace::setLineBox), or 0 for the faces'
        // own. The content's text boxes are laid out for it, so a change of face moves no text.
        double lineAscent = 0;
        double lineDescent = 0;
        const char* features = "";  // the faces' FontFace::setFeatures()
    };
    static const std::vector<StandardFamily>& standardFamilies();

    /// The family key a name stands for ("Amiri" and "amiri" give "naskh"); any other name is
    /// its own key.
    static std::string familyKey(const std::string& name);

    /// Loads a font file (through SDL_RWops) as a family's regular or bold face, replacing the
    /// one it had; a standard family's face takes the family's scale. False, with a log line, if it
    /// cannot be read; the library is unchanged then.
    bool addFont(const std::string& family, const std::string& path, bool bold = false);

    /// Loads every standard family and the coverage fonts. `contentFolders` are searched first
    /// and matched by the names inside the font files; then `systemFolders` by file name,
    /// directly and then at any depth below them. Returns how many faces were loaded; each missing
    /// standard face gets one log line and its text falls back to the other families.
    int loadStandardFonts(const std::vector<std::string>& systemFolders,
                          const std::vector<std::string>& contentFolders = {});
    /// The content's fonts folder (below the content folder) and then the system folders.
    int loadStandardFontsFor(const std::string& contentFolder);

    /// The folders where the Debian font packages put the standard fonts, then the roots of
    /// the system's and the user's font folders.
    static std::vector<std::string> systemFontFolders();

    bool hasFamily(const std::string& family) const;
    /// The family's face: bold when asked and present, else regular; null for an unknown one.
    FontFace* face(const std::string& family, bool bold) const;

    /// The faces to try for a character, best first: the family's own (bold first if asked),
    /// then the other families and coverage fonts, those of the character's script family
    /// (Arabic or not) before the rest. An unknown family starts with "sans".
    std::vector<FontFace*> chain(const std::string& family, bool bold, bool arabicText) const;

    /// Bumped whenever a font is added, so cached layouts know to redo themselves.
    std::uint64_t generation() const { return generation_; }

  private:
    struct Family {
        std::unique_ptr<FontFace> regular;
        std::unique_ptr<FontFace> bold;
        int order = 0;
        bool arabic = false;
        bool coverageOnly = false;
    };
    struct CoverageFont {
        const char* key;
        std::vector<const char*> fontNames;
        const char* file;
        bool arabic;
    };
    static const std::vector<CoverageFont>& coverageFonts();
    const Family* find(const std::string& family) const;
    bool loadFace(const std::string& key, const std::string& path, bool bold);

    FT_LibraryRec_* ft_ = nullptr;
    std::map<std::string, Family> families_;
    std::vector<std::unique_ptr<FontFace>> retired_;  // replaced faces old layouts may still name
    int nextOrder_ = 0;
    std::uint64_t generation_ = 1;
};

}  // namespace engine
