#include "EditorFixture.h"
#include "support/AllocationWatch.h"

using namespace vlm;

namespace
{
class RefreshAllocation : public test::EditorFixture
{
};

TEST_F (RefreshAllocation, AnIdlePollAllocatesNothingOnEitherLayer)
{
    drawnSlot (0, test::clipOf ({ 0, 40, 90, 127 }));
    processor->setTempo (0, pointsAt ({ { 0, 1 }, { 0.5f, 1.2f }, { 1, 0.9f } }));
    lane.setSlot (0);
    tempo.setSlot (0);
    lane.refresh();
    tempo.refresh();

    int allocations = 0;
    {
        test::AllocationWatch watch;
        for (int i = 0; i < 30; ++i)
        {
            lane.refresh();
            tempo.refresh();
        }
        allocations = watch.count();
    }
    EXPECT_EQ (allocations, 0);

    // The watch sees allocations at all: a changed drawing read and stored is counted as work, and
    // a say builds a string.
    {
        test::AllocationWatch watch;
        lane.say ("A message long enough to need memory of its own, well past any small-string buffer", false);
        EXPECT_GT (watch.count(), 0);
    }
}

} // namespace
