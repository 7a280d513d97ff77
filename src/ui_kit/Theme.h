#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

namespace fwk::ui::theme
{

/** The one colour palette every painter of the product reads. Members 19 to 44 are derived from
    `accent` by rebuild(); the rest are fixed. Members that no painter reads keep their place so the
    record stays the shape the kit's other users expect. Immutable once shared. */
struct Theme
{
    Theme();

    /** Recomputes the accent's alpha variants and turns the accent-family constants by the hue
        difference between `accent` and the kit's own cyan. No lock, allocates nothing. */
    void rebuild();

    /** The kit's own accent, the hue the turned constants are drawn in. */
    static constexpr juce::uint32 kBaseAccent = 0xff66d9efu;

    juce::Colour accent;
    juce::Colour colour1;
    juce::Colour colour2;
    juce::Colour backdropTop;
    juce::Colour gridDot;
    juce::Colour backdropBottom;
    juce::Colour panelBackground;
    juce::Colour fieldBackground;
    juce::Colour fieldOutline;
    juce::Colour stripe;
    juce::Colour hoverWash;
    juce::Colour text;
    juce::Colour textSecondary;
    juce::Colour label;
    juce::Colour textMuted;
    juce::Colour textFaint;
    juce::Colour knobTrack;
    juce::Colour knobRing;
    juce::Colour knobMark;
    juce::Colour accentWash;
    juce::Colour accentFill;
    juce::Colour accentTint;
    juce::Colour menuHighlight;
    juce::Colour focusRing;
    juce::Colour accentStrong;
    juce::Colour accentAlpha204;
    juce::Colour selection;
    juce::Colour accentEdge;
    juce::Colour glowAlpha77;
    juce::Colour glow;
    juce::Colour glowAlpha36;
    juce::Colour glowSoft;
    juce::Colour accentShade;
    juce::Colour accentBright;
    juce::Colour accentBrightSoft;
    juce::Colour colour35;
    juce::Colour colour36;
    juce::Colour colour37;
    juce::Colour colour38;
    juce::Colour colour39;
    juce::Colour colour40;
    juce::Colour colour41;
    juce::Colour colour42;
    juce::Colour colour43;
    juce::Colour colour44;
    juce::Colour dotRing;
    juce::Colour outline;
    juce::Colour colour47;
    juce::Colour controlOutline;
    juce::Colour buttonOutline;
    juce::Colour scrollThumb;
    juce::Colour colour51;
    juce::Colour colour52;
    juce::Colour cardFill;
    juce::Colour tooltipBackground;
    juce::Colour barBackground;
    juce::Colour colour56;
    juce::Colour colour57;
    juce::Colour colour58;
    juce::Colour shadow;
    juce::Colour knobFaceTop;
    juce::Colour knobFaceMiddle;
    juce::Colour knobFaceBottom;
    juce::Colour dotRingHover;
    juce::Colour presetBox;
    juce::Colour noticeFill;
    juce::Colour colour66;
    juce::Colour colour67;
    juce::Colour colour68;
    juce::Colour chevron;
    juce::Colour icon;
    juce::Colour colour71;
    juce::Colour colour72;
    juce::Colour colour73;
    juce::Colour colour74;
    juce::Colour colour75;
    juce::Colour colour76;
    juce::Colour colour77;
    juce::Colour colour78;
    juce::Colour colour79;
    juce::Colour colour80;
    juce::Colour colour81;
    juce::Colour colour82;
    juce::Colour colour83;
    juce::Colour colour84;
    juce::Colour colour85;
    juce::Colour colour86;
    juce::Colour warning;
    juce::Colour warningWash;
    juce::Colour onWarning;
    juce::Colour ok;
    juce::Colour okHalf;
    juce::Colour okWash;
    juce::Colour danger;
    juce::Colour colour94;
    juce::Colour dangerSoft;
    juce::Colour colour96;
    juce::Colour colour97;
    juce::Colour colour98;
    juce::Colour colour99;
    juce::Colour colour100;
    juce::Colour colour101;
    juce::Colour colour102;
    juce::Colour hoverFill;
    juce::Colour hoverFillStrong;
    juce::Colour colour105;
    juce::Colour colour106;
    juce::Colour knobHighlight;
    juce::Colour colour108;
    juce::Colour colour109;
    juce::Colour colour110;
    juce::Colour colour111;
    juce::Colour colour112;
    juce::Colour colour113;
    juce::Colour colour114;
    juce::Colour colour115;
    juce::Colour colour116;
    juce::Colour colour117;
    juce::Colour colour118;
    juce::Colour colour119;
    juce::Colour colour120;
    juce::Colour colour121;
    juce::Colour colour122;
    juce::Colour colour123;
    juce::Colour colour124;
    juce::Colour colour125;
    juce::Colour colour126;
    juce::Colour colour127;
    juce::Colour colour128;
    juce::Colour colour129;
    juce::Colour colour130;
    juce::Colour colour131;
    juce::Colour colour132;
    juce::Colour colour133;
};

static_assert (sizeof (Theme) == 134 * sizeof (juce::Colour), "the palette is 134 packed colours");

/** A new palette with the kit's defaults, in one allocation. */
std::shared_ptr<const Theme> makeDefaultTheme();

/** The process-wide palette, made on first use under a lock; any thread. If making it fails the
    exception leaves here and the next call tries again. */
std::shared_ptr<const Theme> current();

} // namespace fwk::ui::theme
