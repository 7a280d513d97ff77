/*
 * Checks how a theme's colours follow its accent. The two tables pair colour members with an
 * alpha, or with a constant and an alpha, and expectFollowsAccent compares a theme with both,
 * given the hue offset between its accent and the base accent. The tests run it on the shared
 * record, on a darker accent of equal hue and on an accent of another hue. A theme built by hand
 * needs its accent set first and rebuild() called after that.
 */
#include "ui_kit/Theme.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

using fwk::ui::theme::Theme;

namespace
{
using Member = juce::Colour Theme::*;

// The members rebuild() derives from the accent at a fixed alpha.
const std::array<std::pair<Member, int>, 9> kAlphaVariants { {
    { &Theme::accentWash, 20 },
    { &Theme::accentFill, 38 },
    { &Theme::accentTint, 61 },
    { &Theme::menuHighlight, 23 },
    { &Theme::focusRing, 128 },
    { &Theme::accentStrong, 140 },
    { &Theme::accentAlpha204, 204 },
    { &Theme::selection, 64 },
    { &Theme::accentEdge, 115 },
} };

// The turned constants with the alpha each keeps (0 = the constant's own).
struct Turned
{
    Member member;
    juce::uint32 constant;
    // With 0, colour35 keeps its own 0xe6 instead of turning opaque.
    int alpha;
};
const std::array<Turned, 17> kTurned { {
    { &Theme::glowAlpha77, 0xff63d8f2u, 77 },
    { &Theme::glow, 0xff63d8f2u, 140 },
    { &Theme::glowAlpha36, 0xff63d8f2u, 36 },
    { &Theme::glowSoft, 0xff63d8f2u, 102 },
    { &Theme::accentShade, 0xff40afcdu, 26 },
    { &Theme::accentBright, 0xff8ee6f8u, 0 },
    { &Theme::accentBrightSoft, 0xff8ee6f8u, 204 },
    { &Theme::colour35, 0xe68ce6fau, 0 },
    { &Theme::colour36, 0xffa8ecfbu, 0 },
    { &Theme::colour37, 0xff63d8f2u, 0 },
    { &Theme::colour38, 0xff2e93b3u, 0 },
    { &Theme::colour39, 0xff1c6b86u, 0 },
    { &Theme::colour40, 0xffd6f1fau, 0 },
    { &Theme::colour41, 0xff123c49u, 0 },
    { &Theme::colour42, 0xff175263u, 0 },
    { &Theme::colour43, 0xff9beafau, 0 },
    { &Theme::colour44, 0xff4ec3e0u, 0 },
} };

// The hue turns first, then the alpha is replaced. At offset 0 the rotation is skipped, because
// its trip through floating-point hue and back could round a channel and the comparison is exact:
// glow's 0xff63d8f2 with alpha 140 gives 0x8c63d8f2.
juce::Colour expectedTurned (const Turned& t, float d)
{
    auto c = juce::Colour (t.constant);
    if (d != 0.0f)
        c = c.withRotatedHue (d);
    return t.alpha > 0 ? c.withAlpha (static_cast<juce::uint8> (t.alpha)) : c;
}

void expectFollowsAccent (const Theme& theme, float d)
{
    for (const auto& [member, alpha] : kAlphaVariants)
        EXPECT_EQ ((theme.*member).getARGB(), theme.accent.withAlpha (static_cast<juce::uint8> (alpha)).getARGB())
            << alpha;
    for (const auto& t : kTurned)
        EXPECT_EQ ((theme.*t.member).getARGB(), expectedTurned (t, d).getARGB()) << std::hex << t.constant;
}
} // namespace

TEST (Theme, CurrentFromManyThreadsIsOneRecord)
{
    // Sized up front, so each thread writes its own element and nothing reallocates meanwhile. The
    // held pointers keep the records alive, so equal addresses cannot come from a freed record's
    // memory being reused.
    std::vector<std::shared_ptr<const Theme>> got (8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < got.size(); ++i)
        threads.emplace_back ([&got, i] { got[i] = fwk::ui::theme::current(); });
    for (auto& t : threads)
        t.join();
    for (const auto& p : got)
        EXPECT_EQ (p.get(), got.front().get());
    EXPECT_EQ (fwk::ui::theme::current().get(), got.front().get());
}

TEST (Theme, DefaultAccentKeepsEveryConstantExact)
{
    const auto theme = fwk::ui::theme::current();
    EXPECT_EQ (theme->accent.getARGB(), 0xff66d9efu);
    EXPECT_EQ (theme->glow.getARGB(), 0x8c63d8f2u);
    EXPECT_EQ (theme->accentBright.getARGB(), 0xff8ee6f8u);
    EXPECT_EQ (theme->menuHighlight.getARGB(), 0x1766d9efu);
    EXPECT_EQ (theme->panelBackground.getARGB(), 0xff1b212au);
    EXPECT_EQ (theme->colour133.getARGB(), 0xffd8b86au);
    expectFollowsAccent (*theme, 0.0f);
}

TEST (Theme, AnAccentOfTheSameHueMovesOnlyTheAlphaVariants)
{
    const auto base = juce::Colour (Theme::kBaseAccent);
    // A darker accent whose hue reads back exactly as the kit's: the same channel differences
    // (max - r = 137, max - g = 22), 51 levels lower.
    const juce::Colour darker (0xff33a6bcu);
    // An ASSERT, because the offset of 0 passed below holds only for exactly equal hues.
    ASSERT_EQ (darker.getHue(), base.getHue());
    ASSERT_NE (darker.getBrightness(), base.getBrightness());

    Theme theme;
    theme.accent = darker;
    theme.rebuild();
    expectFollowsAccent (theme, 0.0f);
    EXPECT_EQ (theme.accentFill.getARGB(), darker.withAlpha (static_cast<juce::uint8> (38)).getARGB());
    EXPECT_EQ (theme.accentBright.getARGB(), 0xff8ee6f8u);
}

TEST (Theme, AnotherHueTurnsTheConstantsAndKeepsTheirAlphas)
{
    Theme theme;
    theme.accent = juce::Colour (0xffef66d9u);
    theme.rebuild();
    // This accent is the base with its channels moved round (66 d9 ef becomes ef 66 d9), a third
    // of a turn: about 0.860 - 0.527 = 0.333.
    const float d = theme.accent.getHue() - juce::Colour (Theme::kBaseAccent).getHue();
    ASSERT_NE (d, 0.0f);
    expectFollowsAccent (theme, d);
    EXPECT_NE (theme.accentBright.getARGB(), 0xff8ee6f8u);
    EXPECT_EQ (theme.accentBright.getAlpha(), 0xff);
    EXPECT_EQ (theme.glow.getAlpha(), 140);
    // Adding 1 keeps fmod's argument positive when d is negative. Here 0.528 + 0.333 + 1 wraps to
    // about 0.862; the tolerance absorbs rounding to 8-bit channels.
    EXPECT_NEAR (theme.accentBright.getHue(), std::fmod (juce::Colour (0xff8ee6f8u).getHue() + d + 1.0f, 1.0f), 0.01f);
    EXPECT_EQ (theme.panelBackground.getARGB(), 0xff1b212au);
}
