/*
 * Turns library text into symbol definitions and then into display objects. Text is gathered first
 * through addText() or addFolder(), which may run many times. finish() then merges the extensions,
 * checks the whole set and builds one timeline per symbol. Only after it succeeds does create()
 * make anything, and adding more text closes that gate until finish() succeeds again. Faults
 * collect in errors_ instead of stopping the work, so one run can report many. Making is
 * recursive: a timeline's placements and a button's states call createChild(), which calls
 * create() for nested symbols.
 */
#include "engine/library/SymbolLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/LoadProgress.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Button.h"
#include "engine/library/LibraryParser.h"

namespace engine {

// File and symbol names come from library text, so the finished message goes through
// printableForLog() before it is stored.
void SymbolLibrary::error(const SourceLocation& where, const std::string& symbol,
                          const std::string& fault) {
    errors_.push_back(printableForLog(where.file + ":" + std::to_string(where.line) + ": symbol " +
                                      symbol + ": " + fault));
}

void SymbolLibrary::addText(std::string_view text, const std::string& fileName) {
    ready_ = false;
    LibraryFileDefs defs = parseLibraryFile(text, fileName, errors_);
    // Extensions are only queued here, because the symbol they extend may be in a file that has
    // not been added yet.
    for (SymbolExtension& e : defs.extensions) {
        extensions_.push_back(std::move(e));
    }
    for (SymbolDef& s : defs.symbols) {
        auto it = symbols_.find(s.name);
        if (it != symbols_.end()) {
            // The first definition stays and the later one is dropped. The recorded error still
            // makes finish() fail, so the choice only affects which definition the remaining
            // checks look at.
            error(s.where, s.name,
                  "defined twice (first at " + it->second.where.file + ":" +
                      std::to_string(it->second.where.line) + ")");
            continue;
        }
        // The name is copied before the definition is moved, so both the map key and the stored
        // symbol keep it.
        std::string name = s.name;
        symbols_.emplace(std::move(name), std::move(s));
    }
}

void SymbolLibrary::addFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    // Both the opening and each step report through ec instead of throwing, and the test after the
    // loop catches either failure. Subfolders are not entered, and the extension must match
    // exactly, so "A.LIB" is passed over.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".lib") {
            files.push_back(it->path());
        }
    }
    if (ec) {
        errors_.push_back(folder + ": cannot read the library folder: " + ec.message());
        return;
    }
    if (files.empty()) {
        errors_.push_back(folder + ": the library folder holds no .lib file");
    }
    // Directory order is unspecified. Sorting fixes which of two duplicate symbols counts as the
    // first and the order in which extensions are merged.
    std::sort(files.begin(), files.end());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path& file = files[i];
        // Progress counts the files already handled: with four files it reports 0, 0.25, 0.5 and
        // 0.75, and the call after the loop reports 1.
        reportLoadProgress(double(i) / double(files.size()));
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            errors_.push_back(file.string() + ": cannot be read");
            // An unreadable file does not end the loop, so faults in the remaining files are still
            // found.
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        addText(text.str(), file.filename().string());
    }
    reportLoadProgress(1);
}

// Runs after the extensions are merged, so it also covers children that came from other files. Two
// children may share an instance name as long as their frames do not meet: "a" on 1-2 and "a" on
// 3-5 pass, while 1-3 and 3-5 clash on frame 3.
void SymbolLibrary::checkSymbol(const SymbolDef& s) {
    for (std::size_t i = 0; i < s.children.size(); ++i) {
        const ChildDef& c = s.children[i];
        if (c.kind == ChildDef::Kind::Symbol && symbols_.count(c.symbol) == 0) {
            const std::string who =
                c.instanceName.empty() ? "a child" : "child '" + c.instanceName + "'";
            error(c.where, s.name, who + " uses the unknown symbol '" + c.symbol + "'");
        }
        if (c.instanceName.empty()) {
            continue;
        }
        const FrameSet mine = c.allFrames ? FrameSet::range(1, s.frames) : c.frames;
        // Comparing only with earlier children reports each clashing pair once, at the later
        // child.
        for (std::size_t j = 0; j < i; ++j) {
            const ChildDef& o = s.children[j];
            if (o.instanceName != c.instanceName) {
                continue;
            }
            const FrameSet theirs = o.allFrames ? FrameSet::range(1, s.frames) : o.frames;
            if (mine.overlaps(theirs)) {
                // A bare line number is enough within one file. A child merged from an extension
                // can come from elsewhere, and then the file is named too.
                const std::string other = o.where.file == c.where.file
                                              ? "line " + std::to_string(o.where.line)
                                              : o.where.file + ":" + std::to_string(o.where.line);
                error(c.where, s.name,
                      "two children named '" + c.instanceName + "' on one frame (the other at " +
                          other + ")");
            }
        }
    }
}

// Depth-first walk over the symbols' children. Visiting marks the symbols on the current path, so
// meeting one again closes a loop: if A holds B and B holds A, the walk goes A, B and reports B's
// child A. A Done symbol is skipped, so one shared by several parents is walked once and is not
// taken for a cycle. Each cycle is also recorded through error(), which is what makes finish()
// fail.
bool SymbolLibrary::checkCycles() {
    // A symbol that contains itself, directly or not, could never finish being made.
    enum class Mark { None, Visiting, Done };
    std::map<std::string, Mark> marks;
    bool ok = true;
    std::function<void(const SymbolDef&)> visit = [&](const SymbolDef& s) {
        marks[s.name] = Mark::Visiting;
        for (const ChildDef& c : s.children) {
            if (c.kind != ChildDef::Kind::Symbol) {
                continue;
            }
            auto it = symbols_.find(c.symbol);
            // checkSymbol() reports unknown symbols, so they are just skipped here.
            if (it == symbols_.end()) {
                continue;
            }
            Mark m = marks[c.symbol];
            if (m == Mark::Visiting) {
                error(c.where, s.name, "contains '" + c.symbol + "', which contains it in turn");
                ok = false;
            } else if (m == Mark::None) {
                visit(it->second);
            }
        }
        marks[s.name] = Mark::Done;
    };
    for (const auto& [name, s] : symbols_) {
        if (marks[name] == Mark::None) {
            visit(s);
        }
    }
    return ok;
}

// Moves the queued children into their target symbols, in the order the extensions were added. Two
// extensions before the same child "b", adding X and then Y, give X, Y, b. An extension can also
// name a child that an earlier one added.
void SymbolLibrary::mergeExtensions() {
    for (SymbolExtension& e : extensions_) {
        auto it = symbols_.find(e.target);
        if (it == symbols_.end()) {
            error(e.where, e.target, "extends an unknown symbol");
            continue;
        }
        SymbolDef& target = it->second;
        auto at = target.children.end();
        if (!e.before.empty()) {
            at = std::find_if(target.children.begin(), target.children.end(),
                              [&](const ChildDef& c) { return c.instanceName == e.before; });
            if (at == target.children.end()) {
                error(e.where, e.target,
                      "extend before '" + e.before + "': the symbol has no child of that name");
                continue;
            }
        }
        // The accepted children are collected first and inserted in one go, since inserting into
        // the vector one by one would invalidate the position held in `at`.
        std::vector<ChildDef> added;
        for (ChildDef& c : e.children) {
            bool inRange = true;
            // A child on all frames has no spans to check, as it follows the target's own frame
            // count. Otherwise each span must lie within the target: frames 2-3 on a two-frame
            // symbol are refused. Such a child is reported once and left out, while its siblings
            // are still added.
            for (const auto& span :
                 c.allFrames ? std::vector<FrameSet::Span>{} : c.frames.spans()) {
                if (span.first < 1 || span.last > target.frames) {
                    const std::string what =
                        c.instanceName.empty() ? "a child" : "'" + c.instanceName + "'";
                    error(c.where, e.target,
                          what + " is placed on frames " + std::to_string(span.first) + "-" +
                              std::to_string(span.last) + ", out of range 1-" +
                              std::to_string(target.frames));
                    inRange = false;
                    break;
                }
            }
            if (inRange) {
                added.push_back(std::move(c));
            }
        }
        target.children.insert(at, std::make_move_iterator(added.begin()),
                               std::make_move_iterator(added.end()));
    }
    // The children have been moved out, and emptying the queue keeps a later finish() from merging
    // the same extensions again.
    extensions_.clear();
}

// Merging comes first so that the checks see the added children. Timelines come last, and only
// when errors_ is empty, which includes faults recorded while the text was being added.
bool SymbolLibrary::finish() {
    mergeExtensions();
    for (const auto& [name, s] : symbols_) {
        checkSymbol(s);
    }
    checkCycles();
    if (!errors_.empty()) {
        ready_ = false;
        return false;
    }
    for (auto& [name, s] : symbols_) {
        buildTimeline(s);
    }
    ready_ = true;
    return true;
}

// Builds the timeline shared by all instances of the symbol. Buttons get no placements, because
// fillButton() makes their children directly.
void SymbolLibrary::buildTimeline(SymbolDef& s) {
    auto timeline = std::make_shared<Timeline>();
    timeline->totalFrames = s.frames;
    timeline->labels = s.labels;
    timeline->data = s.data;
    if (s.kind == SymbolDef::Kind::Clip) {
        for (const ChildDef& c : s.children) {
            Placement p;
            p.name = c.instanceName;
            p.frames = c.allFrames ? FrameSet::range(1, s.frames) : c.frames;
            // The library outlives every instance it makes (the runtime owns both and tears the
            // tree down first), so the placement may point back at it.
            const ChildDef* def = &c;
            p.create = [this, def] { return createChild(*def); };
            timeline->placements.push_back(std::move(p));
        }
    }
    s.timeline = std::move(timeline);
}

// The pointer refers to the library's own entry, so it is good only while that entry stays in
// symbols_.
const SymbolDef* SymbolLibrary::find(const std::string& name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : &it->second;
}

std::vector<const SymbolDef*> SymbolLibrary::symbols() const {
    std::vector<const SymbolDef*> out;
    for (const auto& [name, s] : symbols_) {
        out.push_back(&s);
    }
    return out;
}

// Makes a fresh object for one placement. The result is null when a nested symbol cannot be made,
// and callers have to allow for that.
DisplayObjectPtr SymbolLibrary::createChild(const ChildDef& c) const {
    DisplayObjectPtr obj;
    switch (c.kind) {
        case ChildDef::Kind::Symbol:
            obj = create(c.symbol);
            break;
        case ChildDef::Kind::Shape: {
            auto shape = std::make_shared<Shape>();
            shape->add(c.shape);
            obj = shape;
            break;
        }
        case ChildDef::Kind::Text: {
            auto field = std::make_shared<TextField>();
            field->setFormat(c.format);
            field->setType(c.textType);
            field->setRestrict(c.restrict);
            field->setMaxChars(c.maxChars);
            // A text box with no size given is 100 wide and one and a half times the font size
            // high, so size 12 gives a height of 18.
            field->setBoxSize(c.width > 0 ? c.width : 100,
                              c.height > 0 ? c.height : c.format.size * 1.5);
            field->setText(c.text);
            obj = field;
            break;
        }
        case ChildDef::Kind::Bitmap: {
            auto bitmap = std::make_shared<Bitmap>();
            bitmap->setSource(c.source);
            bitmap->setSmoothing(c.smoothing);
            bitmap->setDrawSize(c.width, c.height);
            if (imageProvider_) {
                bitmap->setData(imageProvider_(c.source));
            }
            obj = bitmap;
            break;
        }
    }
    if (!obj) {
        return nullptr;
    }
    // Applied once the object exists, so a class's constructor cannot yet see the name, position
    // or other values of its placement.
    obj->setName(c.instanceName);
    obj->setX(c.x);
    obj->setY(c.y);
    obj->setScaleX(c.scaleX);
    obj->setScaleY(c.scaleY);
    obj->setAlpha(c.alpha);
    obj->setVisible(c.visible);
    return obj;
}

// Frames of a button symbol stand for states: frame 1 fills the up state and later frames the down
// state. A child on frames 1-2 is made twice, giving each state its own object.
void SymbolLibrary::fillButton(Button& button, const SymbolDef& s) const {
    for (const ChildDef& c : s.children) {
        const FrameSet frames = c.allFrames ? FrameSet::range(1, s.frames) : c.frames;
        for (int state = 1; state <= s.frames; ++state) {
            if (frames.contains(state)) {
                if (auto art = createChild(c)) {
                    (state == 1 ? button.upState() : button.downState()).addChild(art);
                }
            }
        }
    }
}

// A name may match a symbol, a registered class or both. A symbol without a class becomes a plain
// Clip or Button, a class without a symbol comes straight from its factory with no timeline or
// decoration, and a name matching neither is logged and gives null.
DisplayObjectPtr SymbolLibrary::create(const std::string& className) const {
    if (!ready_) {
        logLine("library: cannot make '" + className + "': the library is not loaded");
        return nullptr;
    }
    const SymbolDef* s = find(className);
    // A symbol's class= lets one registered class drive several symbols; the instance then
    // reports that class as its own, since it is the code that drives it.
    const std::string& driver = s != nullptr ? s->drivingClass() : className;
    const ClassRegistry::Factory* factory = classes_.find(driver);
    if (s != nullptr && factory == nullptr && !s->className.empty()) {
        logLine("library: symbol '" + printableForLog(s->name) + "' names class '" +
                printableForLog(s->className) +
                "', which is not registered; it is made as a plain clip");
    }
    if (s == nullptr && factory == nullptr) {
        logLine("library: no symbol or class named '" + className + "'");
        return nullptr;
    }
    if (s == nullptr) {
        return (*factory)();
    }
    if (s->kind == SymbolDef::Kind::Button) {
        std::shared_ptr<Button> button;
        if (factory != nullptr) {
            button = std::dynamic_pointer_cast<Button>((*factory)());
        }
        // Covers both no registered class and a factory whose object is not a Button. A clip
        // symbol is stricter and gives null when its class makes something else.
        if (!button) {
            button = std::make_shared<Button>();
        }
        button->setClassName(driver);
        fillButton(*button, *s);
        return button;
    }
    // The factory takes no arguments, so the timeline is left in Clip's static state just before
    // the call. Nothing else that makes a clip may come between these two steps.
    Clip::prepareNextTimeline(s->timeline);
    DisplayObjectPtr obj = factory != nullptr ? (*factory)() : std::make_shared<Clip>();
    auto clip = std::dynamic_pointer_cast<Clip>(obj);
    // A timeline still waiting here was not taken up by the object just made. It is cleared before
    // returning, or the next clip made could receive it.
    if (Clip::timelinePrepared() || !clip) {
        Clip::prepareNextTimeline(nullptr);
        logLine("library: the class registered for '" + className + "' is not a clip");
        return nullptr;
    }
    clip->setClassName(driver);
    if (factory == nullptr) {
        // Authored stops belong to clips no class drives; a class owns its frame scripts.
        for (const StopDef& stop : s->stops) {
            Clip* raw = clip.get();  // the clip owns the script, so it outlives every call
            clip->addFrameScript(stop.frame, [raw] { raw->stop(); });
        }
    }
    // Runs last, when the clip has its class name and stop scripts, but before createChild()
    // applies the placement's values. Buttons return earlier and do not pass through it.
    if (clipDecorator_) {
        clipDecorator_(*clip, *s);
    }
    return clip;
}

}  // namespace engine
