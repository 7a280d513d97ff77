/*
 * Draws a header strip and handles its mouse input, with the layout living in paint. Each paint
 * stores the tools' rectangles in toolRects, and hit testing, hovering, tooltips and presses all
 * look them up there, so they answer for the last painted state. A press maps its position to a
 * tool number and that number to a callback; a tool without a callback does nothing. The die also
 * has a turning animation, started by press and release and advanced by the timer. All sizes scale
 * with the bar's height.
 */
#include "ui_kit/HeaderBar.h"

#include "ui_kit/CssEase.h"
#include "ui_kit/Glow.h"
#include "ui_kit/HeaderIcons.h"
#include "ui_kit/HeaderPresetBox.h"
#include "ui_kit/KitText.h"
#include "ui_kit/Theme.h"

#include <cmath>

namespace fwk::ui
{
namespace
{
constexpr double kDieTurnMs = 180.0;
constexpr const char* kFamily = "Segoe UI Variable Text";

// The texts returned by default are found by tool number plus 2, so the order of the tool numbers
// and the order of this table must change together.
const juce::String& tooltipOf (int tool, bool bypassed, int protectionMode)
{
    static const juce::String texts[] = {
        juce::String::fromUTF8 ("Undo (\xe2\x8c\x98Z)."),
        juce::String::fromUTF8 ("Redo (\xe2\x87\xa7\xe2\x8c\x98Z)."),
        "Re-Engage the Plugin.",
        "Bypass the Whole Plugin (Click-Free).",
        "True Peak Clipper. Some Latency.",
        "Soft Clipper. Zero Latency.",
        "No Output Protection.",
        "Randomize Everything.",
        "Settings.",
        "Previous Preset.",
        "Next Preset.",
        "Browse Presets.",
        "Save Preset.",
    };
    switch (tool)
    {
    case HeaderBar::undoTool:
        return texts[0];
    case HeaderBar::redoTool:
        return texts[1];
    case HeaderBar::bypassTool:
        return texts[bypassed ? 2 : 3];
    case HeaderBar::protectionTool:
        return texts[protectionMode == 2 ? 4 : protectionMode == 1 ? 5 : 6];
    default:
        return texts[tool + 2];
    }
}
} // namespace

HeaderBar::HeaderBar()
    : clock ([] { return juce::Time::getMillisecondCounterHiRes(); })
{
    // Icons take their colours from the theme current now; paint only chooses between the plain
    // and the lit drawable.
    const auto theme = theme::current();
    logoIcon = icons::logo();
    undoIcon = icons::undo (theme->icon);
    redoIcon = icons::redo (theme->icon);
    dieIcon = icons::die (theme->icon);
    dieLitIcon = icons::die (theme->accentBright);
    gearIcon = icons::gear (theme->icon);
    gearLitIcon = icons::gear (theme->accentBright);
    floppyIcon = icons::floppy (theme->icon);
    floppyLitIcon = icons::floppy (theme->accentBright);
}

HeaderBar::~HeaderBar() = default;

void HeaderBar::setBeepBoopCog (bool useCog)
{
    // Skips rebuilding both drawables and repainting when the choice is unchanged.
    if (useCog == pathCogInUse)
        return;
    pathCogInUse = useCog;
    const auto theme = theme::current();
    gearIcon = useCog ? icons::pathCog (theme->icon) : icons::gear (theme->icon);
    gearLitIcon = useCog ? icons::pathCog (theme->accentBright) : icons::gear (theme->accentBright);
    repaint();
}

const std::function<void()>& HeaderBar::callbackOf (int tool) const
{
    // The method returns a reference, so unknown tools need an empty function that outlives the
    // call.
    static const std::function<void()> nothing;
    switch (tool)
    {
    case undoTool:
        return onUndo;
    case redoTool:
        return onRedo;
    case bypassTool:
        return onBypass;
    case protectionTool:
        return onOutputProtection;
    case dieTool:
        return onRandomize;
    case settingsTool:
        return onSettings;
    case previousTool:
        return onPreviousPreset;
    case nextTool:
        return onNextPreset;
    case browseTool:
        return onBrowsePresets;
    case saveTool:
        return onSavePreset;
    default:
        return nothing;
    }
}

bool HeaderBar::isAvailable (int tool) const
{
    if (tool == undoTool && ! canUndo)
        return false;
    if (tool == redoTool && ! canRedo)
        return false;
    // A tool counts as available only while someone has set its callback; undo and redo also need
    // something to act on.
    return static_cast<bool> (callbackOf (tool));
}

int HeaderBar::toolAt (juce::Point<float> p) const
{
    // The height is replaced by the bar's middle, so a tool reacts over the full height of the bar
    // and only x decides. If rectangles overlap, the lowest tool number wins.
    const juce::Point<float> onMiddle (p.x, static_cast<float> (getHeight()) / 2.0f);
    for (int t = 1; t <= 10; ++t)
        if (toolRects[static_cast<size_t> (t - 1)].contains (onMiddle))
            return t;
    return none;
}

juce::Rectangle<float> HeaderBar::toolRect (int tool) const
{
    return tool >= 1 && tool <= 10 ? toolRects[static_cast<size_t> (tool - 1)] : juce::Rectangle<float>();
}

juce::String HeaderBar::getTooltip()
{
    return tooltipFor (toolAt (getMouseXYRelative().toFloat()));
}

juce::String HeaderBar::tooltipFor (int t) const
{
    // Undo and redo explain themselves while disabled too; other tools only when they act.
    if (t == none || ! callbackOf (t))
        return {};
    return tooltipOf (t, bypassed, protectionMode);
}

float HeaderBar::getTitleRight() const
{
    // Repeats paint's text layout without drawing, so a spacing changed in one must change in the
    // other. At a height of 37, with brand 50, title 60 and version 20 wide, the title starts at
    // 107 and the result is 171 without the version, 197 with it.
    const float u = static_cast<float> (getHeight()) / 37.0f;
    const float brandWidth = text::width (text::fontStyled (kFamily, brandSize * u, "Semibold"), brand);
    const float titleX = 40.0f * u + brandWidth + 8.0f * u + 9.0f * u;
    float right = titleX + text::width (text::fontStyled (kFamily, titleSize * u, "Semibold"), title) + 4.0f * u;
    if (version.isNotEmpty())
        right += 6.0f * u + text::width (text::font (kFamily, versionSize * u, false), version);
    return right;
}

void HeaderBar::setHovered (int tool)
{
    if (tool == hoveredTool)
        return;
    hoveredTool = tool;
    repaint();
}

void HeaderBar::mouseMove (const juce::MouseEvent& e)
{
    const int t = toolAt (e.position);
    // An unavailable tool counts as no tool, so a disabled undo does not light up.
    setHovered (isAvailable (t) ? t : none);
}

void HeaderBar::mouseDrag (const juce::MouseEvent& e)
{
    // JUCE sends drags instead of moves while a button is held; forwarding them keeps the hover
    // current.
    mouseMove (e);
}

void HeaderBar::mouseExit (const juce::MouseEvent&)
{
    setHovered (none);
}

void HeaderBar::turnDieTo (float target)
{
    // Starts from the angle shown now, not from the previous target, so a release in the middle of
    // a turn reverses without a jump.
    dieStartAngle = dieAngle;
    dieTargetAngle = target;
    dieStartTime = clock();
    startTimerHz (60);
}

// Tools act on the press, not on the release.
void HeaderBar::mouseDown (const juce::MouseEvent& e)
{
    const int t = toolAt (e.position);
    const auto& callback = callbackOf (t);
    if (t == none || ! callback)
    {
        pressHitTool = false;
        return;
    }
    if (t == undoTool || t == redoTool)
    {
        // A disabled undo or redo still has its rectangle and callback, so it is stopped here and
        // recorded as a miss.
        pressHitTool = t == undoTool ? canUndo : canRedo;
        if (pressHitTool)
            callback();
        return;
    }
    pressHitTool = true;
    // The die turns to 72 degrees and stays there until the release. The target check keeps a
    // repeated press from restarting the turn.
    if (t == dieTool && dieTargetAngle != 72.0f)
        turnDieTo (72.0f);
    callback();
}

void HeaderBar::mouseUp (const juce::MouseEvent&)
{
    // Runs for a release anywhere, whichever tool was pressed; a die already at rest or on its way
    // back is left alone.
    if (dieTargetAngle != 0.0f)
        turnDieTo (0.0f);
}

float HeaderBar::cssEase (float x)
{
    return fwk::ui::cssEase (x);
}

void HeaderBar::timerCallback()
{
    const double p = std::clamp ((clock() - dieStartTime) / kDieTurnMs, 0.0, 1.0);
    if (p >= 1.0)
    {
        // Sets the exact target, so no rounding remains when the timer stops.
        dieAngle = dieTargetAngle;
        stopTimer();
    }
    else
    {
        // Halfway through, at 90 ms, the eased share is about 0.8, which puts a turn from 0 to 72
        // degrees near 58.
        dieAngle = dieStartAngle + cssEase (static_cast<float> (p)) * (dieTargetAngle - dieStartAngle);
    }
    repaint();
}

void HeaderBar::paint (juce::Graphics& g)
{
    const auto theme = theme::current();
    const float W = static_cast<float> (getWidth()), H = static_cast<float> (getHeight());
    // One design unit: 1 px at a height of 37, 2 px at 74.
    const float u = H / 37.0f, cy = H / 2.0f;
    // Cleared first so that a part switched off in flags leaves no rectangle behind to be hit.
    toolRects.fill ({});

    header::TextStyle style;
    style.capCentred = capCentredText;
    style.snapToPixels = snapTextToPixels;
    // The text and pill helpers receive the device scale and screen position along with the
    // snapping choice; a bar that is not showing passes 0 for the position.
    style.deviceScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    style.screenX = isShowing() ? static_cast<float> (getScreenX()) : 0.0f;
    style.screenY = isShowing() ? static_cast<float> (getScreenY()) : 0.0f;

    const juce::ColourGradient ground (theme->presetBox, 0.0f, 0.0f, theme->noticeFill, 0.0f, H, false);
    g.setGradientFill (ground);
    g.fillAll();
    g.setColour (theme->barBackground);
    g.fillRect (0.0f, H - 1.0f, W, 1.0f);
    g.setColour (theme->hoverFillStrong);
    g.fillRect (0.0f, 0.0f, W, 1.0f);

    icons::draw (g, logoIcon.get(), 64.0f, 20.0f * u, { 12.0f * u, cy - 10.0f * u, 20.0f * u, 20.0f * u }, 1.0f);

    // Brand, divider, title and version, left to right.
    const auto brandFont = text::fontStyled (kFamily, brandSize * u, "Semibold");
    const float brandWidth = text::width (brandFont, brand);
    g.setColour (theme->textMuted);
    header::drawText (g, brandFont, brand, { 40.0f * u, 0.0f, brandWidth + 1.0f, H }, false, style);
    const float dividerX = 40.0f * u + brandWidth + 8.0f * u;
    g.setColour (theme->outline);
    g.fillRect (dividerX, cy - 6.0f * u, u, 12.0f * u);
    const float titleX = dividerX + 9.0f * u;
    const auto titleFont = text::fontStyled (kFamily, titleSize * u, "Semibold");
    const float titleWidth = text::width (titleFont, title);
    g.setColour (theme->text);
    header::drawText (g, titleFont, title, { titleX, 0.0f, titleWidth + 4.0f * u, H }, false, style);
    if (version.isNotEmpty())
    {
        const auto versionFont = text::font (kFamily, versionSize * u, false);
        g.setColour (theme->textFaint);
        header::drawText (g, versionFont, version,
                          { titleX + titleWidth + 6.0f * u, 0.0f, text::width (versionFont, version) + 4.0f * u, H },
                          false, style);
    }

    // Returns a reference, so assigning to it stores the hit area. The tool must be 1 to 10; none
    // would index out of range.
    const auto rect = [this] (int tool) -> juce::Rectangle<float>&
    { return toolRects[static_cast<size_t> (tool - 1)]; };
    const auto hoverSquare = [&] (int tool)
    {
        g.setColour (theme->hoverFillStrong);
        g.fillRoundedRectangle (rect (tool), 5.0f * u);
    };
    if ((flags & presetPart) != 0)
    {
        header::PresetBox box;
        box.width = W;
        box.middle = cy;
        box.u = u;
        box.name = presetName;
        box.detail = presetDetail;
        box.nameSize = presetNameSize;
        box.modified = modified;
        box.browserOpen = browserOpen;
        box.showSave = static_cast<bool> (onSavePreset);
        // The box counts its own parts from 1, with 0 for none, so previousTool becomes 1.
        box.hovered = hoveredTool >= previousTool ? hoveredTool - previousTool + 1 : 0;
        box.floppy = floppyIcon.get();
        box.floppyLit = floppyLitIcon.get();
        box.style = style;
        const auto parts = header::paintPresetBox (g, box);
        // The four returned areas go to consecutive tool numbers from previousTool, in the order
        // the box returns them.
        for (int i = 0; i < 4; ++i)
            rect (previousTool + i) = parts[static_cast<size_t> (i)];
    }

    // Right-hand tools, laid out leftwards from the right margin.
    float x = W - 12.0f * u;
    const auto square = [&] (float iconSize)
    {
        // The 22-unit square is centred on the icon, but x moves on by the icon size plus 9. In a
        // bar 600 wide with u at 1, settings is centred at 580.5 and x moves from 588 to 564,
        // which leaves 2 units between neighbouring 15-unit tools' squares.
        const float centre = x - iconSize / 2.0f;
        x -= iconSize + 9.0f * u;
        return juce::Rectangle<float> (centre - 11.0f * u, cy - 11.0f * u, 22.0f * u, 22.0f * u);
    };
    if ((flags & settingsPart) != 0)
    {
        rect (settingsTool) = square (15.0f * u);
        const auto centre = rect (settingsTool).getCentre();
        if (hoveredTool == settingsTool)
            hoverSquare (settingsTool);
        if (settingsActive)
            drawGlow (g, centre, 7.5f * u, 7.0f * u, theme->glow);
        const bool lit = settingsActive || hoveredTool == settingsTool;
        icons::draw (g, lit ? gearLitIcon.get() : gearIcon.get(), 16.0f, 15.0f * u, rect (settingsTool), 1.0f);
        if (settingsBadge)
        {
            const juce::Point<float> dot (centre.x + 5.5f * u, centre.y - 5.5f * u);
            // The larger disc repeats the background gradient's colour at that height, cutting a
            // 1.5-unit gap between the gear and the warning dot.
            g.setColour (ground.getColourAtPosition (juce::jlimit (0.0, 1.0, static_cast<double> (dot.y / H))));
            g.fillEllipse (juce::Rectangle<float> (8.0f * u, 8.0f * u).withCentre (dot));
            g.setColour (theme->warning);
            g.fillEllipse (juce::Rectangle<float> (5.0f * u, 5.0f * u).withCentre (dot));
        }
    }
    if ((flags & randomizePart) != 0)
    {
        rect (dieTool) = square (15.0f * u);
        const bool hovered = hoveredTool == dieTool;
        if (hovered)
            hoverSquare (dieTool);
        const auto centre = rect (dieTool).getCentre();
        // Limits the rotation to the die; the tools drawn later would turn with it otherwise. The
        // hover square is already drawn and stays upright.
        juce::Graphics::ScopedSaveState turned (g);
        g.addTransform (juce::AffineTransform::rotation (juce::degreesToRadians (dieAngle), centre.x, centre.y));
        icons::draw (g, hovered ? dieLitIcon.get() : dieIcon.get(), 16.0f, 15.0f * u, rect (dieTool), 1.0f);
    }
    const auto pillFont = text::fontStyled (kFamily, 9.0f * u, "Bold");
    const auto pill = [&] (int tool, float width, float height)
    {
        const auto r = header::snapped ({ x - width, cy - height / 2.0f, width, height }, style);
        // The hit area is stretched to 22 units high, while the returned rectangle keeps the
        // pill's painted height.
        rect (tool) = r.withY (cy - 11.0f * u).withHeight (22.0f * u);
        x -= width + 9.0f * u;
        return r;
    };
    if ((flags & protectionPart) != 0)
    {
        // Sized for the widest of the three labels, so a change of mode does not shift the tools
        // to its left.
        float widest = 0.0f;
        for (auto* label : { "OFF", "CLIP", "TP" })
            widest = std::max (widest, text::width (pillFont, label));
        const auto r = pill (protectionTool, widest + 14.0f * u, 16.0f * u);
        const juce::Colour fills[] = { juce::Colours::transparentBlack, theme->accentWash, theme->okWash };
        const juce::Colour lines[] = { theme->outline, theme->focusRing, theme->okHalf };
        const juce::Colour inks[] = { theme->textMuted, theme->accentBright, theme->ok };
        // The mode indexes the arrays below, so it is limited to their range.
        const int mode = juce::jlimit (0, 2, protectionMode);
        g.setColour (fills[mode]);
        g.fillRoundedRectangle (r, 4.0f * u);
        g.setColour (lines[mode]);
        g.drawRoundedRectangle (r.reduced (0.5f * u), 4.0f * u, u);
        g.setColour (inks[mode]);
        header::drawText (g, pillFont, mode == 2 ? "TP" : mode == 1 ? "CLIP" : "OFF", r, true, style);
    }
    if ((flags & bypassPart) != 0)
    {
        const auto r = pill (bypassTool, text::width (pillFont, "BYPASS") + 18.0f * u, 18.0f * u);
        if (bypassed)
        {
            g.setColour (theme->warningWash);
            g.fillRoundedRectangle (r, 9.0f * u);
        }
        g.setColour (bypassed ? theme->warning : theme->buttonOutline);
        g.drawRoundedRectangle (r.reduced (0.5f * u), 9.0f * u, u);
        g.setColour (bypassed ? theme->warning : theme->chevron);
        header::drawText (g, pillFont, "BYPASS", r, true, style);
    }
    if ((flags & undoRedoPart) != 0)
    {
        // A non-negative anchor, in design units, replaces the running position. With 200 and u at
        // 1, redo is centred at 193.5 and undo at 171.5.
        if (undoAnchor >= 0.0f)
            x = undoAnchor * u;
        // Redo comes first because the layout runs from right to left, which leaves undo on its
        // left.
        for (int tool : { redoTool, undoTool })
        {
            rect (tool) = square (13.0f * u);
            const bool enabled = tool == undoTool ? canUndo : canRedo;
            // Checked again because the hovered tool may have become disabled without a mouse
            // move.
            if (enabled && hoveredTool == tool)
                hoverSquare (tool);
            icons::draw (g, tool == undoTool ? undoIcon.get() : redoIcon.get(), 14.0f, 13.0f * u, rect (tool),
                         enabled ? 1.0f : 0.3f);
        }
    }
}

} // namespace fwk::ui
