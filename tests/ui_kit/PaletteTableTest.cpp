// The whole palette, entry by entry: each member's place in the record, its name and its ARGB
// value with the kit's own accent, and the derived members for a second accent of another hue.

#include "ui_kit/Theme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <set>

using fwk::ui::theme::Theme;

namespace
{
using Member = juce::Colour Theme::*;

// One row of the table below. A row ties a member of Theme to the place it must hold and the value
// it must have, so the first test can check layout and colour in one pass, and the second can
// reuse the rows as the defaults of the members that must not change.
struct Entry
{
    // Counted in colours from the start of the record, beginning at 0, not in bytes: with colours
    // of 4 bytes, menuHighlight at index 22 begins 88 bytes in. A member inserted in Theme shifts
    // the places after it, and their rows must be renumbered to match.
    int index;
    // Goes into failure messages alone. Nothing compares it with the member beside it, so keep the
    // two in step by hand.
    const char* name;
    // A pointer to member is not tied to an object, so one row serves the default theme of the
    // first test and the pink one of the second; the object is supplied where the colour is read,
    // as in theme.*e.member.
    Member member;
    // Alpha in the top byte, then red, green and blue. accentWash, 0x1466d9ef, is the accent's
    // 66d9ef at alpha 0x14, which is 20 of 255.
    juce::uint32 argb;
};

// clang-format off
const Entry kPalette[] = {
    { 0, "accent", &Theme::accent, 0xff66d9efu },
    { 1, "colour1", &Theme::colour1, 0xff1a1d22u },
    { 2, "colour2", &Theme::colour2, 0xff101216u },
    { 3, "backdropTop", &Theme::backdropTop, 0xff252c37u },
    { 4, "gridDot", &Theme::gridDot, 0xff212833u },
    { 5, "backdropBottom", &Theme::backdropBottom, 0xff1c222bu },
    { 6, "panelBackground", &Theme::panelBackground, 0xff1b212au },
    { 7, "fieldBackground", &Theme::fieldBackground, 0xff0e1319u },
    { 8, "fieldOutline", &Theme::fieldOutline, 0xff252e39u },
    { 9, "stripe", &Theme::stripe, 0x0bffffffu },
    { 10, "hoverWash", &Theme::hoverWash, 0x14ffffffu },
    { 11, "text", &Theme::text, 0xffe8eef4u },
    { 12, "textSecondary", &Theme::textSecondary, 0xffa8b2bdu },
    { 13, "label", &Theme::label, 0xff8b95a2u },
    { 14, "textMuted", &Theme::textMuted, 0xff7f8a97u },
    { 15, "textFaint", &Theme::textFaint, 0xff5f6a77u },
    { 16, "knobTrack", &Theme::knobTrack, 0xff2b3542u },
    { 17, "knobRing", &Theme::knobRing, 0xff29323eu },
    { 18, "knobMark", &Theme::knobMark, 0xff6b7684u },
    { 19, "accentWash", &Theme::accentWash, 0x1466d9efu },
    { 20, "accentFill", &Theme::accentFill, 0x2666d9efu },
    { 21, "accentTint", &Theme::accentTint, 0x3d66d9efu },
    { 22, "menuHighlight", &Theme::menuHighlight, 0x1766d9efu },
    { 23, "focusRing", &Theme::focusRing, 0x8066d9efu },
    { 24, "accentStrong", &Theme::accentStrong, 0x8c66d9efu },
    { 25, "accentAlpha204", &Theme::accentAlpha204, 0xcc66d9efu },
    { 26, "selection", &Theme::selection, 0x4066d9efu },
    { 27, "accentEdge", &Theme::accentEdge, 0x7366d9efu },
    { 28, "glowAlpha77", &Theme::glowAlpha77, 0x4d63d8f2u },
    { 29, "glow", &Theme::glow, 0x8c63d8f2u },
    { 30, "glowAlpha36", &Theme::glowAlpha36, 0x2463d8f2u },
    { 31, "glowSoft", &Theme::glowSoft, 0x6663d8f2u },
    { 32, "accentShade", &Theme::accentShade, 0x1a40afcdu },
    { 33, "accentBright", &Theme::accentBright, 0xff8ee6f8u },
    { 34, "accentBrightSoft", &Theme::accentBrightSoft, 0xcc8ee6f8u },
    { 35, "colour35", &Theme::colour35, 0xe68ce6fau },
    { 36, "colour36", &Theme::colour36, 0xffa8ecfbu },
    { 37, "colour37", &Theme::colour37, 0xff63d8f2u },
    { 38, "colour38", &Theme::colour38, 0xff2e93b3u },
    { 39, "colour39", &Theme::colour39, 0xff1c6b86u },
    { 40, "colour40", &Theme::colour40, 0xffd6f1fau },
    { 41, "colour41", &Theme::colour41, 0xff123c49u },
    { 42, "colour42", &Theme::colour42, 0xff175263u },
    { 43, "colour43", &Theme::colour43, 0xff9beafau },
    { 44, "colour44", &Theme::colour44, 0xff4ec3e0u },
    { 45, "dotRing", &Theme::dotRing, 0xff4a5462u },
    { 46, "outline", &Theme::outline, 0xff39434fu },
    { 47, "colour47", &Theme::colour47, 0xff333d49u },
    { 48, "controlOutline", &Theme::controlOutline, 0xff2d3743u },
    { 49, "buttonOutline", &Theme::buttonOutline, 0xff3a4552u },
    { 50, "scrollThumb", &Theme::scrollThumb, 0xff2c3541u },
    { 51, "colour51", &Theme::colour51, 0xff2a333eu },
    { 52, "colour52", &Theme::colour52, 0xff5c6878u },
    { 53, "cardFill", &Theme::cardFill, 0xff1e252eu },
    { 54, "tooltipBackground", &Theme::tooltipBackground, 0xff1c232du },
    { 55, "barBackground", &Theme::barBackground, 0xff10141au },
    { 56, "colour56", &Theme::colour56, 0xff17222bu },
    { 57, "colour57", &Theme::colour57, 0xff1e2933u },
    { 58, "colour58", &Theme::colour58, 0xff20272fu },
    { 59, "shadow", &Theme::shadow, 0x73000000u },
    { 60, "knobFaceTop", &Theme::knobFaceTop, 0xff38414cu },
    { 61, "knobFaceMiddle", &Theme::knobFaceMiddle, 0xff242c37u },
    { 62, "knobFaceBottom", &Theme::knobFaceBottom, 0xff1d242du },
    { 63, "dotRingHover", &Theme::dotRingHover, 0xff8ea0b4u },
    { 64, "presetBox", &Theme::presetBox, 0xff28303cu },
    { 65, "noticeFill", &Theme::noticeFill, 0xff222933u },
    { 66, "colour66", &Theme::colour66, 0xff414c5au },
    { 67, "colour67", &Theme::colour67, 0xffcfeaf4u },
    { 68, "colour68", &Theme::colour68, 0xffcfd8e1u },
    { 69, "chevron", &Theme::chevron, 0xffaeb8c4u },
    { 70, "icon", &Theme::icon, 0xff9aa5b1u },
    { 71, "colour71", &Theme::colour71, 0xffd2dbe4u },
    { 72, "colour72", &Theme::colour72, 0xffdff4fbu },
    { 73, "colour73", &Theme::colour73, 0xffe7f0f5u },
    { 74, "colour74", &Theme::colour74, 0xff9fb0bcu },
    { 75, "colour75", &Theme::colour75, 0xff7a8894u },
    { 76, "colour76", &Theme::colour76, 0xff55616cu },
    { 77, "colour77", &Theme::colour77, 0xff243039u },
    { 78, "colour78", &Theme::colour78, 0xff212a35u },
    { 79, "colour79", &Theme::colour79, 0xffeef5fau },
    { 80, "colour80", &Theme::colour80, 0xff6d7885u },
    { 81, "colour81", &Theme::colour81, 0xff1a212bu },
    { 82, "colour82", &Theme::colour82, 0xff55606du },
    { 83, "colour83", &Theme::colour83, 0xff3b444fu },
    { 84, "colour84", &Theme::colour84, 0xff03222cu },
    { 85, "colour85", &Theme::colour85, 0xff171c22u },
    { 86, "colour86", &Theme::colour86, 0xffeef7fbu },
    { 87, "warning", &Theme::warning, 0xffffd94au },
    { 88, "warningWash", &Theme::warningWash, 0x1fffd94au },
    { 89, "onWarning", &Theme::onWarning, 0xff14181fu },
    { 90, "ok", &Theme::ok, 0xff7bd88fu },
    { 91, "okHalf", &Theme::okHalf, 0x807bd88fu },
    { 92, "okWash", &Theme::okWash, 0x147bd88fu },
    { 93, "danger", &Theme::danger, 0xffff6b6bu },
    { 94, "colour94", &Theme::colour94, 0xffff8f8fu },
    { 95, "dangerSoft", &Theme::dangerSoft, 0xffff6e6eu },
    { 96, "colour96", &Theme::colour96, 0xff7bd88fu },
    { 97, "colour97", &Theme::colour97, 0xffffd94au },
    { 98, "colour98", &Theme::colour98, 0xffff6b6bu },
    { 99, "colour99", &Theme::colour99, 0xffff6b6bu },
    { 100, "colour100", &Theme::colour100, 0xff7bd88fu },
    { 101, "colour101", &Theme::colour101, 0xffffd94au },
    { 102, "colour102", &Theme::colour102, 0xffff6b6bu },
    { 103, "hoverFill", &Theme::hoverFill, 0x0affffffu },
    { 104, "hoverFillStrong", &Theme::hoverFillStrong, 0x0dffffffu },
    { 105, "colour105", &Theme::colour105, 0x0effffffu },
    { 106, "colour106", &Theme::colour106, 0x0fffffffu },
    { 107, "knobHighlight", &Theme::knobHighlight, 0x17ffffffu },
    { 108, "colour108", &Theme::colour108, 0x80000000u },
    { 109, "colour109", &Theme::colour109, 0x8c000000u },
    { 110, "colour110", &Theme::colour110, 0xff5fd4eeu },
    { 111, "colour111", &Theme::colour111, 0xffffa145u },
    { 112, "colour112", &Theme::colour112, 0xfff472b6u },
    { 113, "colour113", &Theme::colour113, 0xff7bd88fu },
    { 114, "colour114", &Theme::colour114, 0xffb18cfeu },
    { 115, "colour115", &Theme::colour115, 0xffff7f66u },
    { 116, "colour116", &Theme::colour116, 0xff2dd4bfu },
    { 117, "colour117", &Theme::colour117, 0xff6ea8feu },
    { 118, "colour118", &Theme::colour118, 0xffea9b50u },
    { 119, "colour119", &Theme::colour119, 0xffe3737du },
    { 120, "colour120", &Theme::colour120, 0xffc96db5u },
    { 121, "colour121", &Theme::colour121, 0xffa27cd5u },
    { 122, "colour122", &Theme::colour122, 0xfff5b48au },
    { 123, "colour123", &Theme::colour123, 0xfff29bb4u },
    { 124, "colour124", &Theme::colour124, 0xffdda0e6u },
    { 125, "colour125", &Theme::colour125, 0xffceaff2u },
    { 126, "colour126", &Theme::colour126, 0xff232a34u },
    { 127, "colour127", &Theme::colour127, 0xff1d232bu },
    { 128, "colour128", &Theme::colour128, 0xff1f252eu },
    { 129, "colour129", &Theme::colour129, 0xff2a323du },
    { 130, "colour130", &Theme::colour130, 0xffe2e9f0u },
    { 131, "colour131", &Theme::colour131, 0xff11161cu },
    { 132, "colour132", &Theme::colour132, 0x610e1319u },
    { 133, "colour133", &Theme::colour133, 0xffd8b86au },
};

// With accent 0xfff472b6 (a pink, hue 0.913 against the kit's 0.527), the alpha variants follow
// the accent and the turned constants turn by the hue difference.
const std::pair<Member, juce::uint32> kDerivedForPink[] = {
    { &Theme::accentWash, 0x14f472b6u },
    { &Theme::accentFill, 0x26f472b6u },
    { &Theme::accentTint, 0x3df472b6u },
    { &Theme::menuHighlight, 0x17f472b6u },
    { &Theme::focusRing, 0x80f472b6u },
    { &Theme::accentStrong, 0x8cf472b6u },
    { &Theme::accentAlpha204, 0xccf472b6u },
    { &Theme::selection, 0x40f472b6u },
    { &Theme::accentEdge, 0x73f472b6u },
    { &Theme::glowAlpha77, 0x4df263abu },
    { &Theme::glow, 0x8cf263abu },
    { &Theme::glowAlpha36, 0x24f263abu },
    { &Theme::glowSoft, 0x66f263abu },
    { &Theme::accentShade, 0x1acd4082u },
    { &Theme::accentBright, 0xfff88ec4u },
    { &Theme::accentBrightSoft, 0xccf88ec4u },
    { &Theme::colour35, 0xe6fa8cc3u },
    { &Theme::colour36, 0xfffba8d2u },
    { &Theme::colour37, 0xfff263abu },
    { &Theme::colour38, 0xffb32e69u },
    { &Theme::colour39, 0xff861c49u },
    { &Theme::colour40, 0xfffad6e6u },
    { &Theme::colour41, 0xff49122bu },
    { &Theme::colour42, 0xff63173au },
    { &Theme::colour43, 0xfffa9bccu },
    { &Theme::colour44, 0xffe04e95u },
};
// clang-format on

int placeOf (const Theme& theme, Member member)
{
    // The language has no direct conversion from a pointer to member to an offset, so the place is
    // measured on a real object. Both addresses are taken as std::byte pointers so that their
    // distance comes out in bytes.
    const auto* base = reinterpret_cast<const std::byte*> (&theme);
    // The colour must be reached inside this very theme: the address of a copy would bear no
    // relation to base.
    const auto* at = reinterpret_cast<const std::byte*> (&(theme.*member));
    // The division gives a true place as long as the record holds nothing but colours, which the
    // static_assert in the first test supports. 88 bytes over 4 give 22. sizeof is cast to a
    // signed type so that the whole division stays signed.
    return static_cast<int> ((at - base) / static_cast<std::ptrdiff_t> (sizeof (juce::Colour)));
}

// Gives the largest difference in one of the four bytes, so a tolerance applies to each channel by
// itself. For 0x4df263ab and 0x4df264ab the result is 1, though the two numbers lie 256 apart.
// Differences in several channels are not added up, and equal values give 0.
int channelStep (juce::uint32 a, juce::uint32 b)
{
    int step = 0;
    // The shifts 0, 8, 16 and 24 bring down blue, green, red and alpha in turn. The bytes are cast
    // to int before the subtraction, because 0x10 minus 0x12 in unsigned arithmetic would wrap to
    // a huge number instead of giving -2.
    for (int shift = 0; shift < 32; shift += 8)
        step = std::max (step,
                         std::abs (static_cast<int> ((a >> shift) & 0xffu) - static_cast<int> ((b >> shift) & 0xffu)));
    return step;
}
} // namespace

// Checks the table and the record against each other in both directions: each row must find its
// colour at its index, and the number of distinct places must equal the size of the record, so no
// colour of Theme is left without a row.
TEST (PaletteTable, EveryEntryHasItsPlaceAndItsColour)
{
    // Stops the build, not the run, when the number of colours changes. Extra data such as a
    // virtual table pointer would also add to the size and fail here.
    static_assert (sizeof (Theme) == 134 * sizeof (juce::Colour));
    ASSERT_EQ (std::size (kPalette), 134u);
    // There is no rebuild() here: the derived members, rows 19 to 44, must already fit the kit's
    // accent straight after construction.
    const Theme theme;
    // A set drops repeats. A row entered twice with the same index, member and value passes both
    // checks in the loop and shows itself only as a place too few at the end.
    std::set<int> places;
    for (const auto& e : kPalette)
    {
        // Catches two members swapped in the record even when they share a value, as ok and
        // colour96 do with 0xff7bd88f, where the colour check would see nothing.
        EXPECT_EQ (placeOf (theme, e.member), e.index) << e.name;
        // The index is streamed before std::hex, which stays in force for the numbers after it;
        // the other way round, the index would be printed in hexadecimal too.
        EXPECT_EQ ((theme.*e.member).getARGB(), e.argb)
            << e.index << " " << e.name << ": " << std::hex << (theme.*e.member).getARGB();
        places.insert (placeOf (theme, e.member));
    }
    EXPECT_EQ (places.size(), 134u);
    // The shared theme must carry the kit's accent as well, which also requires that nothing
    // earlier in the same process left another accent in it.
    EXPECT_EQ (fwk::ui::theme::current()->menuHighlight.getARGB(), 0x1766d9efu);
}

// Changes the accent alone and checks both sides of the result: the 26 listed members must follow
// it, and the other 107, which is 134 less those 26 and the accent itself, must stay as they were.
TEST (PaletteTable, DerivedEntriesForAnotherAccent)
{
    Theme theme;
    theme.accent = juce::Colour (0xfff472b6u);
    // The assignment above changes one member and nothing else. The colours computed from it
    // follow with this call, so it must stand between the assignment and the reads.
    theme.rebuild();
    // These are rows 19 to 44 of the palette. The last loop uses the same list to decide what to
    // leave out, so a row missing here would send a derived member into the check against its
    // default.
    ASSERT_EQ (std::size (kDerivedForPink), 26u);
    // A turned colour worked through: colour37 is 63d8f2 by default and f263ab here. The highest
    // channel stays f2 and the lowest 63, which keeps saturation and brightness, while the hue
    // moves by 0.913 - 0.527 = 0.386 of a full turn.
    for (const auto& [member, argb] : kDerivedForPink)
    {
        const auto got = (theme.*member).getARGB();
        // Turning a hue goes through hue, saturation and brightness in floats: one level of
        // rounding either way; the alpha byte is exact.
        EXPECT_LE (channelStep (got, argb), 1) << placeOf (theme, member) << ": " << std::hex << got << " for " << argb;
        // channelStep covers the alpha byte too but would let a step of 1 pass there, so alpha is
        // compared again on its own: 0x4d must not come out as 0x4e.
        EXPECT_EQ (got >> 24, argb >> 24) << placeOf (theme, member);
    }
    // Members that are not derived keep their defaults.
    for (const auto& e : kPalette)
        if (std::none_of (std::begin (kDerivedForPink), std::end (kDerivedForPink),
                          [&] (const auto& d) { return d.first == e.member; }) &&
            e.member != &Theme::accent)
            EXPECT_EQ ((theme.*e.member).getARGB(), e.argb) << e.name;
}
