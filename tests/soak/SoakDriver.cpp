/*
 * Drives the whole app on virtual time with random but repeatable input and checks that its state
 * still makes sense. draw looks at what is on the stage and returns a short list of events without
 * applying them; apply carries out one event on the host; broken then names the first rule that no
 * longer holds. Events carry plain numbers and object paths instead of pointers, so a recorded
 * list can be applied to another run. start comes first, and until there is a root apply ignores
 * everything but a restart.
 */
#include "SoakDriver.h"

#include <algorithm>

#include "app/Lumivara.h"
#include "app/timeline/book/BookmarkRecord.h"
#include "app/ui/CreditsScreen.h"
#include "engine/display/Button.h"
#include "engine/display/TextField.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/StoreJson.h"

namespace soak {

namespace {

using Kind = Event::Kind;
using lumivara::Lumivara;

constexpr double kStageWidth = 750;
constexpr double kStageHeight = 1334;

// The pointer is good only until the app next runs, so targets are collected anew in each draw and
// never kept.
struct Target {
    engine::DisplayObject* object;
    engine::Point centre;
};

// True for any overlap with the stage, however small. Touching an edge is not enough: a box at x =
// -50 with width 50 ends at 0 and is out.
bool onStage(const engine::Rect& b) {
    return !b.empty() && b.x + b.width > 0 && b.y + b.height > 0 && b.x < kStageWidth &&
           b.y < kStageHeight;
}

// Everything shown that a finger could hit: buttons above all, then clips that listen.
void collect(engine::DisplayObject& o, std::vector<Target>& buttons, std::vector<Target>& others,
             std::vector<engine::TextField*>& fields) {
    // A hidden object hides its children too, so the whole branch is skipped.
    if (!o.visible()) {
        return;
    }
    const engine::Rect b = o.stageBounds();
    if (onStage(b)) {
        // Clamped so that an object partly off the stage still gets a point on it: a box from x =
        // 700 to 900 has its centre at 800, which becomes 749.
        const engine::Point centre{std::clamp(b.x + b.width / 2, 0.0, kStageWidth - 1),
                                   std::clamp(b.y + b.height / 2, 0.0, kStageHeight - 1)};
        // Tested first, so a button that also has listeners is listed once, among the buttons.
        if (dynamic_cast<engine::Button*>(&o) != nullptr) {
            buttons.push_back({&o, centre});
        } else if (o.hasEventListener(engine::PointerEvent::TAP) ||
                   o.hasEventListener(engine::PointerEvent::CLICK) ||
                   o.hasEventListener(engine::PointerEvent::DOWN)) {
            others.push_back({&o, centre});
        }
        // Separate from the chain above: an input field with a listener goes into both lists.
        if (auto* field = dynamic_cast<engine::TextField*>(&o);
            field != nullptr && field->type() == engine::TextFieldType::Input) {
            fields.push_back(field);
        }
    }
    // Outside the stage test on purpose of reach: a container with empty or distant bounds is
    // still searched for children.
    if (auto* c = dynamic_cast<engine::Container*>(&o)) {
        for (int i = 0; i < c->numChildren(); ++i) {
            collect(*c->childAt(i), buttons, others, fields);
        }
    }
}

// Names joined by dots from just below root down to the object, such as mcCon.mcBookMe.mcBookMark,
// which is the form findPath takes. The root itself gives an empty path.
std::string pathOf(const engine::DisplayObject* o, const engine::DisplayObject* root) {
    std::string path;
    for (; o != nullptr && o != root; o = o->parent()) {
        path = o->name() + (path.empty() ? "" : "." + path);
    }
    return path;
}

Event ev(Kind kind, std::initializer_list<double> numbers = {}, const std::string& path = {}) {
    return Event(kind, numbers, path);
}

}  // namespace

Driver::Driver(const std::string& contentDir, const std::string& storeDir, std::uint64_t appSeed) {
    lumivara::AppHost::Settings settings;
    settings.contentDir = contentDir;
    settings.storeDir = storeDir;
    settings.seed = appSeed;
    // Time then moves by the advance calls in apply, so a run does not depend on the speed of the
    // machine.
    settings.virtualTime = true;
    host_ = std::make_unique<lumivara::AppHost>(settings);
}

Driver::~Driver() = default;

bool Driver::start(std::string& error) {
    return host_->start(error);
}

void Driver::apply(const Event& e) {
    // A restart is let through because it may be what brings a root back.
    if (host_->root() == nullptr && e.kind != Kind::Restart) {
        return;
    }
    const Event& n = e;
    // The numbers depend on the kind: milliseconds for Wait, x and y for Tap, Down, Move and Up,
    // start point, end point and milliseconds for Swipe, and a key code for Key.
    switch (e.kind) {
        case Kind::Wait:
            host_->runtime().advance(n[0]);
            break;
        case Kind::Tap:
            host_->runtime().input().pointerDown({n[0], n[1]}, true);
            host_->runtime().input().pointerUp({n[0], n[1]}, true);
            break;
        case Kind::Down:
            host_->runtime().input().pointerDown({n[0], n[1]}, false);
            break;
        case Kind::Move:
            host_->runtime().input().pointerMove({n[0], n[1]}, false);
            break;
        case Kind::Up:
            host_->runtime().input().pointerUp({n[0], n[1]}, false);
            break;
        case Kind::Swipe: {
            // As the script's swipe: one move a frame over the duration.
            engine::Runtime& rt = host_->runtime();
            // A frame is 1000 / 30, about 33.3 ms, so 400 ms gives 12 steps. Less than one frame
            // would give 0, and the divisions by steps below need at least 1.
            const int steps = std::max(1, static_cast<int>(n[4] / (1000.0 / 30)));
            rt.input().pointerDown({n[0], n[1]}, true);
            for (int i = 1; i <= steps; ++i) {
                rt.advance(n[4] / steps);
                // Runs from 1 / steps to exactly 1, so the last move lands on the end point where
                // the pointer is released.
                const double t = static_cast<double>(i) / steps;
                rt.input().pointerMove({n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t}, true);
            }
            rt.input().pointerUp({n[2], n[3]}, true);
            break;
        }
        case Kind::Key: {
            auto* root = dynamic_cast<engine::Container*>(host_->root());
            // Looked up when the event is applied, since the field may have gone after it was
            // drawn. A path that finds no input target simply sends no key.
            auto* field =
                root != nullptr
                    ? dynamic_cast<engine::TextField*>(root->findPath(std::string(e.path)))
                    : nullptr;
            if (field != nullptr) {
                host_->runtime().input().keyDown(static_cast<std::uint32_t>(n[0]), field);
            }
            break;
        }
        case Kind::Restart:
            host_->restart();
            break;
        case Kind::StopAll:
            Lumivara::stopAllSound();
            break;
    }
}

// One roll from 0 to 100 picks the kind of action, and the tests below split that range in rising
// order. A band whose condition fails passes its share to the next one that matches. The same
// generator state and the same app state give the same events, so adding or moving a random call
// changes every draw after it.
std::vector<Event> Driver::draw(std::mt19937_64& rng) {
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    // The size must not be 0, as size - 1 would wrap round to a huge number; callers check for
    // empty lists first.
    auto pick = [&](std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size - 1)(rng);
    };
    std::vector<Target> buttons;
    std::vector<Target> others;
    std::vector<engine::TextField*> fields;
    if (host_->root() != nullptr) {
        collect(*host_->root(), buttons, others, fields);
    }
    const double roll = uniform(0, 100);
    if (roll < 30) {
        // Waits: mostly a few frames, now and then long enough for a recording or a fade to end.
        const double ms = chance(0.9) ? uniform(0, 150) : uniform(150, 2500);
        return {ev(Kind::Wait, {ms})};
    }
    // With nothing to hit, rolls from 30 to 60 fall through to the random points below.
    if (roll < 60 && !(buttons.empty() && others.empty())) {
        // Buttons are taken 70 percent of the time when both lists have entries; otherwise the
        // list that is not empty is used.
        const bool button = !buttons.empty() && (others.empty() || chance(0.7));
        const Target& t = button ? buttons[pick(buttons.size())] : others[pick(others.size())];
        const double x = t.centre.x;
        const double y = t.centre.y;
        if (chance(0.5)) {
            return {ev(Kind::Tap, {x, y})};
        }
        return {ev(Kind::Down, {x, y}), ev(Kind::Up, {x, y})};  // a pointer click
    }
    if (roll < 66) {
        const double x = uniform(0, kStageWidth);
        const double y = uniform(0, kStageHeight);
        return chance(0.5) ? std::vector<Event>{ev(Kind::Tap, {x, y})}
                           : std::vector<Event>{ev(Kind::Down, {x, y}), ev(Kind::Up, {x, y})};
    }
    if (roll < 72) {
        // A drag with the pointer: a list, the strip, a long page.
        std::vector<Event> drag{
            ev(Kind::Down, {uniform(0, kStageWidth), uniform(0, kStageHeight)})};
        // The cast cuts off the fraction, so there are 1 to 7 moves.
        const int moves = static_cast<int>(uniform(1, 8));
        for (int i = 0; i < moves; ++i) {
            drag.push_back(ev(Kind::Move, {uniform(0, kStageWidth), uniform(0, kStageHeight)}));
            drag.push_back(ev(Kind::Wait, {uniform(0, 50)}));
        }
        // The release is at a new random point, not where the last move ended.
        drag.push_back(ev(Kind::Up, {uniform(0, kStageWidth), uniform(0, kStageHeight)}));
        return drag;
    }
    if (roll < 80) {
        // Swipes: mostly across, as page turns are made.
        const double y = uniform(100, kStageHeight - 100);
        const bool left = chance(0.5);
        if (chance(0.8)) {
            // 550 units across with at most 40 of drift up or down. As y starts at least 100 from
            // either edge, the whole swipe stays on the stage.
            return {ev(Kind::Swipe, {left ? 650.0 : 100.0, y, left ? 100.0 : 650.0,
                                     y + uniform(-40, 40), uniform(60, 400)})};
        }
        return {
            ev(Kind::Swipe, {uniform(0, kStageWidth), uniform(0, kStageHeight),
                             uniform(0, kStageWidth), uniform(0, kStageHeight), uniform(0, 600)})};
    }
    // When no input field shows, these rolls go to the bookmark band, which then covers 80 to 93.
    if (roll < 85 && !fields.empty()) {
        // Ten of the 13 codes are digits; the rest try what a field does with other keys.
        static const double codes[] = {'0', '1', '2', '3', '4', '5', '6',
                                       '7', '8', '9', 8,   13,  'a'};
        engine::TextField* field = fields[pick(fields.size())];
        return {ev(Kind::Key, {codes[pick(std::size(codes))]}, pathOf(field, host_->root()))};
    }
    if (roll < 93) {
        // The bookmark widget's own controls, whenever they show.
        auto* root = dynamic_cast<engine::Container*>(host_->root());
        std::vector<Target> marks;
        for (const Target& t : buttons) {
            const std::string p = pathOf(t.object, root);
            if (p.find("mcBookMe") != std::string::npos) {
                marks.push_back(t);
            }
        }
        if (root != nullptr) {
            // Looked up by path because collect lists it as a button only if it is one. If it is,
            // it may be in marks twice, which just makes it likelier to be picked.
            if (auto* marker = root->findPath("mcCon.mcBookMe.mcBookMark");
                marker != nullptr && marker->visibleOnStage()) {
                const engine::Rect b = marker->stageBounds();
                marks.push_back({marker, {b.x + b.width / 2, b.y + b.height / 2}});
            }
        }
        if (!marks.empty()) {
            const Target& t = marks[pick(marks.size())];
            return {ev(Kind::Down, {t.centre.x, t.centre.y}),
                    ev(Kind::Up, {t.centre.x, t.centre.y})};
        }
        return {ev(Kind::Wait, {uniform(0, 100)})};
    }
    if (roll < 98) {
        return {ev(Kind::StopAll)};
    }
    // A quarter of a percent, about one draw in 400.
    if (roll < 98.25) {
        return {ev(Kind::Restart)};
    }
    return {ev(Kind::Wait, {uniform(0, 30)})};
}

// Returns the text of the first rule that fails, or nothing when all hold. The argument must be
// the event applied just before, since the pause rule depends on it.
std::optional<std::string> Driver::broken(const Event& last) {
    Lumivara* root = Lumivara::getInstance();
    if (host_->root() == nullptr || root == nullptr) {
        return std::nullopt;
    }
    int credits = 0;
    for (int i = 0; i < root->numChildren(); ++i) {
        credits += dynamic_cast<lumivara::CreditsScreen*>(root->childAt(i)) != nullptr ? 1 : 0;
    }
    if (credits > 1) {
        return "credits: " + std::to_string(credits) + " credits screens are open";
    }
    const std::string& frame = Lumivara::FRAME_STR;
    // The length is tested first, so frame[0] is read only when it exists. A lone "_" fails as
    // well, because the key is missing.
    if (frame.size() < 2 || frame[0] != '_') {
        return "FRAME_STR: '" + frame + "' is not _ and a key";
    }
    if (auto* book = dynamic_cast<engine::Clip*>(root->childByName("mcCon"))) {
        const int page = book->currentFrame();
        if (page < 1 || page > 64) {
            return "page: the book shows page " + std::to_string(page);
        }
    }
    // Holds only straight after the sound is stopped and on the main frame; a later event may
    // rightly show the button again.
    if (last.kind == Kind::StopAll && root->currentFrameLabel() == "main") {
        if (auto* pause = root->childByName("btnPause"); pause != nullptr && pause->visible()) {
            return "pause: the pause button shows right after stopAllSound";
        }
    }
    const auto& store = Lumivara::so_Bookmark;
    // Compared only when the store can be written and the list has its full 65 entries.
    if (store && store->isWritable() && Lumivara::arrBookMe.size() == 65) {
        const auto stored = store->readStoredText(lumivara::bookmarks::kKey);
        // Memory is encoded in the store's own format, so the two can be compared as text. A
        // missing record counts as a difference too, and is reported as "nothing".
        const std::string memory =
            engine::encodeStoreJson(engine::StoreValue::fromBools(Lumivara::arrBookMe));
        if (stored != memory) {
            return "store: the database holds " + stored.value_or("nothing") +
                   " while memory holds " + memory;
        }
    }
    engine::StateValue sounds;
    if (host_->state().read("sounds", sounds)) {
        for (const std::string& s : sounds.items) {
            // A question mark in an entry marks a sound whose element is no longer shown; one such
            // entry is enough to fail.
            if (s.find('?') != std::string::npos) {
                return "sounds: '" + s + "' is audible from an element no longer shown";
            }
        }
    }
    return std::nullopt;
}

}  // namespace soak
