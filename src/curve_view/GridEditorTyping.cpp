/*
 * Lets one point's value or position be typed in a small text box, and moves the whole selection
 * by the resulting difference. editPoint notes the point's index and what is being typed, then
 * opens the box. Return or a loss of focus leads to endTyping (true), Escape to endTyping (false).
 * endTyping turns the text into an offset, applies the move, reads the clip again and compares
 * where the point landed with what was asked.
 */
#include "curve_view/GridEditor.h"

#include "consoles/LawTables.h"
#include "consoles/TypedText.h"
#include "consoles/ValueLaws.h"
#include "curve_editor/Position.h"
#include "model/ValueTexts.h"
#include "processor/VlmProcessor.h"
#include "ui_kit/KitText.h"
#include "ui_kit/Theme.h"

#include <algorithm>
#include <cmath>

// The inline box in which a point's value or position is typed, and what a typed text does:
// the whole selection moves with the typed point as one undo step, and the status line says
// where it went or why it stopped.
namespace vlm::ui
{
namespace
{
constexpr int kBoxWidth = 96;
constexpr int kBoxHeight = 26;

bool hasDigit (const juce::String& text)
{
    return text.containsAnyOf ("0123456789");
}

/** A typed tempo: the number of the text without a trailing "BPM" in any case; above 0. */
std::optional<double> typedTempo (const juce::String& text)
{
    // Strips any run of these characters from the end, so "120 BPM" and "120bpm" both leave "120".
    const auto trimmed = text.trim().trimCharactersAtEnd (" BPMbpm");
    if (! hasDigit (trimmed))
        return std::nullopt;
    const auto utf8 = trimmed.toStdString();
    const auto number = vlm::desks::detail::readNumber (utf8);
    // A unit left over after the number rejects the text, as do zero, negative numbers and NaN.
    if (! number || ! number->unit.empty() || ! (number->x > 0.0))
        return std::nullopt;
    return number->x;
}

juce::String quoted (const juce::String& text)
{
    return "\"" + text + "\"";
}
} // namespace

void GridEditor::editPoint (int point, bool position)
{
    // An open box is closed and its text dropped before the new one is set up, since both use the
    // same index and mode fields.
    endTyping (false);
    const auto clip = displayed();
    if (! editable() || point < 0 || point >= (int) clip.size())
        return;
    if (layer == Layer::tempo && point == 0 && pinned (0))
    {
        say ("The first point is MainStage's tempo, which this slot follows", false);
        return;
    }
    // A point outside the selection replaces it; one inside keeps it, so the other selected points
    // move along.
    if (! selection.test ((std::size_t) point))
    {
        selection.reset();
        selection.set ((std::size_t) point);
    }
    typingIndex = point;
    typingPosition = position;

    const auto theme = fwk::ui::theme::current();
    typingBox = std::make_unique<juce::TextEditor>();
    auto& box = *typingBox;
    box.setMultiLine (false);
    box.setReturnKeyStartsNewLine (false);
    box.setEscapeAndReturnKeysConsumed (true);
    box.setColour (juce::TextEditor::backgroundColourId, theme->fieldBackground);
    box.setColour (juce::TextEditor::textColourId, theme->text);
    box.setColour (juce::TextEditor::outlineColourId, theme->accent);
    box.setColour (juce::TextEditor::focusedOutlineColourId, theme->accent);
    box.setColour (juce::TextEditor::highlightColourId, theme->selection);
    box.setColour (juce::CaretComponent::caretColourId, theme->accentBright);
    const auto font = fwk::ui::text::font ("Segoe UI Variable Text", 13.5f, false);
    box.setFont (font);

    const auto& p = clip.points[(std::size_t) point];
    const auto scale = deskScale();
    if (position)
        box.setText (typedPosition (p.x), false);
    else if (layer == Layer::tempo)
        box.setText (vlm::trimmedNumber (bpmOf (p.value)), false);
    else
        box.setText (valueText (p.value, scale), false);

    // The box shrinks to fit a small editor but never gets a negative size.
    const auto w = std::max (0, std::min (kBoxWidth, getWidth() - 4));
    const auto h = std::max (0, std::min (kBoxHeight, getHeight() - 4));
    const auto px = xToPx (p.x);
    const auto py = vToPx (p.value);
    auto left = px - kBoxWidth / 2.0f;
    // Leaves 13 pixels between point and box. With the point at y 100 the box spans 61 to 87,
    // above it; at y 30 there is no room there, so it starts at 43, below.
    auto top = py > 48.0f ? py - 13.0f - kBoxHeight : py - 13.0f + kBoxHeight;
    left = std::clamp (left, 2.0f, std::max (2.0f, (float) (getWidth() - w - 2)));
    // The upper limit is raised to at least 2, because std::clamp needs its limits in order.
    top = std::clamp (top, 2.0f, std::max (2.0f, (float) (getHeight() - h - 2)));
    box.setBounds (juce::roundToInt (left), juce::roundToInt (top), w, h);
    const auto border = box.getBorder();
    box.setIndents (6 - border.getLeft(),
                    std::max (0, juce::roundToInt (h / 2.0f + fwk::ui::text::capHeight (font) / 2.0f -
                                                   font.getAscent() - (float) border.getTop())));

    // A closed box may still deliver a queued Return or focus loss: only the open one ends typing.
    const auto* open = &box;
    box.onReturnKey = [this, open]
    {
        if (typingBox.get() == open)
            endTyping (true);
    };
    box.onEscapeKey = [this, open]
    {
        if (typingBox.get() == open)
            endTyping (false);
    };
    box.onFocusLost = [this, open]
    {
        if (typingBox.get() == open)
            endTyping (true);
    };
    addAndMakeVisible (box);
    box.selectAll();
    if (isShowing())
        box.grabKeyboardFocus();

    juce::String prompt;
    if (position)
        prompt = "Type a position, as bar beat sixteenth, and press Return";
    else if (layer == Layer::tempo)
    {
        // A beat unit above 5 is treated as a quarter note, and the same rule picks the wording in
        // endTyping.
        const auto unit = settings.beatUnit <= 5 ? (vlm::BeatUnit) settings.beatUnit : vlm::BeatUnit::quarter;
        prompt = unit == vlm::BeatUnit::quarter
                     ? juce::String ("Type a tempo in BPM, and press Return")
                     : "Type a tempo in " + beatName (unit) + " notes a minute, and press Return";
    }
    else
        prompt = "Type a value from 0 to 127, and press Return";
    say (prompt, false);
}

void GridEditor::endTyping (bool commit)
{
    if (typingBox == nullptr)
        return;
    const auto text = typingBox->getText();
    // The box leaves before anything else runs; it is freed later (see closedBox).
    closedBox = std::move (typingBox);
    // Hiding the box can make it lose focus. Its handler then finds typingBox empty and returns,
    // so the text isn't committed twice.
    closedBox->setVisible (false);
    removeChildComponent (closedBox.get());
    if (isShowing())
        grabKeyboardFocus();
    const auto point = typingIndex;
    typingIndex = -1;
    typing = false;

    // The clip may have changed while the box was open, so the index is checked again against the
    // current one.
    const auto clip = displayed();
    if (! commit || ! editable() || point < 0 || point >= (int) clip.size())
    {
        redraw();
        return;
    }
    const auto& before = clip.points[(std::size_t) point];
    const auto scale = deskScale();
    // Only one of the two offsets is set, so typing a value leaves the time alone and the reverse.
    double dx = 0.0;
    double dy = 0.0;
    std::optional<double> typedBpm;
    if (typingPosition)
    {
        const auto x = positionFromText (text);
        if (! x)
        {
            say (quoted (text) + " isn't a position in this slot", true);
            return;
        }
        dx = *x - before.x;
    }
    else if (layer == Layer::tempo)
    {
        typedBpm = typedTempo (text);
        if (! typedBpm)
        {
            say (quoted (text) + " isn't a tempo", true);
            return;
        }
        // The lane position is held to 0 to 127, while typedBpm keeps the tempo as typed for the
        // check at the end.
        dy = std::clamp (laneOf (*typedBpm), 0.0, 127.0) - before.value;
    }
    else
    {
        // With a desk scale the text is read as that control's setting; otherwise as a plain
        // value.
        const auto value = scale ? vlm::desks::valueFromText (*scale, text.toStdString())
                                 : vlm::position::parseValue (text.toStdString());
        if (! value)
        {
            if (scale)
                say (quoted (text) + " isn't a setting for this control: type one " +
                         juce::String::fromUTF8 (vlm::desks::typedExample (*scale)),
                     true);
            else
                say (quoted (text) + " isn't a value from 0 to 127", true);
            return;
        }
        dy = *value - before.value;
    }

    vlm::DrawnClip copy;
    // The typed point goes in as the focus, so the result can say which index it has after the
    // move.
    const auto result = vlm::edits::moveSelection (copy, clip, selection, dx, dy, point);
    // The indices come from the moved clip, where the points may be numbered differently.
    selection = result.points;
    apply (copy);

    const auto after = displayed();
    // Without a valid focus in the result, the message falls back to the index that was typed.
    const auto focus = result.focus >= 0 && result.focus < (int) after.size() ? result.focus : point;
    const auto& now = after.points[(std::size_t) focus];
    if (typingPosition)
    {
        const auto t = typedPosition (now.x);
        // Neighbouring points or the lane's ends can cut the move short, so the landing place is
        // compared with the request and the text names the real position.
        if (std::abs (now.x - (before.x + dx)) < 1e-6)
            say ("Moved to " + t, false);
        else if (result.endsHeld)
            say ("The first and last points stay at the ends", true);
        else
            say ("Stopped at " + t + ": it can't pass the points either side", true);
        return;
    }
    const auto t = valueText (now.value, scale);
    const auto wanted = before.value + dy;
    // The second test catches a tempo outside the window. If it maps to 140, the target was
    // clamped to 127 and the point may well reach it, but 140 is 13 away, so the message says it
    // stopped.
    const auto reached =
        std::abs (now.value - wanted) < 1e-4 && (! typedBpm || std::abs (laneOf (*typedBpm) - wanted) < 1e-4);
    if (reached)
    {
        const auto quarter = settings.beatUnit > 5 || (vlm::BeatUnit) settings.beatUnit == vlm::BeatUnit::quarter;
        say ((layer == Layer::lane ? "Value " : quarter ? "Tempo " : "Tempo: ") + t, false);
    }
    else if (layer == Layer::tempo)
        say ("Stopped at " + t + ": the selection stays inside the window's range. Widen the range to go further",
             true);
    else
        say ("Stopped at " + t + ": the selection stays inside 0 to 127", true);
}

} // namespace vlm::ui
