// A playing voice takes up its slot's edits at the next block, whichever way the edit arrives:
// the host's automation, a quiet write, a drawing, an undo step, a slot moved, or a write that
// was still in progress while a block ran. Most blocks have no edit at all and the voices do
// not look at their slots then; each of these paths must still be seen.

#include "PlaybackFixture.h"

#include <functional>

using vlm::test::noteOn;

namespace
{
class PlaybackFollow : public vlm::test::PlaybackFixture
{
protected:
    static constexpr int kBlock = 512;

    /** A drawing of two linear points, 0 to `end`. */
    static vlm::DrawnClip rampDrawing (float end)
    {
        vlm::DrawnClip clip;
        clip.add ({ 0.0f, 0.0f });
        clip.add ({ 1.0f, end });
        return clip;
    }

    /** Slot 0 plays CC 7 from 0 to 127 over one second, drawn when `drawn`; a few blocks after
        the trigger `edit` runs, then the copy plays past the move's end. The CC 7 values heard
        after the edit.
    */
    std::vector<int> valuesAfter (const std::function<void()>& edit, bool drawn = false)
    {
        rampSlot (0, 60, 7, 0, 127, 1.0f);

        if (drawn)
        {
            copy->setParam (0, vlm::Field::curve, (float) vlm::CurveKind::drawn);
            copy->setDrawn (0, rampDrawing (127.0f));
        }

        block (kBlock, { noteOn (0, 60) });
        playUntil (4 * kBlock, kBlock); // the voice has looked at its slot once since it started

        edit();
        const auto from = heard.size();
        playUntil (60000, kBlock);

        std::vector<int> values;
        for (auto i = from; i < heard.size(); ++i)
            if (heard[i].bytes.size() == 3 && (heard[i].bytes[0] & 0xF0) == 0xB0 && heard[i].bytes[1] == 7)
                values.push_back (heard[i].bytes[2]);

        return values;
    }

    /** A host's automation of a slot field: the parameter set and its listeners told. */
    void automate (int slot, vlm::Field field, float plain)
    {
        auto* parameter = copy->getParam (slot, field);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    }
};
} // namespace

TEST_F (PlaybackFollow, TheHostsAutomationOfTheEndValueIsFollowed)
{
    const auto values = valuesAfter ([&] { automate (0, vlm::Field::end, 64.0f); });
    ASSERT_FALSE (values.empty());
    EXPECT_EQ (values.back(), 64);
}

TEST_F (PlaybackFollow, TheHostSwitchingTheSlotOffStopsTheVoice)
{
    EXPECT_TRUE (valuesAfter ([&] { automate (0, vlm::Field::on, 0.0f); }).empty());
}

TEST_F (PlaybackFollow, AQuietWriteOfTheCurveIsFollowed)
{
    // S-curve from 0 to 127: at a quarter of the way it stands near 18, not 32 as the line would.
    std::vector<int> values;

    valuesAfter (
        [&]
        {
            copy->setParam (0, vlm::Field::curve, (float) vlm::CurveKind::sCurve);
            const auto at = heard.size();
            playUntil (12000, kBlock);
            for (auto i = at; i < heard.size(); ++i)
                values.push_back (heard[i].bytes[2]);
        });

    ASSERT_FALSE (values.empty());
    EXPECT_LE (values.back(), 20);
}

TEST_F (PlaybackFollow, ANewDrawingIsFollowed)
{
    const auto values = valuesAfter ([&] { copy->setDrawn (0, rampDrawing (64.0f)); }, true);
    ASSERT_FALSE (values.empty());
    EXPECT_EQ (values.back(), 64);
}

TEST_F (PlaybackFollow, UndoingADrawingEditIsFollowed)
{
    int beforeUndo = -1;

    const auto values = valuesAfter (
        [&]
        {
            copy->editDrawn (0, rampDrawing (64.0f));
            playUntil (24000, kBlock);
            beforeUndo = heard.back().bytes[2];
            ASSERT_TRUE (copy->undo().has_value());
        },
        true);

    EXPECT_LE (beforeUndo, 33); // half way along the edited drawing, not the first one's 63
    ASSERT_FALSE (values.empty());
    EXPECT_EQ (values.back(), 127);
}

TEST_F (PlaybackFollow, AMovedSlotIsFoundAndItsEditFollowed)
{
    for (int slot = 1; slot < 4; ++slot)
        copy->setParam (slot, vlm::Field::on, 0.0f);

    const auto values = valuesAfter (
        [&]
        {
            ASSERT_EQ (copy->moveSlots ({ 0 }, 3), std::vector<int32_t> { 2 });
            playUntil (6 * kBlock, kBlock);
            copy->setParam (2, vlm::Field::end, 64.0f);
        });

    ASSERT_FALSE (values.empty());
    EXPECT_EQ (values.back(), 64);
}

TEST_F (PlaybackFollow, AnEditThatWasStillBeingWrittenIsFollowedOnceItEnds)
{
    int whileWriting = -1;

    const auto values = valuesAfter (
        [&]
        {
            {
                // The block skips a slot while it is being written; the value is already there.
                vlm::SlotWriters::Bracket bracket (copy->writers(), 0);
                copy->setParam (0, vlm::Field::end, 64.0f);
                playUntil (40000, kBlock);
                whileWriting = heard.back().bytes[2];
            }
        });

    EXPECT_GT (whileWriting, 100); // still on the first curve
    ASSERT_FALSE (values.empty());
    EXPECT_EQ (values.back(), 64);
}
