/*
 * Builds the Tab order in three passes: a depth-first walk gathers the elements that can be
 * pressed, a sort by top edge groups them into rows and orders each row sideways, and the leading
 * names are then pulled to the front. The router passed in decides whether a press really reaches
 * an element. The result holds raw pointers that own nothing, so it must not be used after the
 * display objects are gone.
 */
#include "engine/input/FocusOrder.h"

#include <algorithm>

#include "engine/input/InputEvents.h"

namespace engine {

namespace {

bool answersPress(const DisplayObject& o) {
    return o.hasEventListener(PointerEvent::TAP) || o.hasEventListener(PointerEvent::CLICK) ||
           o.hasEventListener(PointerEvent::UP);
}

bool isSkipped(const DisplayObject& o, const FocusOrderRules& rules) {
    return std::find(rules.skipped.begin(), rules.skipped.end(), o.name()) != rules.skipped.end();
}

struct Stop {
    DisplayObject* object;
    Point centre;
    Rect area;
};

void collect(const Container& container, const InputRouter& input, const FocusOrderRules& rules,
             bool scrolled, std::vector<Stop>& out) {
    for (const DisplayObjectPtr& child : container.children()) {
        if (!child->visible() || isSkipped(*child, rules)) {
            continue;
        }
        // Once the walk enters the scrolling content, the flag stays true for everything below it.
        const bool inSheet = scrolled || child.get() == rules.scrolling;
        if (answersPress(*child)) {
            const Rect area = child->stageHitBounds();
            Point p{area.x + area.width / 2, area.y + area.height / 2};
            // Scrolled items need only be shown and have an area, and keep the centre of their
            // full bounds. For others pressPoint overwrites p with the centre of the part on
            // stage: bounds from x -20 to 80 give 40, not 30.
            if ((inSheet && child->visibleOnStage() && !area.empty()) ||
                input.pressPoint(*child, p)) {
                out.push_back({child.get(), p, area});
            }
            continue;
        }
        if (const Container* inner = child->asContainer()) {
            collect(*inner, input, rules, inSheet, out);
        }
    }
}

}  // namespace

std::vector<DisplayObject*> focusStops(const Container& scope, const InputRouter& input,
                                       const FocusOrderRules& rules) {
    std::vector<Stop> stops;
    collect(scope, input, rules, &scope == rules.scrolling, stops);
    // Rows: a stop joins the row of the stop above it when each one's middle lies within the
    // other's height. Items of one grid row differ in height but share their middle band, and
    // a tall element (a background) makes a row of its own instead of swallowing the page.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.area.y < b.area.y; });
    std::vector<std::vector<Stop>> rows;
    for (const Stop& s : stops) {
        if (!rows.empty()) {
            // Comparing with the row's first stop, not its last, keeps a staircase of overlapping
            // items from chaining into one row. A head at y 100 to 140 (middle 120) takes in a
            // stop at 110 to 150 (middle 130).
            const Stop& head = rows.back().front();
            const auto within = [](double y, const Rect& r) { return y >= r.y && y < r.bottom(); };
            if (within(s.centre.y, head.area) && within(head.centre.y, s.area)) {
                rows.back().push_back(s);
                continue;
            }
        }
        rows.push_back({s});
    }
    std::vector<DisplayObject*> ordered;
    const bool rightToLeft = rules.direction == ReadingDirection::RightToLeft;
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(), [rightToLeft](const Stop& a, const Stop& b) {
            return rightToLeft ? a.centre.x > b.centre.x : a.centre.x < b.centre.x;
        });
        for (const Stop& s : row) {
            ordered.push_back(s.object);
        }
    }
    auto front = ordered.begin();
    for (const std::string& name : rules.leading) {
        auto found = std::find_if(front, ordered.end(),
                                  [&name](const DisplayObject* o) { return o->name() == name; });
        if (found != ordered.end()) {
            // Rotating moves one stop forward and keeps the rest in order: A, B, C with leading C
            // becomes C, A, B. The search starts at front, so stops already placed stay put, and a
            // name not found is passed over.
            std::rotate(front, found, found + 1);
            ++front;
        }
    }
    return ordered;
}

DisplayObject* nextFocusStop(const std::vector<DisplayObject*>& stops, const DisplayObject* current,
                             bool backwards) {
    if (stops.empty()) {
        return nullptr;
    }
    const auto at = std::find(stops.begin(), stops.end(), current);
    if (at == stops.end()) {
        return backwards ? stops.back() : stops.front();
    }
    const auto n = static_cast<std::ptrdiff_t>(stops.size());
    const std::ptrdiff_t i = at - stops.begin();
    // Stepping back adds n - 1 instead of subtracting 1, which keeps the remainder from going
    // negative: with 4 stops, index 0 goes to 3.
    return stops[static_cast<std::size_t>((i + (backwards ? n - 1 : 1)) % n)];
}

}  // namespace engine
