#pragma once
// The authored clips of the app, loaded from library files, checked as a whole and able to make
// instances by class name. A broken library is refused: every fault is reported with its file,
// symbol and what is wrong, and nothing of it can be instantiated.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/BitmapData.h"
#include "engine/display/Button.h"
#include "engine/display/Clip.h"
#include "engine/library/ClassRegistry.h"
#include "engine/library/SymbolDef.h"

namespace engine {

class SymbolLibrary {
  public:
    using ImageProvider =
        std::function<std::shared_ptr<const BitmapData>(const std::string& source)>;
    using ClipDecorator = std::function<void(Clip& clip, const SymbolDef& symbol)>;

    SymbolLibrary() = default;
    SymbolLibrary(const SymbolLibrary&) = delete;
    SymbolLibrary& operator=(const SymbolLibrary&) = delete;

    /// Adds the symbols of one file's text.
    void addText(std::string_view text, const std::string& fileName);
    /// Adds every *.lib file of a folder, in name order, reporting the share of files read as
    /// load progress (engine/core/LoadProgress.h). A missing folder is an error.
    void addFolder(const std::string& folder);
    /// Checks the symbols against each other and builds their timelines. Returns false, with
    /// errors(), if anything is wrong; the library then makes nothing.
    bool finish();
    bool ready() const { return ready_; }
    const std::vector<std::string>& errors() const { return errors_; }

    const SymbolDef* find(const std::string& name) const;
    std::vector<const SymbolDef*> symbols() const;

    ClassRegistry& classes() { return classes_; }
    const ClassRegistry& classes() const { return classes_; }

    /// Loads pictures for bitmap art; without one, bitmaps stay empty at their authored size.
    void setImageProvider(ImageProvider provider) { imageProvider_ = std::move(provider); }
    /// Called for every clip made from a symbol, e.g. to bind its recording to its frames.
    void setClipDecorator(ClipDecorator decorator) { clipDecorator_ = std::move(decorator); }

    /// Makes an instance of a symbol (with the class that drives it: its class=, or the class
    /// named like it; the instance's className() is that class), or of a registered class that
    /// has no symbol. Null, with a log line, if neither exists or the library is not ready.
    DisplayObjectPtr create(const std::string& className) const;
    template <typename T>
    std::shared_ptr<T> createAs(const std::string& className) const {
        return std::dynamic_pointer_cast<T>(create(className));
    }

  private:
    void error(const SourceLocation& where, const std::string& symbol, const std::string& fault);
    void mergeExtensions();
    void checkSymbol(const SymbolDef& s);
    bool checkCycles();
    void buildTimeline(SymbolDef& s);
    DisplayObjectPtr createChild(const ChildDef& c) const;
    void fillButton(Button& button, const SymbolDef& s) const;

    std::map<std::string, SymbolDef> symbols_;
    std::vector<SymbolExtension> extensions_;
    std::vector<std::string> errors_;
    ClassRegistry classes_;
    ImageProvider imageProvider_;
    ClipDecorator clipDecorator_;
    bool ready_ = false;
};

}  // namespace engine
