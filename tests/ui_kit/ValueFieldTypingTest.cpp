/*
 * Checks how typing in the field begins, commits and ends. beginEdit() opens an editor with the
 * current text, reachable as field.typing, and the ways out differ in what they write and whom
 * they tell. Return and Tab commit accepted text, Escape discards it, losing focus commits without
 * typingDone, and an owner can close the editor without writing. The log shows each path by its
 * events. Some paths finish a turn of the message loop later, so these tests let the loop run
 * before checking.
 */
#include "ValueFieldFixture.h"

#include <gtest/gtest.h>

using vlm::test::Events;
using vlm::test::pressKey;
using vlm::test::typeKeys;

namespace
{
class ValueFieldTyping : public vlm::test::ValueFieldFixture
{
};

const juce::KeyPress returnKey (juce::KeyPress::returnKey);
const juce::KeyPress escapeKey (juce::KeyPress::escapeKey);
const juce::KeyPress tabKey (juce::KeyPress::tabKey);
const juce::KeyPress shiftTabKey (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0);
} // namespace

// Whether the user typed decides the write, not whether the value differs: retyping 64 is a full
// edit, while Return on the untouched text reports typingDone alone. Refused text ends typing in
// the same way, without a write.
TEST_F (ValueFieldTyping, ReturnWritesAcceptedTextAsOneEdit)
{
    const struct
    {
        const char* what;
        const char* typed; // nullptr: type nothing
        std::function<bool (const juce::String&)> validator;
        float expected;
        bool writes;
    } cases[] = {
        { "a number", "12", nullptr, 12.0f, true },
        { "clamped by the parameter", "300", nullptr, 127.0f, true },
        { "the same text retyped", "64", nullptr, 64.0f, true },
        { "nothing typed", nullptr, nullptr, 64.0f, false },
        { "not a number", "abc", nullptr, 64.0f, false },
        { "a validator's refusal", "12", [] (const juce::String&) { return false; }, 64.0f, false },
        { "a validator's yes to a note", "C3", [] (const juce::String&) { return true; }, 0.0f, true },
    };
    for (const auto& c : cases)
    {
        field.bind (&start, false);
        setPlain (start, 64.0f);
        // Assigned in each pass, so a null entry also removes the validator of the row before.
        field.validator = c.validator;
        field.beginEdit();
        ASSERT_NE (field.typing, nullptr);
        if (c.typed != nullptr)
            typeKeys (*field.typing, c.typed);
        pressKey (*field.typing, returnKey);
        EXPECT_EQ (field.typing, nullptr) << c.what;
        EXPECT_FLOAT_EQ (plain (start), c.expected) << c.what;
        const Events expected = c.writes
                                    ? Events { "editStart", "begin", "write", "end", "change", "editEnd", "typingDone" }
                                    : Events { "typingDone" };
        EXPECT_EQ (log.events, expected) << c.what;
    }
}

// One backspace empties the editor because the whole text is selected. Empty text is refused
// rather than read as 0.
TEST_F (ValueFieldTyping, AnEmptyTextWritesNothing)
{
    field.beginEdit();
    pressKey (*field.typing, juce::KeyPress (juce::KeyPress::backspaceKey));
    EXPECT_TRUE (field.typing->isEmpty());
    pressKey (*field.typing, returnKey);
    EXPECT_EQ (log.events, (Events { "typingDone" }));
}

// Escape still reports typingDone, since the user ended typing on purpose. Losing focus writes the
// text but leaves typingDone out, as the user has already moved elsewhere.
TEST_F (ValueFieldTyping, EscapeDiscardsAndFocusLossCommitsQuietly)
{
    field.beginEdit();
    typeKeys (*field.typing, "99");
    pressKey (*field.typing, escapeKey);
    EXPECT_EQ (field.typing, nullptr);
    EXPECT_EQ (log.events, (Events { "typingDone" }));
    EXPECT_FLOAT_EQ (plain (start), 64.0f);

    log.clear();
    useWriter();
    field.beginEdit();
    typeKeys (*field.typing, "99");
    // Called directly, so the test does not depend on which window really holds the focus.
    field.typing->focusLost (juce::Component::focusChangedByMouseClick);
    vlm::test::settle();
    EXPECT_EQ (field.typing, nullptr);
    EXPECT_EQ (log.events, (Events { "editStart", "writer", "write", "change", "editEnd" }));
    EXPECT_FLOAT_EQ (plain (start), 99.0f);
}

// The commit comes first, so onTab runs with the value already written and the old editor gone. It
// takes the place of typingDone, and its argument is true for Shift+Tab.
TEST_F (ValueFieldTyping, TabCommitsThenHandsOverWithoutTypingDone)
{
    std::vector<bool> tabs;
    field.onTab = [&] (bool backwards)
    {
        log.add ("tab");
        tabs.push_back (backwards);
    };
    for (const auto& key : { tabKey, shiftTabKey })
    {
        log.clear();
        field.beginEdit();
        typeKeys (*field.typing, "5");
        // Sent straight to the editor, so the state before the message loop turns can be checked.
        field.typing->keyPressed (key);
        // The commit waits a turn of the message loop: the editor is still there.
        EXPECT_NE (field.typing, nullptr);
        vlm::test::settle();
        EXPECT_EQ (field.typing, nullptr);
        EXPECT_EQ (log.events, (Events { "editStart", "begin", "write", "end", "change", "editEnd", "tab" }));
    }
    EXPECT_EQ (tabs, (std::vector<bool> { false, true }));

    // Without onTab, Tab ends typing like Return.
    field.onTab = nullptr;
    log.clear();
    field.beginEdit();
    typeKeys (*field.typing, "7");
    pressKey (*field.typing, tabKey);
    EXPECT_EQ (log.events, (Events { "editStart", "begin", "write", "end", "change", "editEnd", "typingDone" }));
    EXPECT_FLOAT_EQ (plain (start), 7.0f);
}

// The pending commit is lost with the field: no tab is reported and the typed 5 is not written
// either. The deletion has to fall between the key press and settle() to catch the commit while it
// waits.
TEST_F (ValueFieldTyping, AFieldGoneBeforeItsTabArrivesIsNotTouched)
{
    auto doomed = std::make_unique<vlm::ui::ValueField> ("Start");
    doomed->bind (&start, false);
    doomed->onTab = [this] (bool) { log.add ("tab"); };
    doomed->beginEdit();
    typeKeys (*doomed->typing, "5");
    doomed->typing->keyPressed (tabKey);
    doomed.reset();
    vlm::test::settle();
    EXPECT_TRUE (log.events.empty());
    EXPECT_FLOAT_EQ (plain (start), 64.0f);
}

// The typed 5 is dropped in every row. For endEdit, the second argument decides whether typingDone
// is sent; the other ways of closing send nothing. Binding the parameter that is already bound
// closes the editor too.
TEST_F (ValueFieldTyping, OwnersCloseTypingWithoutWriting)
{
    const struct
    {
        const char* what;
        std::function<void (vlm::ui::ValueField&)> close;
        Events expected;
    } cases[] = {
        { "endEdit before an undo step", [] (auto& f) { f.endEdit (false, false); }, {} },
        { "endEdit notifying", [] (auto& f) { f.endEdit (false, true); }, { "typingDone" } },
        { "a fixed text", [] (auto& f) { f.setFixedText ("Fader 1"); }, {} },
        { "bind", [this] (auto& f) { f.bind (&start, false); }, {} },
        { "another beginEdit", [] (auto& f) { f.beginEdit(); }, {} },
    };
    for (const auto& c : cases)
    {
        // The fixed text row leaves its text behind, and the next beginEdit must find an ordinary
        // field.
        field.setFixedText ({});
        field.beginEdit();
        typeKeys (*field.typing, "5");
        log.clear();
        c.close (field);
        EXPECT_EQ (log.events, c.expected) << c.what;
        EXPECT_FLOAT_EQ (plain (start), 64.0f) << c.what;
        // The last row leaves a fresh editor open, so it is closed here.
        field.endEdit (false, false);
    }
}

// While a fixed text is set, a press never opens typing, and the cursor shows a hand only once a
// click hook exists. Clearing the text brings back the parameter's value and the typing cursor,
// even though the hook is still set.
TEST_F (ValueFieldTyping, FixedTextShowsAndItsClickGoesToTheOwner)
{
    int clicks = 0;
    field.setFixedText ("C3 E3 G3");
    EXPECT_EQ (field.shownText(), "C3 E3 G3");
    EXPECT_EQ (field.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    mouse.click (inBox);
    EXPECT_EQ (field.typing, nullptr); // no click hook: a fixed text ignores the press

    field.setFixedClick ([&] { ++clicks; });
    EXPECT_EQ (field.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    mouse.click (inBox);
    mouse.pressRight (inBox); // a popup-menu click is not the owner's
    EXPECT_EQ (clicks, 1);
    EXPECT_EQ (field.typing, nullptr);
    EXPECT_TRUE (log.events.empty());

    field.setFixedText ({});
    EXPECT_EQ (field.shownText(), "64");
    EXPECT_EQ (field.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::IBeamCursor));
}
