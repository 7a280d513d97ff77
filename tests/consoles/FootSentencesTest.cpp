/*
 * Checks the sentences that tell a user what a control sends and how its values read. A table
 * drives sendsOfTarget with ready-made targets, one row for each message kind or bank combination,
 * and pins the exact words. The sendsOfPicks tests start a step earlier, from picks on a console,
 * so they also cover the way from a pick to its target. The last test reads lawSentence for each
 * law number. Sentences that name a note depend on the middle C setting, so those tests fix it
 * first.
 */
#include "ConsoleTestSupport.h"

#include "consoles/FootSentences.h"
#include "support/ScopedMiddleC.h"

#include <vector>

namespace vlm::desks
{
namespace
{

using test::deskById;

// The fields mean different things by kind. For programChange, ccOrNote is the program counted
// from 0 and nrpn holds a bank word; for dcaAssign, ccOrNote is the off value, and on is 64 more,
// as 2 and 66.
struct SendsCase
{
    SlotMessage kind;
    // An NRPN is one number, the high part times 128 plus the low part: 130 is 1 * 128 + 2, shown
    // as 1/2. A -1 stands where a row has no number to give.
    int channel, ccOrNote, nrpn;
    // Empty for pitchBend, which has no sentence.
    const char* sentence;
};

// Must stay in the namespace of SendsCase, where GoogleTest looks it up. The programChange rows
// all print the same kind, so tell those apart by their index in the test name.
void PrintTo (const SendsCase& c, std::ostream* os)
{
    *os << "kind " << static_cast<int> (c.kind);
}

class SendsOfTarget : public ::testing::TestWithParam<SendsCase>
{
};

TEST_P (SendsOfTarget, SaysWhatTheKindPutsOnTheWire)
{
    // Note 61 reads C#3 only while middle C, note 60, is C3, so the setting is fixed before the
    // sentence is built.
    const vlm::test::ScopedMiddleC middleC (3);
    const auto& c = GetParam();
    const Target target { static_cast<uint8_t> (c.kind), c.channel, c.ccOrNote, c.nrpn };
    // The expected text is decoded as UTF-8, so a character outside ASCII in a row would still
    // compare correctly.
    EXPECT_EQ (sendsOfTarget (target), juce::String::fromUTF8 (c.sentence));
}

using M = SlotMessage;

// Every message kind, with numbers that differ so a swapped field shows; 130 is NRPN 1/2.
INSTANTIATE_TEST_SUITE_P (
    EveryKind, SendsOfTarget,
    ::testing::Values (
        SendsCase { M::cc, 1, 20, -1, "Sends CC 20 on MIDI channel 1." },
        SendsCase { M::consoleCc, 3, 7, -1, "Sends CC 7 on MIDI channel 3." },
        SendsCase { M::cc14, 2, 7, -1, "Sends CC 7 and 39 on MIDI channel 2, in 14 bits." },
        SendsCase { M::pitchBend, 2, 0, -1, "" },
        SendsCase { M::nrpn, 4, -1, 130, "Sends NRPN 1/2 on MIDI channel 4." },
        SendsCase { M::nrpn14, 4, -1, 130, "Sends NRPN 1/2 on MIDI channel 4, in 14 bits." },
        SendsCase { M::mute, 1, 61, -1,
                    "Sends note 61, C#3, on MIDI channel 1: velocity 127 mutes it, 63 unmutes it." },
        SendsCase { M::sceneRecall, 5, 0, 3, "Sends a bank select, then a program change, on MIDI channel 5." },
        SendsCase { M::dcaAssign, 1, 2, 130, "Sends NRPN 1/2 on MIDI channel 1: 2 to turn it off, 66 on." },
        SendsCase { M::socketGain, 6, 3, -1, "Sends pitch bend on MIDI channel 6, the socket in its first byte." },
        SendsCase { M::mixSelect, 1, 9, -1,
                    "Sends poly pressure on note 9 on MIDI channel 1: 1 presses Mix, 0 releases it." },
        SendsCase { M::sendLevel, 2, 0, 0, "Sends Allen & Heath's SysEx for it on MIDI channel 2." },
        SendsCase { M::groupAssign, 2, 0, 0, "Sends Allen & Heath's SysEx for it on MIDI channel 2." },
        SendsCase { M::pad, 2, 0, 0, "Sends Allen & Heath's SysEx for it on MIDI channel 2." },
        SendsCase { M::phantom48V, 2, 0, 0, "Sends Allen & Heath's SysEx for it on MIDI channel 2." },
        SendsCase { M::color, 2, 0, 0, "Sends Allen & Heath's SysEx for it on MIDI channel 2." },
        SendsCase { M::ahmSendLevel, 7, 0, 0, "Sends the AHM's SysEx for it, from MIDI channel 7." },
        SendsCase { M::ahmSendMute, 8, 0, 0, "Sends the AHM's SysEx for it, from MIDI channel 8." },
        SendsCase { M::ahmPlayback, 1, 0, 0, "Sends the AHM's SysEx for it." },
        SendsCase { M::ahmZoneSource, 1, 0, 0, "Sends the AHM's SysEx for it." },
        SendsCase { M::ahmRoomSource, 1, 0, 0, "Sends the AHM's SysEx for it." },
        SendsCase { M::ahmDivider, 1, 0, 0, "Sends the AHM's SysEx for it." },
        SendsCase { M::ccSwitch, 2, 12, 127, "Sends CC 12 on MIDI channel 2: 127 turns it on, 0 turns it off." },
        SendsCase { M::nrpn14Switch, 3, -1, 130, "Sends NRPN 1/2 on MIDI channel 3, 1 for on and 0 for off." },
        SendsCase { M::yamahaLevel, 1, -1, 130, "Sends NRPN 1/2 on MIDI channel 1, in 14 bits, CC 98 first." },
        SendsCase { M::yamahaValue, 1, -1, 130, "Sends NRPN 1/2 on MIDI channel 1, CC 98 first, with CC 6 alone." },
        SendsCase { M::yamahaOn, 1, -1, 130,
                    "Sends NRPN 1/2 on MIDI channel 1, CC 98 first: 127 for on and 0 for off." },
        SendsCase { M::quNrpn, 1, 5, 130, "Sends NRPN 1/2 on MIDI channel 1, then CC 38 at 5." },
        SendsCase { M::quPan, 1, 5, 130, "Sends NRPN 1/2 on MIDI channel 1, then CC 38 at 5." },
        SendsCase { M::quSwitch, 1, 5, 130,
                    "Sends NRPN 1/2 on MIDI channel 1, 1 for on and 0 for off, then CC 38 at 5." },
        SendsCase { M::quAssign, 1, 3, 130,
                    "Sends NRPN 1/2 on MIDI channel 1: 3 to turn it off, 67 on, then CC 38 at 7." },
        // Program changes with every bank combination; the program is shown from 1.
        SendsCase { M::programChange, 1, 11, 0, "Sends program change 12 on MIDI channel 1." },
        SendsCase { M::programChange, 1, 139, 0, "Sends program change 12 on MIDI channel 1." },
        SendsCase { M::programChange, 2, 0, bankWord (3, -1),
                    "Sends CC 0 at 3, then program change 1, on MIDI channel 2." },
        SendsCase { M::programChange, 2, 0, bankWord (-1, 5),
                    "Sends CC 32 at 5, then program change 1, on MIDI channel 2." },
        SendsCase { M::programChange, 2, 127, bankWord (127, 0),
                    "Sends CC 0 at 127, CC 32 at 0, then program change 128, on MIDI channel 2." }));

// A plain TEST can reuse the fixture's name because the parameterized suite runs as
// EveryKind/SendsOfTarget, which GoogleTest counts as another suite.
TEST (SendsOfTarget, NamesTheMuteNoteByTheMiddleCSetting)
{
    const Target mute { static_cast<uint8_t> (M::mute), 1, 60, -1 };
    {
        // The inner block ends this guard's life before the next one is made, so the two settings
        // never overlap.
        const vlm::test::ScopedMiddleC middleC (3);
        EXPECT_TRUE (sendsOfTarget (mute).startsWith ("Sends note 60, C3, on"));
    }
    const vlm::test::ScopedMiddleC middleC (4);
    EXPECT_TRUE (sendsOfTarget (mute).startsWith ("Sends note 60, C4, on"));
}

// The channel comes from the argument and not from the pick: the same pick gives channel 1, then
// 9.
TEST (SendsOfPicks, TurnsTheFirstPickIntoItsTargetAndCountsSeveral)
{
    const Desk& ccs = deskById ("midi-cc");
    // Strip 0, position 21, control 0, target 1 and no banks. The CCs count from 0, so position 21
    // is CC 20.
    const std::vector<Pick> one { { 0, 21, 0, 1, -1, -1 } };
    EXPECT_EQ (sendsOfPicks (ccs, 1, one), "Sends CC 20 on MIDI channel 1.");
    EXPECT_EQ (sendsOfPicks (ccs, 9, one), "Sends CC 20 on MIDI channel 9.");

    // With several picks only the first is described, after the count, and its sentence goes on in
    // lowercase.
    const std::vector<Pick> two { { 0, 21, 0, 1, -1, -1 }, { 0, 22, 0, 1, -1, -1 } };
    EXPECT_EQ (sendsOfPicks (ccs, 1, two), "2 controls. The first sends CC 20 on MIDI channel 1.");

    // Strip 1 is the programs, which count from 1, so position 12 reads as program 12. Only the
    // low bank is set, so CC 32 appears and CC 0 doesn't.
    const std::vector<Pick> program { { 1, 12, 0, 1, -1, 4 } };
    EXPECT_EQ (sendsOfPicks (ccs, 3, program), "Sends CC 32 at 4, then program change 12, on MIDI channel 3.");
}

TEST (SendsOfPicks, IsEmptyForNoPicksOrAPickTheConsoleLacks)
{
    const Desk& ccs = deskById ("midi-cc");
    EXPECT_EQ (sendsOfPicks (ccs, 1, {}), "");
    // One past the last of 128 positions, so the check on the upper bound is what gives the empty
    // text.
    const std::vector<Pick> beyond { { 0, 129, 0, 1, -1, -1 } };
    EXPECT_EQ (sendsOfPicks (ccs, 1, beyond), "");
    // A strip index past the end must give empty text too, and not a read beyond the console's
    // strips.
    const std::vector<Pick> noStrip { { 5, 1, 0, 1, -1, -1 } };
    EXPECT_EQ (sendsOfPicks (ccs, 1, noStrip), "");
}

// Checks only the shape of each sentence, since the table above pins the words. What it adds is
// that each control in kDesks leads to a kind with a sentence.
TEST (SendsOfPicks, GivesASentenceForEveryControlOfEveryConsoleButPitchBend)
{
    for (const auto& desk : kDesks)
        test::forEachPick (desk,
                           [&] (const Pick& pick)
                           {
                               // forEachPick visits each number and target, but this keeps the
                               // first of each, which leaves one pick for each control: 30 for
                               // dLive's inputs and not 30 times 128 or more. The return skips
                               // this pick only, and the walk goes on.
                               if (pick.number != 1 || pick.target != 1)
                                   return;
                               const std::vector<Pick> one { pick };
                               const auto kind = controlOf (desk, pick).kind;
                               const auto text = sendsOfPicks (desk, 1, one);
                               // The empty text is required here and not just allowed, so a
                               // sentence added for pitch bend fails until this branch changes.
                               if (kind == static_cast<uint8_t> (M::pitchBend))
                                   EXPECT_TRUE (text.isEmpty()) << desk.id;
                               else
                                   EXPECT_TRUE (text.startsWith ("Sends ") && text.endsWith ("."))
                                       << desk.id << " " << text;
                           });
}

// The foot's second sentence for every law, word for word, and the fallback for a law this
// version does not know.
TEST (LawSentence, ReadsEveryLawAsItsOwnSentence)
{
    // Ordered by law number, since the loop below uses the law as the index; an entry moved here
    // is compared with another law's sentence. The second entry shows how the figures round: 30 dB
    // over 127 steps puts 63 at -0.118 dB and 64 at +0.118 dB, given as 0.1.
    const char* const expected[] {
        "0 is off, 107 is 0 dB and 127 is +10 dB, about half a dB a step.",
        "0 is -15 dB and 127 is +15 dB; 63 is -0.1 dB and 64 is +0.1 dB.",
        "0 is 20 Hz and 127 is 20 kHz, unless the console limits the band's range.",
        "0 is 20 Hz and 127 the filter's top, 2 kHz.",
        "0 to 24: 1.5 octaves down to 1/9.",
        "0 bell, 1 LF shelf, 2 HF shelf, 3 low pass, 4 high pass.",
        "Below 64 is off, from 64 on.",
        "0 is off, 105 is 0 dB and 127 is +10 dB, about half a dB a step.",
        "0 is +10 dB and 127 is +65 dB.",
        "0 is -24 dB and 127 is +24 dB, spaced evenly as far as is published.",
        "0 is +5 dB and 127 is +60 dB, spaced evenly as far as is published.",
        "0 is +5 dB and 127 is +60 dB.",
        "0 off, 1 red, 2 green, 3 yellow, 4 blue, 5 purple, 6 light blue, 7 white.",
        "0 is source 1 and 19 is source 20.",
        "It goes as the line rises past 64: draw a step up where it should.",
        "0 to 127, as whatever it reaches reads them.",
        "0 is off, 95 is 0 dB and 127 is +10 dB, about a third of a dB a step near the top.",
        "0 is off, 97 is 0 dB and 127 is +10 dB, by Roland's table.",
        "0 is off and 127 is +10 dB; the law between isn't published.",
        "64 is center, 1 is full left and 127 full right.",
        "0 to 127 is 0 to 100 percent.",
        "0 is off, about 118 is 0 dB and 127 is +10 dB. Set NRPN Fader Law to Linear Taper.",
        "0 is off and about 97.5 is 0 dB, by the CQ's table.",
        "0 is full left, 64 the center and 127 full right.",
        "0 is off, about 102 is 0 dB and 127 is +10 dB, in Yamaha's 1,024 steps.",
        "0 is L63, 63 the center and 126 R63.",
        "0 is off, 98 is 0 dB and 127 is +10 dB, by the Qu's table.",
        "0 is full left, 37 the center and 74 full right.",
        "0 is off, 107 is 0 dB and 127 is +9.9 dB, about half a dB a step.",
    };
    // Keeps the loop from reading past the array, and stops the build when a law is added without
    // its sentence.
    static_assert (std::size (expected) == kNumScales);

    for (int law = 0; law < kNumScales; ++law)
        EXPECT_STREQ (lawSentence (static_cast<Scale> (law)), expected[law]) << law;

    // The fallback is the same text as law 6. 29 is the first number past the known laws and 255
    // the highest in a byte, so a new law 29 must also leave this list.
    for (int law : { 29, 30, 200, 255 })
        EXPECT_STREQ (lawSentence (static_cast<Scale> (law)), "Below 64 is off, from 64 on.") << law;
}

} // namespace
} // namespace vlm::desks
