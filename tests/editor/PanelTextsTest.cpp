/*
 * Checks the functions of vlm::panel that turn slot settings, tempos, console numbers and preset
 * ids into the texts and codes a panel shows, with no view or processor. Most tests walk a table
 * of inputs beside the expected result and stream the input, so a failing row names itself. Where
 * a text depends on the message kind, shownMessageKind runs first and its result goes into
 * messageName, ccFixedText or messageTooltip, so those tests cover both steps. The tests share no
 * changing state and can run in any order.
 */
#include "editor/PanelTexts.h"

#include <gtest/gtest.h>

namespace
{
using vlm::SlotMessage;
using vlm::SlotSettings;
namespace panel = vlm::panel;

// Non-ASCII characters are written as escaped bytes and decoded here, because the plain
// juce::String constructor for const char* expects ASCII.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

// The settings not named here keep their defaults. The default CC 7 lies within 0 to 31, so a cc14
// slot built without a number stays a 14-bit one.
SlotSettings slotOf (SlotMessage kind, int cc = 7)
{
    SlotSettings s;
    s.message = (uint8_t) kind;
    s.ccNumber = cc;
    return s;
}

// These numbers are not looked up by id, so they must match the order of the console table. The
// channel counts decide whether consoleChipText adds a channel.
constexpr int kDlive = 0; // twelve channels
constexpr int kX32 = 5;   // one channel
constexpr int kProgram = vlm::kProgramChangeKind;
} // namespace

// The host counts quarters a minute, so its tempo is divided by the quarters in one beat: 120 /
// 1.5 = 80 for a dotted quarter, 120 / 0.5 = 240 for an eighth. A host tempo of 0, -5 or 10000
// leaves the slot's own 90, while 9999 is still followed.
TEST (PanelTexts, ShownTempoFollowsMainStageOnlyInsideItsRange)
{
    const struct
    {
        bool follows;
        int beatUnit;
        double own, host, expected;
    } cases[] = {
        { true, 3, 90.0, 120.0, 80.0 },   // dotted quarter: 1.5 quarters a beat
        { true, 2, 90.0, 120.0, 120.0 },  // quarter
        { true, 0, 90.0, 120.0, 60.0 },   // half
        { true, 4, 90.0, 120.0, 240.0 },  // eighth
        { true, 5, 90.0, 120.0, 160.0 },  // dotted eighth: 0.75 quarters
        { true, 9, 90.0, 120.0, 120.0 },  // beyond the table: the quarter
        { true, 3, 90.0, 0.0, 90.0 },     // host tempo unknown
        { true, 3, 90.0, 10000.0, 90.0 }, // out of range
        { true, 3, 90.0, -5.0, 90.0 },    { true, 2, 90.0, 9999.0, 9999.0 },
        { false, 3, 90.0, 120.0, 90.0 }, // own tempo
    };
    for (const auto& c : cases)
    {
        SlotSettings s;
        s.followsHostTempo = c.follows;
        s.beatUnit = (uint8_t) c.beatUnit;
        s.tempo = c.own;
        EXPECT_DOUBLE_EQ (panel::shownTempo (s, c.host), c.expected) << c.beatUnit << " at " << c.host;
    }
}

// The end tempo is the factor times the shown tempo, 1.25 * 80 = 100, and without a factor there
// is no arrow at all.
TEST (PanelTexts, TempoArrowRoundsTheEndTempo)
{
    EXPECT_EQ (panel::tempoArrow (1.25f, 80.0), utf8 (" \xe2\x86\x92 100"));
    EXPECT_EQ (panel::tempoArrow (0.5f, 99.0), utf8 (" \xe2\x86\x92 50")); // 49.5 rounds up
    EXPECT_EQ (panel::tempoArrow (std::nullopt, 80.0), juce::String());
    // Each of these three lines changes one input of the key: the follow flag, the tempo, then the
    // arrow text. The half beat a minute between 80 and 80.5 must count too, so the key can't be
    // built from a rounded tempo.
    EXPECT_NE (panel::tempoKey (true, {}, 80.0), panel::tempoKey (false, {}, 80.0));
    EXPECT_NE (panel::tempoKey (true, {}, 80.0), panel::tempoKey (true, {}, 80.5));
    EXPECT_NE (panel::tempoKey (true, {}, 80.0), panel::tempoKey (true, panel::tempoArrow (1.25f, 80.0), 80.0));
}

// The comparison with 1 has no tolerance: 1.0000001 is already plural, and so is 0.5. Mode 0 has
// one suffix for every length tested, and the leading space belongs to the suffix.
TEST (PanelTexts, LengthSuffixIsSingularOnlyForExactlyOne)
{
    const struct
    {
        int mode;
        double length;
        const char* suffix;
    } cases[] = {
        { 0, 1.0, " s" },     { 0, 2.0, " s" },   { 1, 1.0, " beat" }, { 1, 1.5, " beats" },
        { 1, 0.5, " beats" }, { 2, 1.0, " bar" }, { 2, 1.5, " bars" }, { 2, 1.0000001, " bars" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (panel::lengthSuffix (c.mode, c.length), juce::String (c.suffix)) << c.mode << " " << c.length;
}

// A 14-bit CC needs a partner at n + 32, so cc14 is shown as such up to CC 31 and as a plain CC
// from 32. The other kinds keep their own code even with CC 40. The name is taken from the shown
// code, not from the stored kind.
TEST (PanelTexts, MessageKindAndNameShown)
{
    const struct
    {
        SlotMessage kind;
        int cc;
        int shown;
        const char* name;
    } cases[] = {
        { SlotMessage::cc, 7, 0, "CC" },
        { SlotMessage::cc14, 31, 1, "14-bit CC" },
        { SlotMessage::cc14, 32, 0, "CC" },
        { SlotMessage::cc14, 40, 0, "CC" },
        { SlotMessage::pitchBend, 40, 2, "Pitch Bend" },
        { SlotMessage::nrpn14, 40, 4, "14-bit NRPN" },
        { SlotMessage::quAssign, 40, 30, "Qu Assign" },
        { SlotMessage::programChange, 4, kProgram, "Program Change" },
    };
    for (const auto& c : cases)
    {
        const auto shown = panel::shownMessageKind (slotOf (c.kind, c.cc));
        EXPECT_EQ (shown, c.shown);
        EXPECT_EQ (panel::messageName (shown), juce::String (c.name));
    }
}

// A target text together with a valid console number wins, even for a program change. With an
// empty text or a number outside the table (-1, 26), the caption falls back to the message, and a
// program change then reads "Program", shorter than its messageName.
TEST (PanelTexts, CaptionPrefersTheConsoleThenProgramThenTheMessage)
{
    EXPECT_EQ (panel::caption ("Input 1 Fader", kX32, 0), juce::String ("X32"));
    EXPECT_EQ (panel::caption ("Input 1 Fader", kDlive, kProgram), juce::String ("DLIVE"));
    EXPECT_EQ (panel::caption ("Input 1 Fader", -1, 3), juce::String ("NRPN"));
    EXPECT_EQ (panel::caption ("Input 1 Fader", 26, 3), juce::String ("NRPN"));
    EXPECT_EQ (panel::caption ({}, kX32, kProgram), juce::String ("Program"));
    EXPECT_EQ (panel::caption ({}, kX32, 6), juce::String ("Scene Recall"));
    EXPECT_TRUE (panel::showsConsoleTarget ("x", 25));
    EXPECT_FALSE (panel::showsConsoleTarget ("", 3));
}

// The console's control comes first, then the program number counted from 1 (4 shows as 5), then
// the fan list without its "CC " prefix. Kinds without a number of their own get a dash. An empty
// result means there is no fixed text, as for a single CC or an NRPN, even one with a fan.
TEST (PanelTexts, CcFieldFixedText)
{
    const auto dash = utf8 ("\xe2\x80\x94");
    const struct
    {
        SlotMessage kind;
        int cc;
        bool console;
        const char* fan;
        juce::String expected;
    } cases[] = {
        { SlotMessage::cc, 7, true, "CC 1, 2", "Input 3 Fader" },
        { SlotMessage::programChange, 4, false, "", "5" },
        { SlotMessage::programChange, 127, false, "", "128" },
        { SlotMessage::cc, 7, false, "CC 7, 8 to 10", "7, 8 to 10" },
        { SlotMessage::cc14, 7, false, "CC 7, 9", "7, 9" },
        { SlotMessage::nrpn, 7, false, "NRPN 1, 2", "" },
        { SlotMessage::cc, 7, false, "", "" },
        { SlotMessage::nrpn14, 7, false, "", "" },
        { SlotMessage::pitchBend, 7, false, "", dash },
        { SlotMessage::mute, 7, false, "", dash },
        { SlotMessage::quAssign, 7, false, "", dash },
    };
    for (const auto& c : cases)
    {
        const auto s = slotOf (c.kind, c.cc);
        // The console text is passed in every row, so the rows with console false also show that
        // the flag, not the text, decides.
        EXPECT_EQ (panel::ccFixedText (s, panel::shownMessageKind (s), c.console, "Input 3 Fader", c.fan), c.expected)
            << (int) c.kind;
    }
    EXPECT_TRUE (panel::ccClickOpensPicker (kProgram, {}));
    EXPECT_TRUE (panel::ccClickOpensPicker (1, "CC 1, 2"));
    EXPECT_FALSE (panel::ccClickOpensPicker (0, {}));
    EXPECT_FALSE (panel::ccClickOpensPicker (3, "NRPN 1, 2"));
}

// The pairing hint depends on the CC number alone and comes before any console hint, so a console
// target doesn't hide it. The console hint is for mixer messages that have no target to show.
TEST (PanelTexts, MessageTooltips)
{
    const juce::String pairs =
        "14-bit CC pairs CC n with n + 32, which MIDI defines for CC 0 to 31 only. CC 40 sends a plain CC.";
    const juce::String console =
        "A mixing console's message. Choose its console in the CONSOLE menu to see the control it moves.";
    const struct
    {
        SlotMessage kind;
        int cc;
        bool consoleTarget;
        juce::String expected;
    } cases[] = {
        { SlotMessage::cc14, 40, false, pairs },   { SlotMessage::cc14, 40, true, pairs },
        { SlotMessage::cc14, 31, false, {} },      { SlotMessage::cc, 40, false, {} },
        { SlotMessage::mute, 40, false, console }, { SlotMessage::mute, 40, true, {} },
        { SlotMessage::nrpn14, 40, false, {} },    { SlotMessage::programChange, 40, false, {} },
    };
    for (const auto& c : cases)
    {
        const auto s = slotOf (c.kind, c.cc);
        EXPECT_EQ (panel::messageTooltip (s, panel::shownMessageKind (s), c.consoleTarget), c.expected) << (int) c.kind;
    }
}

// The entries follow the numeric order of Scale. The array takes its size from kNumScales, so an
// entry too many fails to compile, but one left out becomes a null pointer and shows up only when
// the test runs.
TEST (PanelTexts, EveryValueLawHasItsWords)
{
    const char* expected[vlm::desks::kNumScales] = {
        "in dB",          "in dB",
        "in Hz",          "in Hz",
        "in octaves",     "as filter types",
        "as off and on",  "in dB",
        "in dB",          "in dB",
        "in dB",          "in dB",
        "as colors",      "as sources",
        "as wait and go", "in dB",
        "in dB",          "in dB",
        "as 0 to 127",    "as pan positions",
        "in percent",     "in dB",
        "in dB",          "as pan positions",
        "in dB",          "as pan positions",
        "in dB",          "as pan positions",
        "in dB",
    };
    for (int law = 0; law < vlm::desks::kNumScales; ++law)
        EXPECT_EQ (panel::lawWords ((vlm::desks::Scale) law), juce::String (expected[law])) << law;
    EXPECT_EQ (panel::readoutConsoleTail ("Input 1 Fader", vlm::desks::Scale::pan),
               utf8 ("  \xc2\xb7  Input 1 Fader, as pan positions"));
}

TEST (PanelTexts, OutputTakenTooltipNamesTheRoute)
{
    EXPECT_EQ (panel::outputTakenTooltip ("Network Session 1"),
               juce::String ("\"Send to\" sends this copy's MIDI straight to Network Session 1, as its slots move "
                             "the console. To choose here, set \"Send to\" back to OUTPUT in the CONSOLE menu."));
}

// The channel is added for a console with several channels and left out for one with a single
// channel. Numbers outside the table, on either side, give NONE.
TEST (PanelTexts, ConsoleChipText)
{
    EXPECT_EQ (panel::consoleChipText (kDlive, 3), utf8 ("DLIVE \xc2\xb7 CH 3"));
    EXPECT_EQ (panel::consoleChipText (kX32, 3), juce::String ("X32"));
    EXPECT_EQ (panel::consoleChipText (-1, 3), juce::String ("NONE"));
    EXPECT_EQ (panel::consoleChipText (26, 3), juce::String ("NONE"));
}

// Curves 0 to 3 sit one segment further right than their number, and curve 4 takes the first
// segment.
TEST (PanelTexts, CurveSegments)
{
    const int expected[] = { 1, 2, 3, 4, 0 };
    for (int curve = 0; curve < 5; ++curve)
        EXPECT_EQ (panel::curveSegment (curve), expected[curve]);
}

// An empty name counts as none. From the id, the two-character prefix and the folders are dropped,
// but a later colon stays: "u:Band/Sub/Song: Live" gives "Song: Live".
TEST (PanelTexts, PresetTitleFallsBackToTheEntryThenTheFileName)
{
    const struct
    {
        const char* name;
        std::optional<juce::String> entry;
        const char* id;
        const char* expected;
    } cases[] = {
        { "Given", juce::String ("Listed"), "u:Band/Song", "Given" },
        { "", juce::String ("Listed"), "u:Band/Song", "Listed" },
        { "", std::nullopt, "u:Band/Sub/Song: Live", "Song: Live" },
        { "", std::nullopt, "f:Init", "Init" },
        { "", std::nullopt, "u:Plain", "Plain" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (panel::presetTitle (c.name, c.entry, c.id), juce::String (c.expected)) << c.id;

    // Each of these characters takes two bytes in UTF-8, so a length of 256 shows that the limit
    // counts characters, not bytes.
    const auto longName = juce::String::repeatedString (utf8 ("\xc3\xa9"), 300);
    EXPECT_EQ (panel::presetTitle (longName, std::nullopt, "u:x").length(), 256);
    EXPECT_EQ (panel::presetIdOrInit ({}), juce::String ("f:Init"));
    EXPECT_EQ (panel::presetIdOrInit ("u:A"), juce::String ("u:A"));
}
