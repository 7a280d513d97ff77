/*
 * Draws curves by sampling them about once every two pixels, over the full 0 to 1 range for the
 * strip and over the visible range for the curve behind. The other slot is remembered as a token
 * and looked up again at each paint and each caption, so a token that no longer leads to a
 * different, existing slot draws nothing. In a tempo window the token plays no part: the slot's
 * own curve is sampled unscaled.
 */
#include "curve_view/GridEditor.h"

#include "processor/VlmProcessor.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

#include <algorithm>

// The two views of a whole curve beside the editor's own: the overview strip under the plot with
// the view window, and the dashed curve shown behind (another slot's on the lane, the slot's own
// automation behind its tempo curve).
namespace vlm::ui
{

// Works in fixed offsets from the top of the strip: a value of 0 lies 10.5 px down and 127 lies
// 1.5 px down. Later steps paint over earlier ones, so the play line covers the curve and the view
// window covers both.
void GridEditor::paintOverview (juce::Graphics& g, const vlm::DrawnClip& shown) const
{
    const auto theme = fwk::ui::theme::current();
    const auto strip = overview();
    const auto width = strip.getWidth();
    g.setColour (theme->fieldBackground.darker (0.25f));
    g.fillRoundedRectangle (strip, 3.0f);

    if (shown.size() >= 2)
    {
        // A strip 300 px wide gives n = 150, so 151 samples. The floor of 2 keeps the division by
        // n valid on a strip without width.
        const auto n = std::max (2, (int) (width * 0.5f));
        juce::Path line;
        for (int k = 0; k <= n; ++k)
        {
            const auto x = (double) k / n;
            const juce::Point<float> at { strip.getX() + (float) x * width,
                                          strip.getY() + 10.5f -
                                              (float) vlm::edits::detail::valueAt (shown, x) / 127.0f * 9.0f };
            if (k == 0)
                line.startNewSubPath (at);
            else
                line.lineTo (at);
        }
        g.setColour (theme->accent.withMultipliedAlpha (settings.enabled ? 0.55f : 0.25f));
        g.strokePath (line, juce::PathStrokeType (1.0f));
    }
    if (playProgress >= 0.0f)
    {
        g.setColour (theme->accentBright);
        g.fillRect (strip.getX() + playProgress * width - 0.5f, strip.getY(), 1.0f, strip.getHeight());
    }

    const auto x0 = strip.getX() + (float) viewStart * width;
    // The 6 px floor keeps a deep zoom visible: 1% of a 300 px strip would be only 3 px.
    const auto w = std::max ((float) (viewEnd - viewStart) * width, 6.0f);
    const juce::Rectangle<float> window { x0 + 0.5f, strip.getY() + 0.5f, std::max (w - 1.0f, 0.0f), 11.0f };
    // A view within 0.0001 of the full length counts as the whole curve, so rounding in its bounds
    // doesn't light up the window.
    if (viewEnd - viewStart < 0.9999)
    {
        g.setColour (theme->accent.withMultipliedAlpha (overviewDrag ? 0.22f : 0.12f));
        g.fillRoundedRectangle (window, 3.0f);
        g.setColour (theme->accent.withMultipliedAlpha (0.8f));
    }
    else
        g.setColour (theme->outline);
    g.drawRoundedRectangle (window, 3.0f, 1.0f);
}

void GridEditor::setGhost (int slotIndex)
{
    const auto count = processor.getSlotCount();
    // Token 0 stands for no ghost, and an index below 0, past the last slot or above 255 gives it,
    // so -1 turns the ghost off.
    ghostToken = slotIndex >= 0 && slotIndex < count && slotIndex <= 255 ? processor.getSlotToken (slotIndex) : 0u;
    redraw();
}

juce::String GridEditor::ghostCaption() const
{
    if (layer != Layer::lane || ghostToken == 0)
        return {};
    const auto count = processor.getSlotCount();
    const auto g = processor.slotOfToken (ghostToken, count);
    if (g < 0 || g == slot || g >= count)
        return {};
    const auto name = processor.getSlotName (g);
    return "Behind: slot " + juce::String (g + 1) + (name.isNotEmpty() ? ", " + name : juce::String());
}

void GridEditor::paintGhost (juce::Graphics& g, juce::Rectangle<float> area)
{
    // Emptied before the early returns, so that no rectangle of an earlier caption outlives a
    // paint that draws none.
    ghostCaptionArea = {};
    const auto theme = fwk::ui::theme::current();
    const auto count = processor.getSlotCount();
    int other = slot;
    double scale = 1.0;

    if (layer == Layer::lane)
    {
        if (ghostToken == 0)
            return;
        other = processor.slotOfToken (ghostToken, count);
        if (other < 0 || other == slot || other >= count)
            return;
        auto otherSettings = processor.getSlotSettings (other);
        otherSettings.tempo = vlm::timing::baseBpmOf (otherSettings, processor.getHostTempo());
        const auto mine = timing();
        const auto theirs = vlm::timing::timingOf (otherSettings);
        // Quarters are compared only when both slots have a non-zero time mode; otherwise both
        // lengths are taken in seconds, so the units never mix.
        const auto musical = settings.timeMode != 0 && otherSettings.timeMode != 0;
        const auto mineLength = musical ? mine.quarters : mine.seconds;
        const auto theirLength = musical ? theirs.quarters : theirs.seconds;
        if (! (mineLength > 0.0 && theirLength > 0.0))
            return;
        // Turns a position in this slot into one in the other. With 4 quarters here and 8 there
        // the scale is 0.5, so the lane shows the other curve's first half; with 8 here and 4
        // there it is 2, and the ghost ends at mid-lane.
        scale = mineLength / theirLength;
    }

    const auto otherSettings = processor.getSlotSettings (other);
    const auto curve = otherSettings.curve == (uint8_t) vlm::CurveKind::drawn && processor.hasDrawing (other)
                           ? processor.getDrawn (other)
                           : VlmProcessor::rampAsDrawing (otherSettings);

    const auto n = std::max (2, (int) (area.getWidth() * 0.5f));
    juce::Path path;
    int made = 0;
    for (int k = 0; k <= n; ++k)
    {
        const auto x = viewStart + k * (viewEnd - viewStart) / n;
        const auto at = x * scale;
        // The small tolerance keeps the final sample when x * scale lands a rounding error above
        // 1.
        if (at > 1.000000001)
            break;
        const juce::Point<float> p { xToPx (x), vToPx (vlm::edits::detail::valueAt (curve, at)) };
        if (made++ == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
    // Reached when the view starts past the other curve's end, as with a view from 0.6 at scale 2.
    // The caption is then left out too.
    if (made == 0)
        return;

    juce::Path dashed;
    const float dashes[] = { 4.0f, 3.0f };
    juce::PathStrokeType (1.2f).createDashedStroke (dashed, path, dashes, 2);
    const auto colour = theme->textSecondary.withMultipliedAlpha (0.45f);
    g.setColour (colour);
    // The dashed stroke is already an outline, so it is filled, not stroked again.
    g.fillPath (dashed);

    if (layer == Layer::lane)
    {
        const auto caption = ghostCaption();
        const auto font = fwk::ui::text::font ("Segoe UI Variable Text", 9.6f, false);
        g.setFont (font);
        placeText (g, caption, { area.getX() + 6.0f, area.getY() + 4.0f, 260.0f, 12.0f },
                   juce::Justification::centredLeft, true);
        ghostCaptionArea = { area.getX() + 6.0f, area.getY() + 4.0f,
                             std::min (fwk::ui::text::width (font, caption), 260.0f), 12.0f };
    }
}

} // namespace vlm::ui
