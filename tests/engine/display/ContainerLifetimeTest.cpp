// A child that outlives its container must not point at it.

#include <gtest/gtest.h>

#include "engine/display/Container.h"
#include "engine/display/Shape.h"

namespace {

TEST(ContainerLifetime, AChildKeptAliveByAHandlerLosesItsParentWhenTheContainerDies) {
    auto child = std::make_shared<engine::Shape>();
    {
        auto box = std::make_shared<engine::Container>();
        box->addChild(child);
        ASSERT_EQ(child->parent(), box.get());
    }
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_FALSE(child->onStage());
}

}  // namespace
