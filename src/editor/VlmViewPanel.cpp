/*
 * Carries out what the panel's controls ask for: switching the chosen slots on or off, choosing
 * their curve, moving the keyboard through the value fields and showing the tempo card. Slot
 * changes are bracketed by a begin and an end call. Tab order wraps round a fixed cycle and falls
 * back to the list when no field can take typing.
 */
#include "editor/VlmView.h"

#include "processor/VlmProcessor.h"

#include <array>

void VlmView::switchFromDot()
{
    const auto on = dot.getToggleState();
    startChosenEdit (vlm::Field::on, switchStep (chosenSlots(), on));
    // The focused slot is written first, because spread is handed that slot and not the value.
    if (auto* parameter = processor.slotParameter (focusedSlot, vlm::Field::on))
        processor.writeQuietly (*parameter, on ? 1.0f : 0.0f);
    spread (vlm::Field::on, focusedSlot);
    endChosenEdit();
}

void VlmView::chooseCurve (int segment)
{
    const auto i = juce::jlimit (0, (int) vlm::ui::kCurveOrder.size() - 1, segment);
    const auto slots = chosenSlots();
    processor.beginStep (onSlots ("Curve", slots));
    processor.watchValues (slots, { vlm::Field::curve });
    for (const auto slot : slots)
    {
        // Slots that hold a program here are passed over; the rest of a mixed choice still
        // changes.
        if (processor.holdsProgram (slot, vlm::Field::curve))
            continue;
        // A slot turned to DRAWN without a drawing of its own keeps playing its ramp.
        if (i == 0 && ! processor.hasDrawing (slot))
            processor.editDrawn (slot, VlmProcessor::rampAsDrawing (processor.getSlotSettings (slot)));
        // The segment is only a position in kCurveOrder; the slot stores the curve kind found
        // there.
        processor.setParam (slot, vlm::Field::curve, (float) vlm::ui::kCurveOrder[(size_t) i]);
    }
    processor.endStep();
}

//==============================================================================
void VlmView::tabFrom (juce::Component* from, bool backwards)
{
    const std::array<juce::Component*, 8> cycle { &triggerField, &ccField,    &channelField,   &startField,
                                                  &endField,     &tempoField, &signatureField, &lengthField };
    const auto n = (int) cycle.size();
    int at = 0;
    while (at < n && cycle[(size_t) at] != from)
        ++at;
    // An unknown start sits just outside the cycle's end: forwards at is 7, so step 1 tries (7 +
    // 1) % 8 = 0, the trigger; backwards at is 0 and (0 + 7) % 8 = 7 is the length.
    if (at == n)
        at = backwards ? 0 : n - 1;

    for (int step = 1; step < n; ++step)
    {
        // Going back adds n - step instead of subtracting, so the index never turns negative: from
        // 2, three steps back is (2 + 5) % 8 = 7.
        auto* candidate = cycle[(size_t) ((at + (backwards ? n - step : step)) % n)];
        if (! candidate->isEnabled() || ! candidate->isShowing())
            continue;
        // The signature has two parts to type and is entered from the side the user comes from. It
        // must be handled before the cast below, which suits the other seven fields.
        if (candidate == &signatureField)
        {
            if (signatureField.boundParameter() == nullptr ||
                signatureField.typingPart() != vlm::ui::SignatureField::none)
                continue;
            signatureField.beginEdit (backwards ? vlm::ui::SignatureField::denominator
                                                : vlm::ui::SignatureField::numerator);
            return;
        }
        auto& field = static_cast<vlm::ui::ValueField&> (*candidate);
        // Passes over a field with no parameter, a menu, a fixed text, or typing already under
        // way.
        if (field.parameter == nullptr || field.menuMode || field.fixedText.isNotEmpty() || field.typing != nullptr)
            continue;
        field.beginEdit();
        return;
    }
    list.grabKeyboardFocus();
}

//==============================================================================
void VlmView::openTempo()
{
    tempoCard->open (focusedSlot, tempoCardArea());
    pollNow();
}

void VlmView::toggleTempo()
{
    if (tempoCard->isVisible())
        closeTempo();
    else
        openTempo();
}

void VlmView::closeTempo()
{
    tempoCard->close (true);
    pollNow();
}

juce::Rectangle<int> VlmView::tempoCardArea() const
{
    constexpr int width = 800, height = 437;
    const auto anchor = tempoField.getBounds();
    // The limit is the card's height plus a margin of 8. In a view 700 high with the field ending
    // at 300, y is min (306, 255) = 255 and the card ends at 692.
    const auto y = std::min (anchor.getBottom() + 6, getHeight() - 445);
    return { cardLeft (anchor, width), y, width, height };
}

int VlmView::cardLeft (juce::Rectangle<int> anchor, int width) const
{
    // The right edge is applied last and so wins over the list's edge. With a view 1200 wide, the
    // list ending at 300 and the anchor at 500, a card 800 wide wants 476 but gets 392.
    return std::min (std::max (anchor.getX() - 24, listArea.getRight() + 8), getWidth() - width - 8);
}
