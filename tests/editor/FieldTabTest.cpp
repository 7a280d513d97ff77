#include "editor/PanelFixture.h"
#include "ui_kit/DesktopWindows.h"
#include "ui_kit/FieldFixture.h"

namespace
{
using vlm::test::FieldPanel;

/** The view in a window of its own, so that its fields are showing and take typing. */
class FieldTab : public FieldPanel
{
protected:
    FieldTab()
    {
        vlm::test::showInFront (*view);
        // Focus moves only inside a window that has it.
        // The window manager may still move the focus just after a window appears: wait until
        // the window has it and keeps it.
        const auto focused = [this] { return view->getPeer() != nullptr && view->getPeer()->isFocused(); };
        vlm::test::runUntil (focused, vlm::test::kPatienceMs);
        vlm::test::settle();
        vlm::test::runUntil (focused, vlm::test::kPatienceMs);
        choose ({ 0 });
    }
    ~FieldTab() override
    {
        for (auto* f : fields())
            f->endEdit (false, false);
        view->signatureField.endEdit (false, vlm::ui::SignatureField::none, false);
        view->removeFromDesktop();
    }

    /** Gives `c` the keyboard focus, bringing the window forward again while the window manager
        still hands the focus around after a window came or went. */
    bool focusOn (juce::Component& c)
    {
        return vlm::test::runUntil (
            [&]
            {
                if (! view->getPeer()->isFocused())
                    view->toFront (true);
                c.grabKeyboardFocus();
                return c.hasKeyboardFocus (false);
            },
            3000);
    }

    std::vector<vlm::ui::ValueField*> fields()
    {
        return { &view->triggerField, &view->ccField,    &view->channelField, &view->startField,
                 &view->endField,     &view->tempoField, &view->lengthField };
    }

    /** The name of whatever is typing now: a value field's caption, "Signature/num",
        "Signature/den", or "list" when the slot list has the focus. */
    juce::String typingNow()
    {
        juce::String found;
        for (auto* f : fields())
            if (f->typing != nullptr)
                found << f->caption;
        switch (view->signatureField.typingPart())
        {
        case vlm::ui::SignatureField::numerator:
            found << "Signature/num";
            break;
        case vlm::ui::SignatureField::denominator:
            found << "Signature/den";
            break;
        default:
            break;
        }
        if (found.isEmpty() && view->list.hasKeyboardFocus (false))
            found = "list";
        return found;
    }

    vlm::ui::ValueField& byCaption (const juce::String& caption)
    {
        for (auto* f : fields())
            if (f->caption == caption)
                return *f;
        return view->triggerField;
    }
};

struct TabCase
{
    const char* from;
    bool backwards;
    std::vector<const char*> disabled;
    const char* expected;
};

const TabCase kCases[] {
    { "Trigger", false, {}, "CC" },
    { "CC", false, {}, "Channel" },
    { "End", false, {}, "Tempo" },
    { "End", false, { "Tempo" }, "Signature/num" },
    { "Tempo", false, {}, "Signature/num" },
    { "Length", false, {}, "Trigger" },
    { "Trigger", true, {}, "Length" },
    { "Length", true, {}, "Signature/den" },
    { "Start", true, { "Channel", "CC" }, "Trigger" },
    { "Start", false, { "End", "Tempo", "Signature", "Length", "Trigger", "CC", "Channel" }, "list" },
};

class TabOrder : public FieldTab, public ::testing::WithParamInterface<TabCase>
{
};

TEST_P (TabOrder, OpensTypingInTheNextFieldThatTakesIt)
{
    const auto& c = GetParam();
    for (const auto* name : c.disabled)
    {
        if (juce::String (name) == "Signature")
            view->signatureField.setEnabled (false);
        else
            byCaption (name).setEnabled (false);
    }
    view->tabFrom (&byCaption (c.from), c.backwards);
    vlm::test::runUntil ([this] { return typingNow().isNotEmpty(); }, 2000);
    EXPECT_EQ (typingNow(), c.expected) << c.from << (c.backwards ? " backwards" : "");
}

INSTANTIATE_TEST_SUITE_P (Cycle, TabOrder, ::testing::ValuesIn (kCases));

TEST_F (FieldTab, TheSignatureFieldTabsOnToLengthAndBackToTempo)
{
    view->tabFrom (&view->signatureField, false);
    EXPECT_EQ (typingNow(), "Length");
    view->lengthField.endEdit (false, false);
    view->tabFrom (&view->signatureField, true);
    EXPECT_EQ (typingNow(), "Tempo");
}

TEST_F (FieldTab, AFieldShowingAFixedTextOrAlreadyTypingIsPassedOver)
{
    // Start and End take typing only on a ramp: the poll dims them for a drawn curve.
    view->chooseCurve (1);
    view->pollNow();
    ASSERT_TRUE (view->endField.isEnabled());
    view->channelField.setFixedText ("Console");
    view->startField.beginEdit();
    view->tabFrom (&view->ccField, false);
    EXPECT_EQ (view->endField.typing != nullptr, true) << typingNow();
    view->channelField.setFixedText ({});
}
} // namespace

namespace
{
TEST_F (FieldTab, TypedNamesCloseTheirStepWhenTheBoxLosesTheFocus)
{
    choose ({ 0, 1 });
    ASSERT_TRUE (focusOn (view->nameBox));
    vlm::test::typeKeys (view->nameBox, "Bass 1");
    vlm::test::settle();
    EXPECT_EQ (copy->getSlotName (0), "Bass 1");
    EXPECT_EQ (copy->getSlotName (1), "Bass 2");

    ASSERT_TRUE (focusOn (view->list));
    vlm::test::settle(); // the box reports its focus loss as a message
    EXPECT_EQ (copy->getUndoName(), "Rename 2 Slots");
}

TEST_F (FieldTab, ASelectionChangeTakesTheFocusFromTheNameBox)
{
    ASSERT_TRUE (focusOn (view->nameBox));
    vlm::test::typeKeys (view->nameBox, "Lead");
    vlm::test::settle();
    // The list can take the focus only while the window holds it.
    ASSERT_TRUE (focusOn (view->nameBox));
    view->clickSlot (3, {});
    EXPECT_FALSE (view->nameBox.hasKeyboardFocus (true));
    vlm::test::runUntil ([this] { return view->list.hasKeyboardFocus (false); }, 2000);
    EXPECT_TRUE (view->list.hasKeyboardFocus (false));
    EXPECT_EQ (copy->getUndoName(), "Rename Slot 1");
    EXPECT_EQ (view->nameBox.getTextToShowWhenEmpty(), "Name this slot");
}
} // namespace
