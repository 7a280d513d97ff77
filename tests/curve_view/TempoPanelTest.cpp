/*
 * Drives the tempo panel through its boxes, button and slot calls, then compares the processor's
 * stored range and the panel's own state with worked values. A range is stored as shares of the
 * slot's base tempo while the boxes show BPM, so at 120 BPM the starting range of 0.625 to 1.25
 * reads 75 to 150. The panel holds what it last read, so a direct write to the processor shows in
 * it only once something makes it read again. The tables of range cases run on one panel, so their
 * rows first put the range back.
 */
#include "TempoPanelFixture.h"
#include "curve_view/LengthReadout.h"
#include "ui_kit/FieldFixture.h"

using namespace vlm;

namespace
{
using TempoPanelTest = test::TempoPanelFixture;

// The texts are compared whole, so a change of wording in the panel has to be made here too. The
// tests also use them to tell which rule moved the range.
const juce::String clampMessage = "The range stays between 10 and 600 BPM, as the Tempo field does";
const juce::String spanMessage = "The range spans at most 60 to 1, as 10 to 600 BPM does";
const juce::String holdMessage = "The range holds the whole curve";
const juce::String secondsMessage =
    "Slot 1 is timed in seconds, so it has no tempo to curve. Set its Time to Bars or Beats.";
} // namespace

// The parts of the range block touch: the caption ends at 484 + 52 = 536 where the note starts,
// the note at 566, the low box at 626 and the dash at 644. The FIT button ends at 780, in line
// with the editor's right edge (20 + 760).
TEST_F (TempoPanelTest, LaysOutTheTopRowTheEditorAndTheSnapRowInEightHundredByThreeEighty)
{
    EXPECT_EQ (panel.getWidth(), 800);
    EXPECT_EQ (panel.getHeight(), 380);
    EXPECT_EQ (panel.editor.getBounds(), juce::Rectangle<int> (20, 52, 760, 274));
    EXPECT_EQ (panel.tools.snapRowArea(), juce::Rectangle<int> (20, 336, 760, 30));
    EXPECT_EQ (panel.tools.toolbarArea(), juce::Rectangle<int> (20, 15, 440, 26));
    EXPECT_EQ (panel.getRangeLabelArea(), juce::Rectangle<int> (484, 14, 52, 28));
    EXPECT_EQ (panel.getNoteArea(), juce::Rectangle<int> (536, 14, 30, 28));
    EXPECT_EQ (panel.lowBox.getBounds(), juce::Rectangle<int> (566, 14, 60, 28));
    EXPECT_EQ (panel.getDashArea(), juce::Rectangle<int> (626, 14, 18, 28));
    EXPECT_EQ (panel.highBox.getBounds(), juce::Rectangle<int> (644, 14, 60, 28));
    EXPECT_EQ (panel.fitButton.getBounds(), juce::Rectangle<int> (726, 15, 54, 26));
    EXPECT_EQ (panel.fitButton.getComponentID(), "fitRange");
    EXPECT_EQ (panel.editor.getLayer(), 1);
    EXPECT_EQ (panel.lowBox.title, "Lowest tempo shown");
    EXPECT_EQ (panel.highBox.title, "Highest tempo shown");
    // The card around keeps the keyboard focus through clicks on the panel and its fields.
    EXPECT_FALSE (panel.getMouseClickGrabsKeyboardFocus());
    EXPECT_FALSE (panel.lowBox.getMouseClickGrabsKeyboardFocus());
    EXPECT_FALSE (panel.highBox.getMouseClickGrabsKeyboardFocus());
    EXPECT_FALSE (panel.fitButton.getMouseClickGrabsKeyboardFocus());
    EXPECT_FALSE (panel.fitButton.getWantsKeyboardFocus());

    // A narrow panel gives its block's parts what is left, never a negative size.
    panel.setSize (200, 60);
    EXPECT_EQ (panel.getNoteArea().getWidth(), 30);
    EXPECT_EQ (panel.lowBox.getWidth(), 60);
    EXPECT_EQ (panel.getDashArea().getWidth(), 18);
    EXPECT_EQ (panel.highBox.getWidth(), 0);
    EXPECT_EQ (panel.fitButton.getWidth(), 0);
    // At full size 52 pixels lie above the editor and 54 below it, so taking both from a height of
    // 60 would give -46 without a floor at zero.
    EXPECT_GE (panel.editor.getHeight(), 0);
}

TEST_F (TempoPanelTest, TheBoxesShowTheRangeInBpmToOneDecimalAndLeaveATypingBoxAlone)
{
    EXPECT_EQ (panel.lowBox.value, 75.0);
    EXPECT_EQ (panel.highBox.value, 150.0);

    processor->setTempoRange (0, { 0.6337f, 1.25f });
    // An open typing field makes refresh pass the box over, so the text being typed isn't
    // replaced. Ending with false drops the typing, and the next refresh shows the stored share.
    panel.lowBox.beginEdit();
    panel.refresh();
    EXPECT_EQ (panel.lowBox.value, 75.0);
    EXPECT_EQ (panel.highBox.value, 150.0);
    panel.lowBox.endEdit (false);
    panel.refresh();
    EXPECT_EQ (panel.lowBox.value, 76.0); // 76.044 to one decimal

    // The share follows the slot's base tempo.
    processor->setParam (0, Field::bpm, 90.0f);
    panel.refresh();
    // 1.25 x 90 = 112.5: the stored share is the same as before and only its reading in BPM
    // changes.
    EXPECT_EQ (panel.highBox.value, 112.5);
}

// Up means more, at a quarter BPM for each pixel: the high end goes from 150 to 160 and the low
// end from 75 down to 65. Moving one end must leave the other where it was.
TEST_F (TempoPanelTest, DraggingABoxFortyPixelsMovesItsEndTenBpm)
{
    test::Pointer high (panel.highBox);
    high.press ({ 30.0f, 14.0f });
    high.dragTo ({ 30.0f, -26.0f });
    high.release ({ 30.0f, -26.0f });
    EXPECT_FLOAT_EQ ((float) highShare(), 160.0f / 120.0f);
    EXPECT_EQ (panel.highBox.value, 160.0);

    test::Pointer low (panel.lowBox);
    low.press ({ 30.0f, 14.0f });
    low.dragTo ({ 30.0f, 54.0f });
    low.release ({ 30.0f, 54.0f });
    EXPECT_FLOAT_EQ ((float) lowShare(), 65.0f / 120.0f);
    EXPECT_FLOAT_EQ ((float) highShare(), 160.0f / 120.0f);
    EXPECT_TRUE (panel.editor.statusText().isEmpty());
}

// The limits are in BPM and become shares through the base tempo: 600 / 120 = 5 and 10 / 120 =
// 0.083. An exponent too large for a double, or even for a 32-bit integer, still counts as a very
// large number and lands on 600 instead of being refused as text.
TEST_F (TempoPanelTest, TypedValuesOutsideTenToSixHundredAreClampedAndSaySo)
{
    const struct
    {
        bool low;
        const char* typed;
        float expectedShare;
    } cases[] = {
        { false, "700", 600.0f / 120.0f },
        { false, "1e9", 600.0f / 120.0f },
        { false, "1e4294967296", 600.0f / 120.0f },
        { false, "1e400", 600.0f / 120.0f },
        { true, "5", 10.0f / 120.0f },
        { true, "0.5", 10.0f / 120.0f },
    };
    for (const auto& c : cases)
    {
        processor->setTempoRange (0, { 0.625f, 1.25f });
        panel.refresh();
        // Clears the message of the row before. All rows expect the same text, so a leftover would
        // pass for a new warning.
        panel.editor.say ({}, false);
        auto& box = c.low ? panel.lowBox : panel.highBox;
        typeInto (box, c.typed);
        EXPECT_FLOAT_EQ ((float) (c.low ? lowShare() : highShare()), c.expectedShare) << c.typed;
        EXPECT_FLOAT_EQ ((float) (c.low ? highShare() : lowShare()), c.low ? 1.25f : 0.625f) << c.typed;
        EXPECT_EQ (warning(), clampMessage) << c.typed;
    }
}

// Zero and less are refused, not clamped, unlike the 0.5 that is raised to 10 in the test above.
// 1e-4294967296 is so small that it reads as zero, and -1e4294967296 is a huge negative number, so
// both belong here.
TEST_F (TempoPanelTest, ZeroNegativesAndTextThatIsNoNumberChangeNothing)
{
    const auto before = processor->getTempoRange (0);
    for (const auto* typed : { "0", "-5", "-0", "abc", "", "BPM", "1e-4294967296", "-1e4294967296", "nan", "inf" })
        for (auto* box : { &panel.lowBox, &panel.highBox })
        {
            typeInto (*box, typed);
            EXPECT_EQ (processor->getTempoRange (0), before) << typed;
        }
    // Direct calls keep the same rule: one end that isn't finite rejects the pair, so the valid
    // 100 beside it isn't taken either.
    panel.setRange (std::nan (""), 100.0);
    panel.setRange (100.0, -std::numeric_limits<double>::infinity());
    EXPECT_EQ (processor->getTempoRange (0), before);
    EXPECT_TRUE (panel.editor.statusText().isEmpty());
    EXPECT_EQ (panel.lowBox.value, 75.0);
    EXPECT_EQ (panel.highBox.value, 150.0);
}

// 180 BPM typed as the low end is share 1.5, above the high end at 1.0, so the pair is stored as
// 1.0 to 1.5. In the second row 60 BPM as the high end is 0.5, below the low end at 1.0. A swap is
// a valid entry and leaves no message.
TEST_F (TempoPanelTest, AnEndTypedPastTheOtherSwapsThem)
{
    // A flat curve holds share 1, so ranges that end or start at 1 are kept as asked.
    const struct
    {
        TempoRange from;
        bool low;
        const char* typed;
        TempoRange expected;
    } cases[] = {
        { { 0.5f, 1.0f }, true, "180", { 1.0f, 1.5f } },
        { { 1.0f, 1.5f }, false, "60", { 0.5f, 1.0f } },
    };
    for (const auto& c : cases)
    {
        processor->setTempoRange (0, c.from);
        panel.refresh();
        typeInto (c.low ? panel.lowBox : panel.highBox, c.typed);
        EXPECT_FLOAT_EQ (processor->getTempoRange (0).low, c.expected.low) << c.typed;
        EXPECT_FLOAT_EQ (processor->getTempoRange (0).high, c.expected.high) << c.typed;
        EXPECT_TRUE (panel.editor.statusText().isEmpty()) << c.typed;
    }
}

TEST_F (TempoPanelTest, OnlyTheChangedEndIsConvertedTheOtherKeepsItsExactShare)
{
    processor->setTempoRange (0, { 0.6123457f, 1.2345679f });
    panel.refresh();
    EXPECT_EQ (panel.lowBox.value, 73.5);
    typeInto (panel.highBox, "200");
    // Exact equality on purpose: the stored float has to survive untouched, not just come out
    // close.
    EXPECT_EQ (processor->getTempoRange (0).low, 0.6123457f);
    EXPECT_FLOAT_EQ (processor->getTempoRange (0).high, 200.0f / 120.0f);
}

// Both typed values lie within 10 to 600 BPM, so the clamp takes no part. What changes them is the
// limit on the ratio or the extent of the curve, and the message has to name the right one.
TEST_F (TempoPanelTest, TheProcessorsLimitsAreExplainedInTheStatusLine)
{
    const struct
    {
        const char* what;
        DrawnClip curve;
        const char* typedLow;
        TempoRange expected;
        juce::String message;
    } cases[] = {
        // Six times 120 BPM over 10 BPM is 72 to 1: the low end rises to a sixtieth of the top.
        { "more than 60 to 1", test::clipOf ({ 1.0f, 6.0f }), "10", { 0.1f, 6.0f }, spanMessage },
        // A low end above the curve's lowest share widens back to it.
        { "narrower than the curve", test::clipOf ({ 1.0f, 0.8f, 1.2f }), "110", { 0.8f, 1.25f }, holdMessage },
    };
    for (const auto& c : cases)
    {
        // The curve goes in before the range, because the range is fitted round the curve that is
        // there. In the first row this lifts the high end to share 6, although only the low end is
        // typed.
        processor->setTempo (0, c.curve);
        processor->setTempoRange (0, {});
        panel.refresh();
        panel.editor.say ({}, false);
        typeInto (panel.lowBox, c.typedLow);
        EXPECT_FLOAT_EQ (processor->getTempoRange (0).low, c.expected.low) << c.what;
        EXPECT_FLOAT_EQ (processor->getTempoRange (0).high, c.expected.high) << c.what;
        EXPECT_EQ (warning(), c.message) << c.what;
        // Share x 120 BPM to one decimal: 0.1 shows as 12 and 0.8 as 96. The box has to show the
        // adjusted value, not the typed one.
        EXPECT_EQ (panel.lowBox.value, std::round (c.expected.low * 1200.0) / 10.0) << c.what;
    }
}

// A tenth of the curve's span is added at each end: 0.5 to 2.0 spans 1.5, so 0.15 gives 0.35 and
// 2.15. A flat curve has no span and gets 0.05 on either side. For 1.0 down to 0.1 the low end
// would be 0.01, or 1.2 BPM, so it stops at 10 / 120.
TEST_F (TempoPanelTest, FitPadsTheCurveATenthWithinTenToSixHundredBpm)
{
    const struct
    {
        const char* what;
        DrawnClip curve;
        float bpm;
        TempoRange expected;
    } cases[] = {
        { "flat", test::clipOf ({ 1.0f, 1.0f }), 120.0f, { 0.95f, 1.05f } },
        { "half to double", test::clipOf ({ 1.0f, 0.5f, 2.0f }), 120.0f, { 0.35f, 2.15f } },
        { "down to 12 BPM", test::clipOf ({ 1.0f, 0.1f }), 120.0f, { 10.0f / 120.0f, 1.09f } },
        // 600 BPM would cut the curve at 2: the processor keeps the whole curve instead.
        { "up to 750 BPM", test::clipOf ({ 1.0f, 2.5f }), 300.0f, { 0.85f, 2.5f } },
    };
    for (const auto& c : cases)
    {
        processor->setParam (0, Field::bpm, c.bpm);
        processor->setTempo (0, c.curve);
        // A range unlike any of the expected ones, so a click that does nothing can't pass.
        processor->setTempoRange (0, { 0.3f, 3.0f });
        panel.refresh();
        panel.editor.say ({}, false);
        test::Pointer (panel.fitButton).click ({ 27.0f, 13.0f });
        EXPECT_NEAR (lowShare(), c.expected.low, 1.0e-6) << c.what;
        EXPECT_NEAR (highShare(), c.expected.high, 1.0e-6) << c.what;
        // Limits met by FIT stay silent, unlike typed ones, even in the row where the top is kept
        // at 2.5.
        EXPECT_TRUE (panel.editor.statusText().isEmpty()) << c.what;
        EXPECT_EQ (panel.highBox.value, std::round (highShare() * c.bpm * 10.0) / 10.0) << c.what;
    }
}

// The loops walk the panel's children instead of naming them, so a control added later is held to
// the same rule. Going back to mode 1 has to undo all of it.
TEST_F (TempoPanelTest, ASlotTimedInSecondsGreysEverythingAndSaysWhy)
{
    processor->setParam (0, Field::mode, 0.0f);
    panel.refresh();
    EXPECT_TRUE (panel.isSecondsTimed());
    EXPECT_EQ (panel.getMessage(), secondsMessage);
    for (auto* child : panel.getChildren())
    {
        EXPECT_FALSE (child->isEnabled()) << child->getComponentID();
        // JUCE keeps a component's alpha in eight bits, so 0.3 comes back as the nearest step of
        // 1/255 and needs a tolerance.
        EXPECT_NEAR (child->getAlpha(), 0.3f, 0.005f) << child->getComponentID();
    }
    // The button has a flag of its own besides JUCE's isEnabled, and both have to change.
    EXPECT_FALSE (panel.fitButton.enabled);
    EXPECT_EQ (panel.fitButton.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));

    // Nothing reaches the range: FIT, a drag and the wheel are all refused.
    const auto before = processor->getTempoRange (0);
    test::Pointer (panel.fitButton).click ({ 27.0f, 13.0f });
    test::Pointer high (panel.highBox);
    high.press ({ 30.0f, 14.0f });
    high.dragTo ({ 30.0f, -26.0f });
    high.release ({ 30.0f, -26.0f });
    high.wheel ({ 30.0f, 14.0f }, 1.0f);
    EXPECT_EQ (processor->getTempoRange (0), before);

    processor->setParam (0, Field::mode, 1.0f);
    panel.refresh();
    EXPECT_FALSE (panel.isSecondsTimed());
    EXPECT_TRUE (panel.getMessage().isEmpty());
    for (auto* child : panel.getChildren())
    {
        EXPECT_TRUE (child->isEnabled()) << child->getComponentID();
        EXPECT_FLOAT_EQ (child->getAlpha(), 1.0f) << child->getComponentID();
    }
    EXPECT_TRUE (panel.fitButton.enabled);
    EXPECT_EQ (panel.fitButton.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
}

// The panel starts out hidden, so the first change of mode goes unnoticed. Nothing here calls
// refresh: once the panel is on the desktop, its own poll has to find both changes.
TEST_F (TempoPanelTest, ThePollFollowsTheSlotOnlyWhileThePanelShows)
{
    processor->setParam (0, Field::mode, 0.0f);
    test::pump (120);
    EXPECT_FALSE (panel.isSecondsTimed()); // hidden: no poll

    panel.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    panel.setVisible (true);
    // A loaded display can take a while to map the window, so wait for the poll rather than a set time.
    EXPECT_TRUE (test::runUntil ([this] { return panel.isSecondsTimed(); }, 5000));
    EXPECT_EQ (panel.getMessage(), secondsMessage);

    processor->setParam (0, Field::mode, 2.0f);
    EXPECT_TRUE (test::runUntil ([this] { return ! panel.isSecondsTimed(); }, 5000));
    EXPECT_TRUE (panel.getMessage().isEmpty());
    panel.removeFromDesktop();
}

// Slots count from 0 to 255 but the message counts from 1, so slot 255 reads as Slot 256. Both end
// slots are timed in seconds first, since the message that names the slot appears only then. Each
// end is tried with keepView on and off, and the editor has to land on the same slot as the panel.
TEST_F (TempoPanelTest, SlotNumbersOutsideTheSlotsAreHeldToTheFirstAndTheLast)
{
    processor->setParam (255, Field::mode, 0.0f);
    processor->setParam (0, Field::mode, 0.0f);
    const struct
    {
        int given;
        bool keepView;
        int expected;
    } cases[] = { { 300, false, 255 }, { -7, true, 0 }, { 256, true, 255 }, { -1, false, 0 } };
    for (const auto& c : cases)
    {
        panel.setSlot (c.given, c.keepView);
        EXPECT_EQ (panel.getSlot(), c.expected) << c.given;
        EXPECT_EQ (panel.editor.getSlot(), c.expected) << c.given;
        EXPECT_EQ (panel.getMessage(), "Slot " + juce::String (c.expected + 1) +
                                           " is timed in seconds, so it has no tempo to curve. Set its Time to "
                                           "Bars or Beats.")
            << c.given;
    }
}

// The second call names the slot already shown and still goes back to the whole length, so the
// reset depends on keepView and not on a change of slot.
TEST_F (TempoPanelTest, SetSlotResetsOrKeepsTheEditorsView)
{
    processor->setParam (1, Field::mode, 2.0f);
    panel.editor.setView (0.25, 0.5);
    panel.setSlot (1, true);
    EXPECT_DOUBLE_EQ (panel.editor.viewStart, 0.25);
    EXPECT_DOUBLE_EQ (panel.editor.viewEnd, 0.5);
    panel.setSlot (1, false);
    EXPECT_DOUBLE_EQ (panel.editor.viewStart, 0.0);
    EXPECT_DOUBLE_EQ (panel.editor.viewEnd, 1.0);
}

TEST_F (TempoPanelTest, AnIdleRefreshWritesNothingAndTheHeadlineFollowsTheSlot)
{
    EXPECT_EQ (panel.editor.getReadout(), ui::lengthReadout (*processor, 0));
    // Brings the panel up to date before the repaints are counted, so work left over from the
    // set-up isn't taken for an idle refresh that paints.
    panel.refresh();
    const auto repaints = panel.editor.getRepaints();
    panel.refresh();
    panel.refresh();
    EXPECT_EQ (panel.editor.getRepaints(), repaints);

    processor->setParam (0, Field::len, 3.0f);
    panel.refresh();
    EXPECT_EQ (panel.editor.getReadout(), ui::lengthReadout (*processor, 0));
    EXPECT_GT (panel.editor.getRepaints(), repaints);
}
