/*
 * Checks the menu window calls by putting a recording layer in place with setMenuWindowLayer,
 * making calls through the ui functions and reading back what the layer noted. The layer is a
 * local of the test, so it is taken out again with a null pointer before the test ends. From then
 * on the platform's own layer answers.
 */
#include "platform/MenuWindowLayer.h"

#include <gtest/gtest.h>

using namespace vlm;

namespace
{
bool yes()
{
    return true;
}
bool no()
{
    return false;
}
int window = 0, other = 0;
} // namespace

TEST (MenuWindowLayer, KeyUpHookIsInstalledOnceWithTheFirstRealHandle)
{
    platform::InMemoryMenuWindowLayer layer;
    platform::setMenuWindowLayer (&layer);
    ui::passKeyUpsPastMenus (nullptr, &yes); // a null handle does nothing
    ui::passKeyUpsPastMenus (&window, &no);
    ui::passKeyUpsPastMenus (&other, &yes);
    platform::setMenuWindowLayer (nullptr);

    ASSERT_EQ (layer.keyUpCalls.size(), 3u);
    // The null handle is recorded but doesn't use up the one installation: the second call still
    // installs, and the third, with another handle, no longer does.
    EXPECT_FALSE (layer.keyUpCalls[0].installed);
    EXPECT_TRUE (layer.keyUpCalls[1].installed);
    EXPECT_EQ (layer.keyUpCalls[1].handle, &window);
    EXPECT_FALSE (layer.keyUpCalls[2].installed);
    EXPECT_EQ (layer.keyUpCalls[2].predicate, &yes);
    EXPECT_EQ (layer.installedPredicate(), &no);
}

TEST (MenuWindowLayer, LevelHoldsAreRecordedInOrderAndTheSystemLayerIgnoresEverything)
{
    platform::InMemoryMenuWindowLayer layer;
    layer.tiedHandles.push_back (&other);
    platform::setMenuWindowLayer (&layer);
    ui::holdMenuLevel (&window);
    ui::holdMenuLevel (&window);
    ui::holdMenuLevel (nullptr);
    EXPECT_FALSE (platform::menuWindowLayer().isTiedToParent (&window));
    EXPECT_TRUE (platform::menuWindowLayer().isTiedToParent (&other));
    platform::setMenuWindowLayer (nullptr);
    EXPECT_EQ (layer.levelHolds, (std::vector<void*> { &window, &window, nullptr }));
    EXPECT_EQ (layer.tiedQuestions, (std::vector<void*> { &window, &other }));

    // This platform has no window classes to patch.
    ui::holdMenuLevel (&window);
    ui::passKeyUpsPastMenus (&window, &yes);
    EXPECT_FALSE (platform::menuWindowLayer().isTiedToParent (&window));
    // Still three: the hold made after the layer was taken out never reached it.
    EXPECT_EQ (layer.levelHolds.size(), 3u);
}
