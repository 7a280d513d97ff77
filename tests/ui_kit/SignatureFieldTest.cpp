/*
 * Exercises a time signature field through pointer, wheel and keyboard, and checks both the pair
 * it shows and the exact order of what it reports. The field, its callbacks and the parameter's
 * processor all write to one log, so a test can see how the gesture on the host's side nests
 * inside the field's own edit. set() brings parameter and field to a known pair and empties the
 * log, which is why most cases begin with it. Typing takes a further path, from beginEdit through
 * keys in the editor to Return, Escape, Tab or a loss of focus.
 */
#include "ui_kit/SignatureField.h"
#include "FieldFixture.h"
#include "model/ValueTexts.h"

#include <gtest/gtest.h>

using vlm::test::pressKey;
using vlm::test::settle;
using vlm::test::typeKeys;
using Events = std::vector<std::string>;
using Part = vlm::ui::SignatureField::Part;

namespace
{
// Starts with the field bound and showing 4/4 and with the log empty. The callbacks are in place
// before bind(), and whatever binding and the first set() log is cleared away by the time a test
// body runs.
class SignatureFieldEdits : public vlm::test::ProductLook
{
protected:
    SignatureFieldEdits()
    {
        field.setBounds (0, 0, 120, 40);
        field.onEditStart = [this] { log.add ("editStart"); };
        field.onChange = [this] { log.add ("change"); };
        field.onEditEnd = [this] { log.add ("editEnd"); };
        field.onTypingDone = [this] { log.add ("typingDone"); };
        field.bind (&signature);
        set (4, 4);
    }

    void set (int numerator, int denominator)
    {
        // The parameter holds an index into a table of pairs, not the two numbers. A pair outside
        // the table gives a negative index; the assertion then leaves set() but not the test that
        // called it.
        const int index = vlm::signatureIndexOf (numerator, denominator);
        ASSERT_GE (index, 0);
        signature.setValueNotifyingHost (signature.convertTo0to1 ((float) index));
        field.refresh();
        // Must come last, because the write above is itself recorded as "write" and would
        // otherwise head each list of expected events.
        log.clear();
    }

    std::pair<int, int> shown() const
    {
        const auto s = field.getSignature();
        return { s.numerator, s.denominator };
    }

    void useWriter()
    {
        // Stands in for a caller that does its own writing. It logs "writer" and then sets the
        // value, so the "write" that follows comes from the processor, which shows that the value
        // went through here.
        field.writer = [this] (juce::RangedAudioParameter& p, float v)
        {
            log.add ("writer");
            p.setValueNotifyingHost (v);
        };
    }

    const juce::Point<float> top { 26.0f, 27.0f };    // numerator box
    const juce::Point<float> bottom { 94.0f, 27.0f }; // denominator box
    const juce::Point<float> gap { 60.0f, 27.0f };
    const juce::Point<float> captionRow { 30.0f, 5.0f };

    // The order of these members matters. The processor needs the log, the parameter comes from
    // the processor, and the field is bound to the parameter. They are destroyed in reverse, so
    // the field goes while its parameter and the log still exist.
    vlm::test::EditLog log;
    vlm::test::RecordingProcessor processor { log };
    juce::RangedAudioParameter& signature = processor.add ("s1_sig");
    vlm::ui::SignatureField field;
    vlm::test::Pointer mouse { field };
};

const juce::KeyPress tabKey (juce::KeyPress::tabKey);
const juce::KeyPress shiftTabKey (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0);
} // namespace

TEST_F (SignatureFieldEdits, TheBoxesAndTheirParts)
{
    // The boxes are 51 wide with 17 between them: 0.5 to 51.5 and 68.5 to 119.5. The gap point at
    // 60 lies in neither, and the caption row lies above both tops at 15.5.
    EXPECT_EQ (field.topBox(), juce::Rectangle<float> (0.5f, 15.5f, 51.0f, 24.0f));
    EXPECT_EQ (field.bottomBox(), juce::Rectangle<float> (68.5f, 15.5f, 51.0f, 24.0f));
    EXPECT_EQ (field.partAt (top), Part::numerator);
    EXPECT_EQ (field.partAt (bottom), Part::denominator);
    EXPECT_EQ (field.partAt (gap), Part::none);
    EXPECT_EQ (field.partAt (captionRow), Part::none);
    EXPECT_EQ (field.index(), 2);
}

TEST_F (SignatureFieldEdits, DraggingFollowsTheDistanceFromThePress)
{
    // Only whole steps count: 12 px up at 5 px a step makes 2 steps, so 4 becomes 6. Results are
    // held within 1 to 99 for the numerator and 2 to 64 for the denominator. A denominator of 1
    // can be a starting value, but a drag from it in either direction ends on 2.
    const struct
    {
        const char* what;
        std::pair<int, int> from;
        bool onDenominator;
        float up; // pixels, up positive
        bool shift;
        std::pair<int, int> expected;
    } cases[] = {
        { "numerator 5 px a step", { 4, 4 }, false, 12.0f, false, { 6, 4 } },
        { "numerator fine, 15 px a step", { 4, 4 }, false, 15.0f, true, { 5, 4 } },
        { "numerator held at 1", { 4, 4 }, false, -100.0f, false, { 1, 4 } },
        { "numerator held at 99", { 4, 4 }, false, 1000.0f, false, { 99, 4 } },
        { "numerator keeps an eighth", { 7, 8 }, false, 5.0f, false, { 8, 8 } },
        { "denominator 12 px a place", { 4, 4 }, true, 12.0f, false, { 4, 8 } },
        { "denominator two places", { 4, 4 }, true, 24.0f, false, { 4, 16 } },
        { "denominator down", { 4, 4 }, true, -12.0f, false, { 4, 2 } },
        { "denominator held at 2", { 4, 4 }, true, -100.0f, false, { 4, 2 } },
        { "denominator held at 64", { 4, 4 }, true, 1000.0f, false, { 4, 64 } },
        { "a whole note lands on 2 going up", { 3, 1 }, true, 12.0f, false, { 3, 2 } },
        { "a whole note lands on 2 going down", { 3, 1 }, true, -12.0f, false, { 3, 2 } },
    };
    for (const auto& c : cases)
    {
        set (c.from.first, c.from.second);
        const auto at = c.onDenominator ? bottom : top;
        const auto mods = c.shift ? vlm::test::shiftDrag() : juce::ModifierKeys();
        mouse.press (at, mods);
        // Screen y grows downwards, so up is negated here.
        mouse.dragTo (at.translated (0.0f, -c.up), mods);
        mouse.release (at.translated (0.0f, -c.up));
        EXPECT_EQ (shown(), c.expected) << c.what;
        // During a drag "change" comes before "end", since the gesture stays open until the button
        // is released.
        EXPECT_EQ (log.events, (Events { "editStart", "begin", "write", "change", "end", "editEnd" })) << c.what;
        EXPECT_EQ (field.typingEditor(), nullptr) << c.what;
    }
}

TEST_F (SignatureFieldEdits, ADragIsOneEditInTheHostsOrderWithAndWithoutWriter)
{
    // A writer takes over the gesture as well as the value: with one set, the field sends neither
    // "begin" nor "end", while editStart and editEnd still frame the drag.
    for (const bool withWriter : { false, true })
    {
        field.writer = nullptr;
        if (withWriter)
            useWriter();
        set (4, 4);
        mouse.press (top);
        mouse.dragTo (top.translated (0.0f, -2.0f)); // under the threshold
        mouse.dragTo (top.translated (0.0f, -4.0f)); // past it, still 4/4: no edit yet
        // The fifth pixel completes the first step, so the edit opens here and not at the press or
        // at the threshold. Had it opened earlier, the host would see gestures without a write.
        mouse.dragTo (top.translated (0.0f, -5.0f));
        mouse.dragTo (top.translated (0.0f, -6.0f)); // the same 5/4, written and reported again
        mouse.release (top.translated (0.0f, -6.0f));
        const Events expected =
            withWriter ? Events { "editStart", "writer", "write", "change", "writer", "write", "change", "editEnd" }
                       : Events { "editStart", "begin", "write", "change", "write", "change", "end", "editEnd" };
        EXPECT_EQ (log.events, expected) << (withWriter ? "with writer" : "without writer");
        EXPECT_EQ (shown(), std::make_pair (5, 4));
    }
}

TEST_F (SignatureFieldEdits, ADragThatWritesNothingOpensTypingInThePressedBox)
{
    // The movements stay short of a step: 2 px is under the threshold, 11 px up is less than the
    // 12 of a denominator place, and the 20 px sideways do not count. Part::none is no expected
    // result here but marks the case dragged with Shift, which must open the numerator.
    for (const auto& [from, to, part] : { std::tuple { top, top.translated (0.0f, -2.0f), Part::numerator },
                                          std::tuple { bottom, bottom.translated (20.0f, -11.0f), Part::denominator },
                                          std::tuple { top, top.translated (0.0f, -12.0f), Part::none } })
    {
        if (part == Part::none) // fine steps of 15 px: 12 px up is still 4/4
        {
            mouse.press (from, vlm::test::shiftDrag());
            mouse.dragTo (to, vlm::test::shiftDrag());
        }
        else
        {
            mouse.press (from);
            mouse.dragTo (to);
        }
        mouse.release (to);
        EXPECT_TRUE (log.events.empty());
        EXPECT_EQ (field.typingPart(), part == Part::none ? Part::numerator : part);
        ASSERT_NE (field.typingEditor(), nullptr);
        EXPECT_EQ (field.typingEditor()->getText(), "4");
        // Ends typing before the next case. The log is not cleared in this loop, so this call must
        // add nothing to it either.
        field.endEdit (false, Part::none, false);
    }
}

TEST_F (SignatureFieldEdits, TheWheelStepsOnePlaceAsAWholeEdit)
{
    // The sign of the delta decides, not its size: 0.2 gives one step up and -3.0 one step down.
    // Outside the denominator box the numerator is stepped, even in the caption right above the
    // denominator.
    const struct
    {
        const char* what;
        std::pair<int, int> from;
        juce::Point<float> at;
        float delta;
        std::pair<int, int> expected;
    } cases[] = {
        { "numerator up", { 4, 4 }, { 26.0f, 27.0f }, 0.2f, { 5, 4 } },
        { "numerator down", { 4, 4 }, { 26.0f, 27.0f }, -3.0f, { 3, 4 } },
        { "numerator held at 1", { 1, 4 }, { 26.0f, 27.0f }, -1.0f, { 1, 4 } },
        { "numerator held at 99", { 99, 8 }, { 26.0f, 27.0f }, 1.0f, { 99, 8 } },
        { "the gap steps the numerator", { 4, 4 }, { 60.0f, 27.0f }, 1.0f, { 5, 4 } },
        { "the caption steps the numerator", { 4, 4 }, { 94.0f, 5.0f }, 1.0f, { 5, 4 } },
        { "denominator up", { 4, 4 }, { 94.0f, 27.0f }, 1.0f, { 4, 8 } },
        { "denominator down", { 4, 4 }, { 94.0f, 27.0f }, -1.0f, { 4, 2 } },
        { "denominator held at 64", { 4, 64 }, { 94.0f, 27.0f }, 1.0f, { 4, 64 } },
        { "a whole note lands on 2", { 3, 1 }, { 94.0f, 27.0f }, -1.0f, { 3, 2 } },
    };
    for (const auto& c : cases)
    {
        set (c.from.first, c.from.second);
        mouse.wheel (c.at, c.delta);
        EXPECT_EQ (shown(), c.expected) << c.what;
        // A step held at a limit still makes a full edit with a write. Unlike in a drag, the
        // gesture is closed before "change", because the single write completes it.
        EXPECT_EQ (log.events, (Events { "editStart", "begin", "write", "end", "change", "editEnd" })) << c.what;
    }
    log.clear();
    // A delta of 0 has no direction and must not open an edit.
    mouse.wheel (top, 0.0f);
    EXPECT_TRUE (log.events.empty());
}

TEST_F (SignatureFieldEdits, TypedNumbersAndPairs)
{
    // A typed denominator snaps to the nearest one allowed, and a tie goes down: 6 lies between 4
    // and 8 and gives 4, and 48 between 32 and 64 gives 32. Retyping the same number still writes,
    // whereas input that gives no usable number leaves the pair alone and only ends typing.
    const struct
    {
        const char* what;
        Part part;
        const char* typed; // nullptr: nothing typed
        std::pair<int, int> expected;
        bool writes;
    } cases[] = {
        { "a numerator", Part::numerator, "7", { 7, 4 }, true },
        { "a numerator above 99", Part::numerator, "150", { 99, 4 }, true },
        { "the same numerator retyped", Part::numerator, "4", { 4, 4 }, true },
        { "zero", Part::numerator, "0", { 4, 4 }, false },
        { "letters are not taken", Part::numerator, "abc", { 4, 4 }, false },
        { "nothing typed", Part::numerator, nullptr, { 4, 4 }, false },
        { "a tie keeps the smaller denominator", Part::denominator, "6", { 4, 4 }, true },
        { "48 snaps to 32", Part::denominator, "48", { 4, 32 }, true },
        { "3 snaps to 2", Part::denominator, "3", { 4, 2 }, true },
        { "a whole pair in the numerator", Part::numerator, "7/8", { 7, 8 }, true },
        { "a whole pair in the denominator", Part::denominator, "7/8", { 7, 8 }, true },
        { "a pair snapped as the parameter reads it", Part::numerator, "12/5", { 12, 4 }, true },
        { "a pair without a denominator", Part::numerator, "7/", { 4, 4 }, false },
        { "a pair without a numerator", Part::denominator, "/8", { 4, 4 }, false },
    };
    for (const auto& c : cases)
    {
        set (4, 4);
        field.beginEdit (c.part);
        ASSERT_NE (field.typingEditor(), nullptr) << c.what;
        // The editor opens with its single character "4" selected, so the first key typed replaces
        // it instead of making "47".
        EXPECT_EQ (field.typingEditor()->getHighlightedRegion(), juce::Range<int> (0, 1)) << c.what;
        if (c.typed != nullptr)
            typeKeys (*field.typingEditor(), c.typed);
        pressKey (*field.typingEditor(), juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_EQ (field.typingEditor(), nullptr) << c.what;
        EXPECT_EQ (shown(), c.expected) << c.what;
        const Events expected = c.writes
                                    ? Events { "editStart", "begin", "write", "end", "change", "editEnd", "typingDone" }
                                    : Events { "typingDone" };
        EXPECT_EQ (log.events, expected) << c.what;
    }
}

TEST_F (SignatureFieldEdits, DigitsPastAnyIntegerSaturateInsteadOfWrapping)
{
    // The box takes five characters from the keyboard, but a text set into it whole (by an
    // accessibility client, say) is not cut: it still reads as the largest number.
    const struct
    {
        Part part;
        const char* text;
        std::pair<int, int> expected;
    } cases[] = {
        { Part::numerator, "18446744073709551617", { 99, 4 } },
        { Part::numerator, "9223372036854775808", { 99, 4 } },
        { Part::numerator, "99999999999999999999999999999999", { 99, 4 } },
        { Part::denominator, "18446744073709551620", { 4, 64 } },
    };
    for (const auto& c : cases)
    {
        set (4, 4);
        field.beginEdit (c.part);
        ASSERT_NE (field.typingEditor(), nullptr) << c.text;
        field.typingEditor()->setText (c.text, true);
        pressKey (*field.typingEditor(), juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_EQ (shown(), c.expected) << c.text;
    }
}

TEST_F (SignatureFieldEdits, EscapeDiscardsAndFocusLossCommitsQuietly)
{
    field.beginEdit (Part::numerator);
    typeKeys (*field.typingEditor(), "9");
    pressKey (*field.typingEditor(), juce::KeyPress (juce::KeyPress::escapeKey));
    // Escape ends typing without an edit, so no editStart appears, yet typingDone is still
    // reported.
    EXPECT_EQ (log.events, (Events { "typingDone" }));
    EXPECT_EQ (shown(), std::make_pair (4, 4));

    log.clear();
    field.beginEdit (Part::denominator);
    typeKeys (*field.typingEditor(), "8");
    field.typingEditor()->focusLost (juce::Component::focusChangedByMouseClick);
    settle();
    EXPECT_EQ (field.typingEditor(), nullptr);
    // The value is committed as with Return, but "typingDone" is missing: that report belongs to
    // typing ended by a key.
    EXPECT_EQ (log.events, (Events { "editStart", "begin", "write", "end", "change", "editEnd" }));
    EXPECT_EQ (shown(), std::make_pair (4, 8));
}

TEST_F (SignatureFieldEdits, TabMovesBetweenTheBoxesAndLeavesThroughOnTab)
{
    std::vector<bool> tabs;
    field.onTab = [&] (bool shift)
    {
        log.add ("tab");
        tabs.push_back (shift);
    };
    const struct
    {
        const char* what;
        Part from;
        juce::KeyPress key;
        Part next; // none: left the field
    } cases[] = {
        { "Tab in the numerator", Part::numerator, tabKey, Part::denominator },
        { "Shift+Tab in the denominator", Part::denominator, shiftTabKey, Part::numerator },
        { "Tab in the denominator", Part::denominator, tabKey, Part::none },
        { "Shift+Tab in the numerator", Part::numerator, shiftTabKey, Part::none },
    };
    for (const auto& c : cases)
    {
        set (4, 4);
        tabs.clear();
        field.beginEdit (c.from);
        typeKeys (*field.typingEditor(), c.from == Part::numerator ? "6" : "8");
        // The key goes straight to the editor so that the test can look before settle() runs what
        // is pending. At that point the field must still be typing in the box it came from.
        field.typingEditor()->keyPressed (c.key);
        EXPECT_EQ (field.typingPart(), c.from) << c.what << ": handled a turn later";
        settle();
        EXPECT_EQ (field.typingPart(), c.next) << c.what;
        EXPECT_EQ (shown(), c.from == Part::numerator ? std::make_pair (6, 4) : std::make_pair (4, 8)) << c.what;
        // The box being left is committed first, whether typing moves to the other box or leaves
        // the field. "tab" follows the finished edit, and no "typingDone" appears while onTab is
        // set.
        Events expected { "editStart", "begin", "write", "end", "change", "editEnd" };
        if (c.next == Part::none)
            expected.push_back ("tab");
        EXPECT_EQ (log.events, expected) << c.what;
        EXPECT_EQ (tabs, c.next == Part::none ? std::vector<bool> { c.key.getModifiers().isShiftDown() }
                                              : std::vector<bool> {})
            << c.what;
        field.endEdit (false, Part::none, false);
    }

    // Without onTab, leaving by Tab is the end of typing.
    field.onTab = nullptr;
    // Nothing is typed this time, so Tab commits nothing and the log holds the end of typing
    // alone.
    set (4, 4);
    field.beginEdit (Part::denominator);
    pressKey (*field.typingEditor(), tabKey);
    EXPECT_EQ (log.events, (Events { "typingDone" }));
}

TEST_F (SignatureFieldEdits, UnboundAndMissingPairsWriteNothing)
{
    // A pair outside the table is dropped whole, not moved to the nearest one as typed input is.
    field.setSignature (4, 3); // not in the table
    field.setSignature (100, 4);
    EXPECT_TRUE (log.events.empty());
    field.setSignature (3, 1);
    EXPECT_EQ (shown(), std::make_pair (3, 1));

    field.bind (nullptr);
    log.clear();
    // Without a parameter the field falls back to index 2, which is 4/4, although the parameter it
    // was bound to still holds 3/1.
    EXPECT_EQ (field.index(), 2);
    EXPECT_EQ (shown(), std::make_pair (4, 4));
    mouse.press (top);
    mouse.dragTo (top.translated (0.0f, -40.0f));
    mouse.release (top.translated (0.0f, -40.0f));
    mouse.wheel (bottom, 1.0f);
    field.beginEdit (Part::numerator);
    field.setSignature (7, 8);
    EXPECT_EQ (field.typingEditor(), nullptr);
    EXPECT_TRUE (log.events.empty());
    // Read from the parameter itself, as the unbound field can no longer tell. The 3 left from 3/1
    // shows that none of the actions above reached it.
    EXPECT_EQ (vlm::kSignatures[(size_t) juce::roundToInt (signature.convertFrom0to1 (signature.getValue()))].numerator,
               3);
}

TEST_F (SignatureFieldEdits, BindOrDestructionDuringADragClosesTheGestureOnce)
{
    mouse.press (top);
    mouse.dragTo (top.translated (0.0f, -10.0f));
    // Binding again in mid-drag ends the drag, even to the same parameter: the open gesture gets
    // its "end" at once, and the further movement and the release below must log nothing.
    field.bind (&signature);
    EXPECT_EQ (log.events, (Events { "editStart", "begin", "write", "change", "end", "editEnd" }));
    log.clear();
    mouse.dragTo (top.translated (0.0f, -30.0f));
    mouse.release (top.translated (0.0f, -30.0f));
    EXPECT_TRUE (log.events.empty());

    auto doomed = std::make_unique<vlm::ui::SignatureField>();
    doomed->setBounds (0, 0, 120, 40);
    doomed->bind (&signature);
    // onEditEnd is set so that its absence from the expected list means something: destruction
    // closes the host's gesture with "end" but does not call back.
    doomed->onEditEnd = [this] { log.add ("editEnd"); };
    vlm::test::Pointer pointer (*doomed);
    pointer.press (top);
    pointer.dragTo (top.translated (0.0f, -10.0f));
    doomed.reset();
    // The fixture's own field is still bound to this parameter and has onChange set, so the list
    // also shows that it does not report a write made by another field.
    EXPECT_EQ (log.events, (Events { "begin", "write", "end" }));
}
