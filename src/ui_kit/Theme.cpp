/*
 * Fills one colour palette and hands it out as a shared, read-only object. The constructor sets
 * the fixed colours and the accent, then rebuild() derives the accent family from that accent.
 * current() makes the palette on the first call and afterwards returns the same one, with a mutex
 * guarding the slot that holds it.
 */
#include "ui_kit/Theme.h"

#include <mutex>

namespace fwk::ui::theme
{
namespace detail
{
std::mutex& themeMutex()
{
    static std::mutex m;
    return m;
}

// Returns the slot itself, not a copy, so a caller must hold themeMutex() for as long as it uses
// the reference.
std::shared_ptr<const Theme>& themeSlot()
{
    static std::shared_ptr<const Theme> slot;
    return slot;
}
} // namespace detail

// Literals are ARGB, with alpha in the top byte. The members that rebuild() derives are not set
// here, so a new derived colour belongs there and a new fixed one here.
Theme::Theme()
{
    accent = juce::Colour (0xff66d9efuL);
    colour1 = juce::Colour (0xff1a1d22uL);
    colour2 = juce::Colour (0xff101216uL);
    backdropTop = juce::Colour (0xff252c37uL);
    gridDot = juce::Colour (0xff212833uL);
    backdropBottom = juce::Colour (0xff1c222buL);
    panelBackground = juce::Colour (0xff1b212auL);
    fieldBackground = juce::Colour (0xff0e1319uL);
    fieldOutline = juce::Colour (0xff252e39uL);
    // White at a low alpha lightens whatever lies below it: 0x0b is 11 of 255, about 4 percent,
    // and 0x14 below is about 8.
    stripe = juce::Colour (0x0bffffffuL);
    hoverWash = juce::Colour (0x14ffffffuL);
    text = juce::Colour (0xffe8eef4uL);
    textSecondary = juce::Colour (0xffa8b2bduL);
    label = juce::Colour (0xff8b95a2uL);
    textMuted = juce::Colour (0xff7f8a97uL);
    textFaint = juce::Colour (0xff5f6a77uL);
    knobTrack = juce::Colour (0xff2b3542uL);
    knobRing = juce::Colour (0xff29323euL);
    knobMark = juce::Colour (0xff6b7684uL);
    dotRing = juce::Colour (0xff4a5462uL);
    outline = juce::Colour (0xff39434fuL);
    colour47 = juce::Colour (0xff333d49uL);
    controlOutline = juce::Colour (0xff2d3743uL);
    buttonOutline = juce::Colour (0xff3a4552uL);
    scrollThumb = juce::Colour (0xff2c3541uL);
    colour51 = juce::Colour (0xff2a333euL);
    colour52 = juce::Colour (0xff5c6878uL);
    cardFill = juce::Colour (0xff1e252euL);
    tooltipBackground = juce::Colour (0xff1c232duL);
    barBackground = juce::Colour (0xff10141auL);
    colour56 = juce::Colour (0xff17222buL);
    colour57 = juce::Colour (0xff1e2933uL);
    colour58 = juce::Colour (0xff20272fuL);
    // Black at alpha 0x73, 115 of 255, darkens what lies below by about 45 percent.
    shadow = juce::Colour (0x73000000uL);
    knobFaceTop = juce::Colour (0xff38414cuL);
    knobFaceMiddle = juce::Colour (0xff242c37uL);
    knobFaceBottom = juce::Colour (0xff1d242duL);
    dotRingHover = juce::Colour (0xff8ea0b4uL);
    presetBox = juce::Colour (0xff28303cuL);
    noticeFill = juce::Colour (0xff222933uL);
    colour66 = juce::Colour (0xff414c5auL);
    colour67 = juce::Colour (0xffcfeaf4uL);
    colour68 = juce::Colour (0xffcfd8e1uL);
    chevron = juce::Colour (0xffaeb8c4uL);
    icon = juce::Colour (0xff9aa5b1uL);
    colour71 = juce::Colour (0xffd2dbe4uL);
    colour72 = juce::Colour (0xffdff4fbuL);
    colour73 = juce::Colour (0xffe7f0f5uL);
    colour74 = juce::Colour (0xff9fb0bcuL);
    colour75 = juce::Colour (0xff7a8894uL);
    colour76 = juce::Colour (0xff55616cuL);
    colour77 = juce::Colour (0xff243039uL);
    colour78 = juce::Colour (0xff212a35uL);
    colour79 = juce::Colour (0xffeef5fauL);
    colour80 = juce::Colour (0xff6d7885uL);
    colour81 = juce::Colour (0xff1a212buL);
    colour82 = juce::Colour (0xff55606duL);
    colour83 = juce::Colour (0xff3b444fuL);
    colour84 = juce::Colour (0xff03222cuL);
    colour85 = juce::Colour (0xff171c22uL);
    colour86 = juce::Colour (0xffeef7fbuL);
    warning = juce::Colour (0xffffd94auL);
    // Repeats the RGB of `warning` at alpha 31 of 255. It is a separate literal that rebuild()
    // does not touch, so a change to `warning` has to be made here as well.
    warningWash = juce::Colour (0x1fffd94auL);
    onWarning = juce::Colour (0xff14181fuL);
    ok = juce::Colour (0xff7bd88fuL);
    // This and okWash repeat the RGB of `ok`, at about 50 and 8 percent; keep the three in step.
    okHalf = juce::Colour (0x807bd88fuL);
    okWash = juce::Colour (0x147bd88fuL);
    danger = juce::Colour (0xffff6b6buL);
    colour94 = juce::Colour (0xffff8f8fuL);
    dangerSoft = juce::Colour (0xffff6e6euL);
    // From here to colour102 the values of `ok`, `warning` and `danger` recur as literals of their
    // own. Changing one of those three leaves these as they are.
    colour96 = juce::Colour (0xff7bd88fuL);
    colour97 = juce::Colour (0xffffd94auL);
    colour98 = juce::Colour (0xffff6b6buL);
    colour99 = juce::Colour (0xffff6b6buL);
    colour100 = juce::Colour (0xff7bd88fuL);
    colour101 = juce::Colour (0xffffd94auL);
    colour102 = juce::Colour (0xffff6b6buL);
    hoverFill = juce::Colour (0x0affffffuL);
    hoverFillStrong = juce::Colour (0x0dffffffuL);
    colour105 = juce::Colour (0x0effffffuL);
    colour106 = juce::Colour (0x0fffffffuL);
    knobHighlight = juce::Colour (0x17ffffffuL);
    colour108 = juce::Colour (0x80000000uL);
    colour109 = juce::Colour (0x8c000000uL);
    colour110 = juce::Colour (0xff5fd4eeuL);
    colour111 = juce::Colour (0xffffa145uL);
    colour112 = juce::Colour (0xfff472b6uL);
    colour113 = juce::Colour (0xff7bd88fuL);
    colour114 = juce::Colour (0xffb18cfeuL);
    colour115 = juce::Colour (0xffff7f66uL);
    colour116 = juce::Colour (0xff2dd4bfuL);
    colour117 = juce::Colour (0xff6ea8feuL);
    colour118 = juce::Colour (0xffea9b50uL);
    colour119 = juce::Colour (0xffe3737duL);
    colour120 = juce::Colour (0xffc96db5uL);
    colour121 = juce::Colour (0xffa27cd5uL);
    colour122 = juce::Colour (0xfff5b48auL);
    colour123 = juce::Colour (0xfff29bb4uL);
    colour124 = juce::Colour (0xffdda0e6uL);
    colour125 = juce::Colour (0xffceaff2uL);
    colour126 = juce::Colour (0xff232a34uL);
    colour127 = juce::Colour (0xff1d232buL);
    colour128 = juce::Colour (0xff1f252euL);
    colour129 = juce::Colour (0xff2a323duL);
    colour130 = juce::Colour (0xffe2e9f0uL);
    colour131 = juce::Colour (0xff11161cuL);
    // The RGB of fieldBackground at alpha 0x61, 97 of 255 or about 38 percent.
    colour132 = juce::Colour (0x610e1319uL);
    colour133 = juce::Colour (0xffd8b86auL);
    // Has to come after `accent` is set, since every colour it computes starts from that accent or
    // its hue.
    rebuild();
}

void Theme::rebuild()
{
    // Hues run from 0 to 1, so d is a fraction of a full turn. The base accent's hue is about
    // 0.527; a pure red accent, hue 0, gives d of about -0.527. Only hue counts here: an accent
    // that is merely paler or darker leaves the turned constants alone.
    const float d = accent.getHue() - juce::Colour (kBaseAccent).getHue();
    // Any difference at all turns the constants; with the kit's accent they stay exact.
    const auto turned = [d] (juce::uint32 argb)
    {
        const juce::Colour c (argb);
        // The exact test skips the trip through hue, saturation and brightness, whose rounding
        // could shift a channel. Turning wraps past either end of the hue circle and keeps the
        // constant's alpha.
        return d == 0.0f ? c : c.withRotatedHue (d);
    };
    // Replaces the accent's alpha and keeps its RGB, so these variants follow its saturation and
    // brightness too, unlike the turned constants.
    const auto accentAt = [this] (int alpha) { return accent.withAlpha (static_cast<juce::uint8> (alpha)); };

    // Alphas are out of 255: 20 is about 8 percent, 128 about 50 and 204 is 80.
    accentWash = accentAt (20);
    accentFill = accentAt (38);
    accentTint = accentAt (61);
    menuHighlight = accentAt (23);
    focusRing = accentAt (128);
    accentStrong = accentAt (140);
    accentAlpha204 = accentAt (204);
    selection = accentAt (64);
    accentEdge = accentAt (115);

    // Must be set before the glow colours, which are this colour at four alphas.
    colour37 = turned (0xff63d8f2u);
    glowAlpha77 = colour37.withAlpha (static_cast<juce::uint8> (77));
    glow = colour37.withAlpha (static_cast<juce::uint8> (140));
    glowAlpha36 = colour37.withAlpha (static_cast<juce::uint8> (36));
    glowSoft = colour37.withAlpha (static_cast<juce::uint8> (102));

    accentShade = turned (0xff40afcdu).withAlpha (static_cast<juce::uint8> (26));
    accentBright = turned (0xff8ee6f8u);
    // Reads accentBright, so it has to stay below that line.
    accentBrightSoft = accentBright.withAlpha (static_cast<juce::uint8> (204));

    // The only turned constant with an alpha of its own, 0xe6, or 230 of 255; the turn leaves it
    // in place.
    colour35 = turned (0xe68ce6fau);
    colour36 = turned (0xffa8ecfbu);
    colour38 = turned (0xff2e93b3u);
    colour39 = turned (0xff1c6b86u);
    colour40 = turned (0xffd6f1fau);
    colour41 = turned (0xff123c49u);
    colour42 = turned (0xff175263u);
    colour43 = turned (0xff9beafau);
    colour44 = turned (0xff4ec3e0u);
}

std::shared_ptr<const Theme> makeDefaultTheme()
{
    return std::make_shared<const Theme>();
}

std::shared_ptr<const Theme> current()
{
    // Taken before the slot is looked at, so two threads making the first call cannot both build a
    // palette.
    const std::lock_guard<std::mutex> lock (detail::themeMutex());
    auto& slot = detail::themeSlot();
    if (slot == nullptr)
        slot = makeDefaultTheme(); // a throw leaves the slot empty for the next call
    // The shared pointer is copied while the lock is still held. The caller's copy then keeps the
    // palette alive and can be read without the lock, as the object is const.
    return slot;
}

} // namespace fwk::ui::theme
