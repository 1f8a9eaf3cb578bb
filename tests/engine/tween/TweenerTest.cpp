// Tweens: to and from, replacement from the current value, completion, eases.

#include <gtest/gtest.h>

#include "engine/display/Clip.h"
#include "engine/tween/Tweener.h"

namespace {

using engine::Tweener;
using engine::TweenValues;
namespace ease = engine::ease;

TEST(Tweener, ToTweenMovesFromTheCurrentValueAndCompletesOnce) {
    auto clip = std::make_shared<engine::Clip>();
    clip->setAlpha(0.2);
    Tweener tw;
    int done = 0;
    // Durations are in seconds while step takes an absolute time in microseconds, so step(500000)
    // is half of the 1.0 s tween: 0.2 + (1.0 - 0.2) * 0.5 = 0.6.
    tw.to(*clip, 1.0, TweenValues{1.0, {}, {}}, 0, ease::linear, [&] { ++done; });
    tw.step(500000);
    EXPECT_NEAR(clip->alpha(), 0.6, 1e-9);
    tw.step(1000000);
    // A step past the end must neither move alpha again nor call the completion a second time.
    tw.step(2000000);
    EXPECT_DOUBLE_EQ(clip->alpha(), 1.0);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tw.active());
}

TEST(Tweener, FromTweenJumpsToTheGivenValuesAndReturns) {
    auto clip = std::make_shared<engine::Clip>();
    Tweener tw;
    // The clip's own values, 1.0 each, become the end of the tween, and the given ones are written
    // at once, before any step.
    tw.from(*clip, 0.5, TweenValues{0.0, 2.0, 2.0}, 0);
    EXPECT_DOUBLE_EQ(clip->scaleX(), 2.0);
    EXPECT_DOUBLE_EQ(clip->alpha(), 0.0);
    tw.step(250000);
    EXPECT_GT(clip->scaleY(), 1.0);
    // At half time the ease gives 0.75, so scaleY is 2 - 0.75 = 1.25.
    EXPECT_LT(clip->scaleY(), 1.5);  // quadratic ease-out is past half way at half time
    tw.step(500000);
    EXPECT_DOUBLE_EQ(clip->scaleX(), 1.0);
    EXPECT_DOUBLE_EQ(clip->alpha(), 1.0);
}

TEST(Tweener, NewTweenOfAPropertyReplacesTheRunningOneFromWhereItIs) {
    auto clip = std::make_shared<engine::Clip>();
    clip->setAlpha(0);
    Tweener tw;
    int firstDone = 0;
    tw.to(*clip, 1.0, TweenValues{1.0, 3.0, {}}, 0, ease::linear, [&] { ++firstDone; });
    tw.step(500000);
    ASSERT_NEAR(clip->alpha(), 0.5, 1e-9);
    tw.to(*clip, 1.0, TweenValues{0.0, {}, {}}, 500000, ease::linear);
    tw.step(1000000);
    EXPECT_NEAR(clip->alpha(), 0.25, 1e-9);  // from 0.5 down, half way
    EXPECT_NEAR(clip->scaleX(), 3.0, 1e-9);  // the first tween kept scaleX and finished it
    EXPECT_EQ(firstDone, 1);
    // A tween that loses every property is dropped without completing.
    int lostDone = 0;
    tw.to(*clip, 1.0, TweenValues{{}, 1.0, {}}, 1000000, ease::linear, [&] { ++lostDone; });
    // Both tweens hold scaleX alone, so the second takes the first one's last property.
    tw.to(*clip, 1.0, TweenValues{{}, 2.0, {}}, 1000000, ease::linear);
    tw.step(5000000);
    EXPECT_EQ(lostDone, 0);
    EXPECT_DOUBLE_EQ(clip->scaleX(), 2.0);
}

TEST(Tweener, TweenOfADestroyedObjectIsDropped) {
    Tweener tw;
    {
        auto clip = std::make_shared<engine::Clip>();
        // The tweener must not own its target: clip is the sole owner here and dies with this
        // block.
        tw.to(*clip, 1.0, TweenValues{0.0, {}, {}}, 0);
    }
    tw.step(100000);
    EXPECT_FALSE(tw.active());
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (auto* e : {ease::linear, ease::quadOut, ease::expoOut, ease::elasticIn}) {
        EXPECT_NEAR(e(0.0), 0.0, 1e-9);
        EXPECT_NEAR(e(1.0), 1.0, 1e-9);
    }
    // 1 - 2^(-10 * 0.3) is 0.875.
    EXPECT_GT(ease::expoOut(0.3), 0.8);
    EXPECT_LT(ease::elasticIn(0.5), 0.1);  // elastic-in barely moves before the end
}

}  // namespace
