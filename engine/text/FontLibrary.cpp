#include "engine/text/FontLibrary.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool readFile(const std::string& path, std::vector<std::uint8_t>& out) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        return false;
    }
    const Sint64 size = SDL_RWsize(rw);
    bool ok = size > 0 && size < (Sint64{1} << 28);
    if (ok) {
        out.resize(static_cast<std::size_t>(size));
        ok = SDL_RWread(rw, out.data(), 1, out.size()) == out.size();
    }
    SDL_RWclose(rw);
    return ok;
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
    if (ft_ != nullptr) {
        FT_Done_FreeType(ft_);
    }
}

const std::vector<FontLibrary::StandardFont>& FontLibrary::standardFonts() {
    static const std::vector<StandardFont> fonts = {
        {"naskh", false, "Amiri-Regular.ttf"},
        {"naskh", true, "Amiri-Bold.ttf"},
        {"quran", false, "AmiriQuran.ttf"},
        {"nastaliq", false, "NotoNastaliqUrdu-Regular.ttf"},
        {"nastaliq", true, "NotoNastaliqUrdu-Bold.ttf"},
        {"sans", false, "DejaVuSans.ttf"},
        {"sans", true, "DejaVuSans-Bold.ttf"},
    };
    return fonts;
}

std::vector<std::string> FontLibrary::systemFontFolders() {
    return {"/usr/share/fonts/opentype/fonts-hosny-amiri", "/usr/share/fonts/truetype/noto",
            "/usr/share/fonts/truetype/dejavu"};
}

bool FontLibrary::addFont(const std::string& family, const std::string& path, bool bold) {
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
    auto [it, inserted] = families_.try_emplace(family);
    if (inserted) {
        it->second.order = nextOrder_++;
    }
    (bold ? it->second.bold : it->second.regular) = std::move(face);
    ++generation_;
    return true;
}

int FontLibrary::loadStandardFonts(const std::vector<std::string>& folders) {
    int loaded = 0;
    for (const StandardFont& f : standardFonts()) {
        bool found = false;
        for (const std::string& folder : folders) {
            const std::string path = folder + "/" + f.file;
            SDL_RWops* probe = SDL_RWFromFile(path.c_str(), "rb");
            if (probe == nullptr) {
                continue;
            }
            SDL_RWclose(probe);
            found = addFont(f.family, path, f.bold);
            break;
        }
        if (found) {
            ++loaded;
        } else {
            logLine(std::string("fonts: ") + f.file + " not found; " + f.family +
                    " text falls back to other fonts");
        }
    }
    return loaded;
}

bool FontLibrary::hasFamily(const std::string& family) const {
    auto it = families_.find(family);
    return it != families_.end() && it->second.regular != nullptr;
}

std::vector<FontFace*> FontLibrary::chain(const std::string& family, bool bold) const {
    std::vector<const Family*> ordered;
    for (const auto& [name, f] : families_) {
        ordered.push_back(&f);
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const Family* a, const Family* b) { return a->order < b->order; });
    std::vector<FontFace*> out;
    auto push = [&](FontFace* f) {
        if (f != nullptr && std::find(out.begin(), out.end(), f) == out.end()) {
            out.push_back(f);
        }
    };
    auto own = families_.find(family);
    if (own == families_.end() || own->second.regular == nullptr) {
        own = families_.find("sans");
    }
    if (own != families_.end()) {
        if (bold) {
            push(own->second.bold.get());
        }
        push(own->second.regular.get());
    }
    for (const Family* f : ordered) {
        push(f->regular.get());
    }
    return out;
}

}  // namespace engine
