// Bubbling, stopPropagation and listener identity.

#include <gtest/gtest.h>

#include "engine/display/Clip.h"
#include "engine/events/EventDispatcher.h"

namespace {

using engine::Clip;
using engine::Event;

// A listening object with two methods, so that tests can tell listeners apart by object and by
// method. It is held by shared_ptr in the tests, and trace must be set before an event arrives,
// since both methods write through it.
struct Handler : engine::EventDispatcher {
    std::vector<std::string>* trace = nullptr;
    std::string tag;
    void handle(Event& e) { trace->push_back(tag + ":" + e.type()); }
    void other(Event& e) { trace->push_back(tag + "-other:" + e.type()); }
};

// Three nested clips, leaf inside middle inside top, with one trace for them all. The listeners
// keep a pointer to the Chain, so it must stay where it is while they can still be called.
struct Chain {
    std::shared_ptr<Clip> top = std::make_shared<Clip>();
    std::shared_ptr<Clip> middle = std::make_shared<Clip>();
    std::shared_ptr<Clip> leaf = std::make_shared<Clip>();
    std::vector<std::string> trace;
    Chain() {
        top->addChild(middle);
        middle->addChild(leaf);
    }
    // Records the tag before running extra, so the trace shows the visit whatever extra does to
    // the event.
    void listen(Clip& c, const std::string& tag, std::function<void(Event&)> extra = {}) {
        c.addEventListener("ping",
                           engine::Listener::keyed(&c, nullptr, [this, tag, extra](Event& e) {
                               trace.push_back(tag);
                               if (extra)
                                   extra(e);
                           }));
    }
};

TEST(EventDispatch, BubblingEventsTravelUpAndOthersStayAtTheTarget) {
    Chain chain;
    chain.listen(*chain.top, "top");
    chain.listen(*chain.middle, "middle");
    chain.listen(*chain.leaf, "leaf");
    // The second argument makes the event bubble; further down, a third makes it cancelable.
    Event bubbling("ping", true);
    chain.leaf->dispatchEvent(bubbling);
    EXPECT_EQ(chain.trace, (std::vector<std::string>{"leaf", "middle", "top"}));
    chain.trace.clear();
    Event plain("ping", false);
    chain.leaf->dispatchEvent(plain);
    EXPECT_EQ(chain.trace, (std::vector<std::string>{"leaf"}));
}

TEST(EventDispatch, StopPropagationEndsBubblingAfterTheCurrentObject) {
    Chain chain;
    chain.listen(*chain.middle, "middle", [](Event& e) { e.stopPropagation(); });
    // Its key, &chain, differs from the nullptr that listen() passes, so the two registrations on
    // middle do not share the same object and key.
    chain.middle->addEventListener(
        "ping", engine::Listener::keyed(chain.middle.get(), &chain,
                                        [&](Event&) { chain.trace.push_back("middle-second"); }));
    chain.listen(*chain.top, "top");
    Event e("ping", true, true);
    chain.leaf->dispatchEvent(e);
    // The event starts at leaf, which has no listener. Stopping it at middle still lets the second
    // listener there run, but top is not reached.
    EXPECT_EQ(chain.trace, (std::vector<std::string>{"middle", "middle-second"}));
}

TEST(EventDispatch, TargetAndCurrentTargetAndPreventDefault) {
    Chain chain;
    engine::EventDispatcher* seenTarget = nullptr;
    engine::EventDispatcher* seenCurrent = nullptr;
    chain.listen(*chain.top, "top", [&](Event& e) {
        seenTarget = e.target();
        seenCurrent = e.currentTarget();
        e.preventDefault();
    });
    Event cancelable("ping", true, true);
    // dispatchEvent returns false when a listener prevented the default action. The listener sits
    // two levels above the target, so the result must survive the bubbling.
    EXPECT_FALSE(chain.leaf->dispatchEvent(cancelable));
    EXPECT_EQ(seenTarget, chain.leaf.get());
    EXPECT_EQ(seenCurrent, chain.top.get());
    Event notCancelable("ping", true, false);
    // The same listener calls preventDefault() again, but on an event that is not cancelable this
    // has no effect.
    EXPECT_TRUE(chain.leaf->dispatchEvent(notCancelable));
}

TEST(ListenerIdentity, SameMethodTwiceIsOneListenerAndRemovalIsExact) {
    auto target = std::make_shared<Clip>();
    std::vector<std::string> trace;
    auto a = std::make_shared<Handler>();
    a->trace = &trace;
    a->tag = "a";
    auto b = std::make_shared<Handler>();
    b->trace = &trace;
    b->tag = "b";
    target->on("x", a.get(), &Handler::handle);
    target->on("x", a.get(), &Handler::handle);
    target->on("x", a.get(), &Handler::other);
    target->on("x", b.get(), &Handler::handle);
    Event e("x");
    target->dispatchEvent(e);
    // Four registrations give three calls: the repeated pair of a and handle counts once, while
    // another method or another object makes a separate listener.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:x", "a-other:x", "b:x"}));
    trace.clear();
    // Removal matches event type, object and method together, so a's other method and b's handle
    // both stay.
    target->off("x", a.get(), &Handler::handle);
    Event again("x");
    target->dispatchEvent(again);
    EXPECT_EQ(trace, (std::vector<std::string>{"a-other:x", "b:x"}));
}

TEST(ListenerIdentity, ListenerRemovedDuringDispatchIsNotCalledAfterwardsInIt) {
    auto target = std::make_shared<Clip>();
    std::vector<std::string> trace;
    // b stays alive through the whole test, so its silence comes from off() and not from its
    // object being gone.
    auto b = std::make_shared<Handler>();
    b->trace = &trace;
    b->tag = "b";
    target->addEventListener("x", engine::Listener::keyed(target.get(), nullptr, [&](Event&) {
                                 trace.push_back("first");
                                 // Runs before b's turn in the same dispatch, so the dispatcher
                                 // has to check that a listener is still registered just before
                                 // calling it; going through a list copied at the start would not
                                 // be enough.
                                 target->off("x", b.get(), &Handler::handle);
                             }));
    target->on("x", b.get(), &Handler::handle);
    Event e("x");
    target->dispatchEvent(e);
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
}

TEST(ListenerIdentity, ListenerAddedDuringDispatchWaitsForTheNextOne) {
    auto target = std::make_shared<Clip>();
    int late = 0;
    target->addEventListener(
        "x", engine::Listener::keyed(target.get(), nullptr, [&](Event&) {
            // This runs in both dispatches, yet late ends at 1: the listener added in the first is
            // called once in the second, and adding it again there brings no extra call.
            target->addEventListener(
                "x", engine::Listener::keyed(target.get(), &late, [&](Event&) { ++late; }));
        }));
    Event first("x");
    target->dispatchEvent(first);
    EXPECT_EQ(late, 0);
    Event second("x");
    target->dispatchEvent(second);
    EXPECT_EQ(late, 1);
}

TEST(ListenerIdentity, AListenerWhoseObjectIsGoneIsNeverCalled) {
    auto stage = std::make_shared<Clip>();
    std::vector<std::string> trace;
    {
        // The sole owner of the handler, which dies at the end of this block. If on() kept it
        // alive instead, "page:x" would appear in the trace.
        auto page = std::make_shared<Handler>();
        page->trace = &trace;
        page->tag = "page";
        stage->on("x", page.get(), &Handler::handle);
    }
    Event e("x");
    stage->dispatchEvent(e);  // would touch freed memory if the listener held a raw pointer only
    EXPECT_TRUE(trace.empty());
    // The dead listener must not count as present either, although nobody called off() for it.
    EXPECT_FALSE(stage->hasEventListener("x"));
}

}  // namespace
