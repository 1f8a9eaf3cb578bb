#pragma once
// The fonts the app can use, by family name, and the fallback chain that keeps any character an
// installed font has from showing as a box.
//
// Families the content uses: "naskh" (Amiri), "quran" (Amiri Quran), "nastaliq" (Noto Nastaliq
// Urdu) and "sans" (DejaVu Sans). Each family may have a bold face. A character the family's
// face lacks is taken from the first other family, in the order they were added, that has it.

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

    /// The file names the standard families are looked up by.
    struct StandardFont {
        const char* family;
        bool bold;
        const char* file;
    };
    static const std::vector<StandardFont>& standardFonts();

    /// Loads a font file (through SDL_RWops) as a family's regular or bold face. False, with a
    /// log line, if it cannot be read; the library is unchanged then.
    bool addFont(const std::string& family, const std::string& path, bool bold = false);

    /// Loads each standard font from the first of `folders` that holds its file. Returns how many
    /// were loaded; a missing one gets a log line.
    int loadStandardFonts(const std::vector<std::string>& folders);

    /// The system folders where the Debian font packages put the standard fonts.
    static std::vector<std::string> systemFontFolders();

    bool hasFamily(const std::string& family) const;
    /// The faces to try for a family, best first: its own (bold if asked and present), then the
    /// other families' regular faces. An unknown family falls back to "sans", then any.
    std::vector<FontFace*> chain(const std::string& family, bool bold) const;

    /// Bumped whenever a font is added, so cached layouts know to redo themselves.
    std::uint64_t generation() const { return generation_; }

  private:
    struct Family {
        std::unique_ptr<FontFace> regular;
        std::unique_ptr<FontFace> bold;
        int order = 0;
    };

    FT_LibraryRec_* ft_ = nullptr;
    std::map<std::string, Family> families_;
    int nextOrder_ = 0;
    std::uint64_t generation_ = 1;
};

}  // namespace engine
