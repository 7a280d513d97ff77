/*
 * Drives a value field with simulated presses, drags and wheel steps, then checks the parameter's
 * value and the exact order of logged events. The fixture's field, parameters and pointer write
 * into one shared log, which setPlain clears, so a test sets its start value before it acts. A
 * press becomes a drag, an edit that writes on each counted move, or falls through to typing on
 * release. The later tests cover interruption by a new binding or by destruction, the wheel, and
 * the states that ignore both gestures.
 */
#include "ValueFieldFixture.h"

#include <gtest/gtest.h>

using vlm::test::Events;

namespace
{
class ValueFieldDrag : public vlm::test::ValueFieldFixture
{
};
} // namespace

TEST_F (ValueFieldDrag, VerticalTravelMovesTheValueBeyondThreeIdlePixels)
{
    const struct
    {
        const char* what;
        juce::RangedAudioParameter* parameter;
        float from;
        float dy; // down is positive
        bool shift;
        float expected;
    } cases[] = {
        // Whole numbers 0..127: (10 - 3) px of 1/220 each is 4.04 steps; the parameter quantises.
        { "start up 10", &start, 64.0f, -10.0f, false, 68.0f },
        { "start down 10", &start, 64.0f, 10.0f, false, 60.0f },
        { "start up 10 fine", &start, 64.0f, -10.0f, true, 64.0f },
        { "start up 40 fine", &start, 64.0f, -40.0f, true, 66.0f },
        { "start past the top", &start, 120.0f, -300.0f, false, 127.0f },
        { "start past the bottom", &start, 3.0f, 300.0f, false, 0.0f },
        // Tempo 10..600: a pixel is one unit (1/590 of the range); whole units, tenths with Shift.
        { "tempo up 10", &tempo, 120.0f, -10.0f, false, 127.0f },
        { "tempo up 40", &tempo, 120.0f, -40.0f, false, 157.0f },
        { "tempo up 10 fine", &tempo, 120.0f, -10.0f, true, 120.7f },
        { "tempo down 10 fine", &tempo, 120.0f, 10.0f, true, 119.3f },
        // Duration is skewed: a pixel is 1/220 of the slider, snapped in plain units.
        { "duration up 10", &duration, 2.0f, -10.0f, false, 3.0f },
        { "duration up 10 fine", &duration, 2.0f, -10.0f, true, 2.1f },
        { "duration down 10 fine", &duration, 2.0f, 10.0f, true, 1.9f },
        { "duration up 40", &duration, 2.0f, -40.0f, false, 20.0f },
    };
    for (const auto& c : cases)
    {
        auto& parameter = *c.parameter;
        field.bind (&parameter, false);
        // Comes after bind, because it also refreshes the field from the parameter now bound and
        // empties the log.
        setPlain (parameter, c.from);
        const auto mods = c.shift ? vlm::test::shiftDrag() : juce::ModifierKeys();
        mouse.press (inBox, mods);
        mouse.dragTo (inBox.translated (0.0f, c.dy), mods);
        mouse.release (inBox.translated (0.0f, c.dy));
        EXPECT_NEAR (plain (parameter), c.expected, 1.0e-3f) << c.what;
        // Holds for "start up 10 fine" too: its 0.4 of a step rounds back to 64, yet the press
        // still counted as a drag and opens no typing.
        EXPECT_EQ (field.typing, nullptr) << c.what;
    }
}

// Being in a drag and having begun an edit are separate states: the edit opens with the first
// pixel that counts, so a host sees no empty gesture.
TEST_F (ValueFieldDrag, TwoPixelsDoNothingAndTheThirdStartsTheDrag)
{
    mouse.press (inBox);
    mouse.dragTo (inBox.translated (0.0f, -2.0f));
    EXPECT_FALSE (field.isDragging());
    EXPECT_TRUE (log.events.empty());

    // At 3 px the drag starts, but travel up to the threshold counts for nothing.
    mouse.dragTo (inBox.translated (0.0f, -3.0f));
    EXPECT_TRUE (field.isDragging());
    EXPECT_TRUE (log.events.empty());

    // Every pixel after it counts.
    mouse.dragTo (inBox.translated (0.0f, -4.0f));
    EXPECT_EQ (log.events, (Events { "editStart", "begin", "write", "change" }));
    ASSERT_EQ (log.written.size(), 1u);
    // The write carries the unrounded normalised value, about 0.5085 or 64.58 in plain units;
    // rounding to a whole step is left to the parameter.
    EXPECT_NEAR (log.written[0], 64.0f / 127.0f + 1.0f / 220.0f, 1.0e-6f);
}

// Three moves give three writes inside one edit. Without a writer the field brackets them with
// begin and end itself; with one it sends neither, so gestures are the writer's business. The
// change callback follows each write, and end comes before editEnd.
TEST_F (ValueFieldDrag, ADragIsOneEditInTheHostsOrderWithAndWithoutWriter)
{
    for (const bool withWriter : { false, true })
    {
        // useWriter can only install a writer, so each pass starts by removing it.
        field.writer = nullptr;
        if (withWriter)
            useWriter();
        setPlain (start, 64.0f);
        mouse.press (inBox);
        mouse.dragTo (up10);
        mouse.dragTo (inBox.translated (0.0f, -20.0f));
        // 64 / 127 + 297 / 220 is about 1.85, which is written as 1.
        mouse.dragTo (inBox.translated (0.0f, -300.0f)); // clamps at the top and still reports
        mouse.release (inBox.translated (0.0f, -300.0f));

        const Events expected = withWriter ? Events { "editStart", "writer", "write", "change", "writer", "write",
                                                      "change",    "writer", "write", "change", "editEnd" }
                                           : Events { "editStart", "begin", "write",  "change", "write",
                                                      "change",    "write", "change", "end",    "editEnd" };
        EXPECT_EQ (log.events, expected) << (withWriter ? "with writer" : "without writer");
        EXPECT_FLOAT_EQ (log.written.back(), 1.0f);
        EXPECT_FALSE (field.isDragging());
    }
}

// Only vertical travel counts towards the threshold, so 30 px sideways is still a click.
TEST_F (ValueFieldDrag, AClickOrAHorizontalDragOpensTypingWithTheWholeTextSelected)
{
    field.suffix = " s";
    // The suffix is a plain member, so the shown text is rebuilt by hand after setting it.
    field.refresh (false);
    EXPECT_EQ (field.shownText(), "64 s");
    for (const float dx : { 0.0f, 30.0f })
    {
        mouse.press (inBox);
        mouse.dragTo (inBox.translated (dx, 0.0f));
        mouse.release (inBox.translated (dx, 0.0f));
        ASSERT_NE (field.typing, nullptr) << dx;
        EXPECT_EQ (field.typing->getText(), "64"); // the suffix is shown but never typed
        EXPECT_EQ (field.typing->getHighlightedRegion(), juce::Range<int> (0, 2));
        // In the 120 x 40 field the editor leaves 1 px at the left, right and bottom, and the top
        // 16 px uncovered.
        EXPECT_EQ (field.typing->getBounds(), juce::Rectangle<int> (1, 16, 118, 23));
        EXPECT_TRUE (log.events.empty());
        // Closes the editor silently, so the next pass presses a field that is not typing and the
        // log stays empty.
        field.endEdit (false, false);
    }
}

TEST_F (ValueFieldDrag, ReleaseOpensTypingOnlyWhileTheAmountStayedZero)
{
    // Past the threshold but no pixel beyond it: nothing was written, so the release types.
    mouse.press (inBox);
    mouse.dragTo (inBox.translated (0.0f, -3.0f));
    mouse.release (inBox.translated (0.0f, -3.0f));
    EXPECT_NE (field.typing, nullptr);
    EXPECT_TRUE (log.events.empty());
    field.endEdit (false, false);

    // Back down through the press point moves the amount: an edit, no typing.
    mouse.press (inBox);
    mouse.dragTo (inBox.translated (0.0f, -3.0f));
    // Zero lies where the threshold was crossed, 3 px above the press, so this point is 6 px down
    // from it.
    mouse.dragTo (inBox.translated (0.0f, 3.0f));
    // Released 3 px away from the last move, yet no second write follows: the release position
    // does not change the value.
    mouse.release (inBox);
    EXPECT_EQ (field.typing, nullptr);
    EXPECT_EQ (log.events, (Events { "editStart", "begin", "write", "change", "end", "editEnd" }));
    EXPECT_FLOAT_EQ (plain (start), 61.0f); // 64 - 127 * 6 / 220 = 60.5, quantised up
}

// The new parameter must not inherit the old press. Otherwise the later moves would write to tempo
// from a drag that began on start, or the release would open typing on it.
TEST_F (ValueFieldDrag, BindDuringADragClosesTheGestureOnceAndIgnoresTheRestOfThePress)
{
    mouse.press (inBox);
    mouse.dragTo (up10);
    field.bind (&tempo, false);
    EXPECT_EQ (log.events, (Events { "editStart", "begin", "write", "change", "end", "editEnd" }));
    log.clear();
    mouse.dragTo (inBox.translated (0.0f, -30.0f));
    mouse.release (inBox.translated (0.0f, -30.0f));
    EXPECT_TRUE (log.events.empty());
    EXPECT_FLOAT_EQ (plain (tempo), 120.0f);
    EXPECT_EQ (field.typing, nullptr);
}

// The host must still get the end that matches its begin, while the owner, which may be going away
// too, is not called back. The onEditEnd hook is set so that such a call would show in the log. No
// onChange is set, hence no "change" after the write.
TEST_F (ValueFieldDrag, DestructionDuringADragClosesTheGestureOnceWithoutEditEnd)
{
    auto doomed = std::make_unique<vlm::ui::ValueField> ("Start");
    doomed->setBounds (0, 0, 120, 40);
    doomed->bind (&start, false);
    doomed->onEditStart = [this] { log.add ("editStart"); };
    doomed->onEditEnd = [this] { log.add ("editEnd"); };
    vlm::test::Pointer pointer (*doomed);
    pointer.press (inBox);
    pointer.dragTo (up10);
    doomed.reset();
    EXPECT_EQ (log.events, (Events { "editStart", "begin", "write", "end" }));
}

// Just the sign of the delta matters: 5.0 and 0.1 both move one unit. The step is added without
// snapping, so 120.5 becomes 121.5, and the result is held inside the range.
TEST_F (ValueFieldDrag, TheWheelTakesOneStepPerEventAsAWholeEdit)
{
    const struct
    {
        const char* what;
        juce::RangedAudioParameter* parameter;
        float from;
        float delta;
        float expected;
    } cases[] = {
        { "start up", &start, 64.0f, 0.1f, 65.0f },
        { "start big step is still one", &start, 64.0f, 5.0f, 65.0f },
        { "start down", &start, 64.0f, -0.01f, 63.0f },
        { "start at the top", &start, 127.0f, 1.0f, 127.0f },
        { "start at the bottom", &start, 0.0f, -1.0f, 0.0f },
        { "tempo a whole unit", &tempo, 120.5f, 1.0f, 121.5f },
        { "duration a whole unit", &duration, 2.0f, 1.0f, 3.0f },
        { "duration held at its start", &duration, 0.5f, -1.0f, 0.1f },
    };
    for (const auto& c : cases)
    {
        auto& parameter = *c.parameter;
        field.bind (&parameter, false);
        setPlain (parameter, c.from);
        mouse.wheel (inBox, c.delta);
        EXPECT_NEAR (plain (parameter), c.expected, 1.0e-3f) << c.what;
        // Even a step that cannot move the value is written as one whole edit.
        EXPECT_EQ (log.events, (Events { "editStart", "begin", "write", "end", "change", "editEnd" })) << c.what;
    }

    useWriter();
    field.bind (&start, false);
    setPlain (start, 10.0f);
    mouse.wheel (inBox, 1.0f);
    EXPECT_EQ (log.events, (Events { "editStart", "writer", "write", "change", "editEnd" }));
}

TEST_F (ValueFieldDrag, WhatIgnoresDragAndWheel)
{
    const struct
    {
        const char* what;
        std::function<void (vlm::ui::ValueField&)> setUp;
        bool clickTypes;
    } cases[] = {
        { "unbound", [] (auto& f) { f.bind (nullptr, false); }, false },
        { "typing only", [] (auto& f) { f.typingOnly = true; }, true },
        { "fixed text", [] (auto& f) { f.setFixedText ("Fader 1"); }, false },
        { "right button", [] (auto&) {}, false },
    };
    for (const auto& c : cases)
    {
        // Undoes the rows that unbind the field or give it a fixed text.
        field.bind (&start, false);
        field.setFixedText ({});
        c.setUp (field);
        // Cleared after the set-up, so that only the pointer's effects are judged.
        log.clear();
        const bool right = juce::String (c.what) == "right button";
        if (right)
            mouse.pressRight (inBox);
        else
            mouse.press (inBox);
        // For the typing-only row these 50 px are no drag, so the release opens typing as a click
        // would.
        mouse.dragTo (inBox.translated (0.0f, -50.0f));
        mouse.release (inBox.translated (0.0f, -50.0f));
        if (! right) // the wheel has no button
            mouse.wheel (inBox, 1.0f);
        EXPECT_TRUE (log.events.empty()) << c.what;
        EXPECT_FLOAT_EQ (plain (start), 64.0f) << c.what;
        EXPECT_EQ (field.typing != nullptr, c.clickTypes) << c.what;
        field.endEdit (false, false);
    }
    field.bind (nullptr, false);
    EXPECT_EQ (field.shownText(), "-");
    field.beginEdit(); // typing needs a parameter
    EXPECT_EQ (field.typing, nullptr);
}
