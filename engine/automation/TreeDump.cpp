/*
 * Walks a display object and its descendants depth first and writes them as nested JSON objects.
 * dumpTree starts with an empty string, and dump appends to that same string at each level, so a
 * child's text lands inside its parent's "children" array. Names and texts go through jsonString,
 * which escapes line breaks and so keeps the dump on one line.
 */
#include "engine/automation/TreeDump.h"

#include <cmath>
#include <cstdio>

#include "engine/core/JsonString.h"
#include "engine/display/Clip.h"
#include "engine/display/TextField.h"

namespace engine {

std::string jsonString(const std::string& s) {
    std::string out;
    appendJsonString(out, s);
    return out;
}

namespace {
void dump(const DisplayObject& o, std::string& out) {
    const Rect b = o.bounds();
    out += "{\"name\":" + jsonString(o.name()) + ",\"kind\":" + jsonString(o.kind()) +
           ",\"class\":" + jsonString(o.className());
    // The three casts are separate tests, not a chain, so an object that is of several of these
    // types gets the fields of each.
    if (const auto* clip = dynamic_cast<const Clip*>(&o)) {
        out += ",\"frame\":" + std::to_string(clip->currentFrame()) +
               ",\"label\":" + jsonString(clip->currentLabel());
    }
    out += std::string(",\"visible\":") + (o.visible() ? "true" : "false") +
           ",\"alpha\":" + formatNumber(o.alpha()) + ",\"x\":" + formatNumber(o.x()) +
           ",\"y\":" + formatNumber(o.y()) + ",\"width\":" + formatNumber(b.width) +
           ",\"height\":" + formatNumber(b.height);
    if (const auto* text = dynamic_cast<const TextField*>(&o)) {
        out += ",\"text\":" + jsonString(text->text());
    }
    if (const auto* container = dynamic_cast<const Container*>(&o)) {
        out += ",\"children\":[";
        bool first = true;
        for (const auto& child : container->children()) {
            // The comma goes before each child but the first, so an empty container gives [].
            if (!first) {
                out += ",";
            }
            first = false;
            dump(*child, out);
        }
        out += "]";
    }
    out += "}";
}
}  // namespace

std::string dumpTree(const DisplayObject& object) {
    std::string out;
    dump(object, out);
    return out;
}

}  // namespace engine
