#pragma once
// A symbol of the library as read from its file: what the runtime needs to make instances of it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/display/Timeline.h"

namespace engine {

/// Where in which file something was written, for error messages.
struct SourceLocation {
    std::string file;
    int line = 0;
};

/// One child a symbol places: another symbol, or a piece of art (shape, text, bitmap).
struct ChildDef {
    enum class Kind { Symbol, Shape, Text, Bitmap };
    Kind kind = Kind::Symbol;
    std::string instanceName;  // may be empty
    FrameSet frames;           // empty: every frame of the symbol
    bool allFrames = true;
    SourceLocation where;

    double x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1;
    bool visible = true;

    std::string symbol;  // Kind::Symbol
    ShapeCommand shape;  // Kind::Shape, in the child's own coordinates

    // Kind::Text
    std::string text;
    TextFormat format;
    TextFieldType textType = TextFieldType::Static;
    std::string restrict;
    int maxChars = 0;

    // Kind::Text box and Kind::Bitmap drawing size (0: the picture's own size)
    double width = 0, height = 0;

    // Kind::Bitmap
    std::string source;
    bool smoothing = true;
};

/// A recording bound to the clip's frames: it starts sounding at frame `fromFrame`.
struct AudioDef {
    std::string asset;
    int fromFrame = 1;
    SourceLocation where;
};

/// A frame on which a classless clip stops when it shows it (`stop FRAME`).
struct StopDef {
    int frame = 1;
    SourceLocation where;
};

struct SymbolDef {
    enum class Kind { Clip, Button };
    std::string name;
    /// The registered class that drives the symbol (`class=`); empty: the class named like the
    /// symbol, if any.
    std::string className;
    Kind kind = Kind::Clip;
    int frames = 1;
    std::map<int, std::string> labels;
    std::map<int, SourceLocation> labelLocations;
    std::vector<ChildDef> children;
    std::vector<AudioDef> audio;
    std::vector<StopDef> stops;
    /// Free-form facts for the classes that drive the symbol, e.g. a sound clip's end frames.
    std::map<std::string, std::string> data;
    SourceLocation where;

    /// Built once the whole library has been checked.
    std::shared_ptr<Timeline> timeline;

    /// The class the library makes the symbol with: `class=` or else the symbol's own name.
    const std::string& drivingClass() const { return className.empty() ? name : className; }
};

/// Children added to a symbol of another file (`extend SYMBOL [before INSTANCE]`), merged
/// into it before the library's checks.
struct SymbolExtension {
    std::string target;
    /// The existing child the new ones go before; empty: after the last.
    std::string before;
    std::vector<ChildDef> children;
    SourceLocation where;
};

}  // namespace engine
