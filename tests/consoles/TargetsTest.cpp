/*
 * Checks the mapping between a pick on a console (strip, number, control, target) and the MIDI
 * numbers a slot sends, in both directions. The parameterised test builds a pick from names, turns
 * it into a target with targetOf and feeds that target back through pickOf, so one table row tests
 * the forward numbers and the inverse together. The remaining tests cover what the table does not:
 * how two banks are packed into one word, the limits isValid enforces, and targets for which
 * pickOf must return nothing. Desks are only read, so the tests do not depend on their order.
 */
#include "ConsoleTestSupport.h"

namespace vlm::desks
{
namespace
{

using test::deskById;
using test::pickByName;

// The banks come last and have defaults, so only the program change rows need to give them. Rows
// are filled by position, so their values must follow this field order.
struct TargetCase
{
    const char* desk;
    // The channel the console is set to, which need not be the one in the expected target: with
    // ah-dlive on 12, "Mains" 6 sends to stereo matrix 31 on channel 16.
    int consoleChannel;
    const char* strip;
    // Counted from 1, while many expected numbers count from 0: "CCs" 8 gives 7 and "Cue list"
    // 2000 gives 1999.
    int number;
    const char* control;
    // Also counted from 1. It must be 1 for a control without targets, because isValid refuses
    // other numbers there.
    int target;
    // The order is kind, channel, ccOrNote, nrpn, with -1 for a number the kind does not use. For
    // ah-dlive "Inputs" 5 "Fader", nrpn is (5 - 1) * 128 + 23 = 535. Not every list is that
    // regular: yamaha-cl "Send to mix" 1 is 10530 at channel 49 but 4298 at channel 57, where
    // counting on would give 10538, the number of channel 1's send to mix 2.
    Target expected;
    // No bank (-1) is not the same as bank 0: the two rows for program 1 expect an nrpn of 0 and
    // of 16384.
    int bankMsb = -1;
    int bankLsb = -1;
};

// Has to stay in the namespace of TargetCase, so that googletest finds it by argument-dependent
// lookup and prints a readable row instead of raw bytes.
std::ostream& operator<< (std::ostream& os, const TargetCase& c)
{
    // The banks are not printed, so the two rows for program 1 on channel 1 look the same here;
    // only their test index tells them apart.
    return os << c.desk << " ch " << c.consoleChannel << " " << c.strip << " " << c.number << " " << c.control << " "
              << c.target;
}

// The worked examples of the protocol rules, then one or two instances of every kind of row:
// the boundaries between the runs of number lists, per-instance channel lists, target steps
// and target rows, and generic rows at the far ends of their strips and targets.
const TargetCase kTargetCases[] {
    { "ah-dlive", 1, "Inputs", 5, "Fader", 1, { 3, 1, -1, 535 } },
    { "ah-dlive", 1, "Inputs", 5, "Mute", 1, { 5, 1, 4, -1 } },
    { "ah-dlive", 1, "Inputs", 3, "Send to mono aux", 2, { 10, 1, 2, 257 } },
    { "ah-dlive", 1, "Inputs", 1, "Assign to DCA", 3, { 7, 1, 2, 64 } },
    { "behringer-x32", 1, "Channels", 5, "Mute", 1, { 21, 2, 4, 127 } },
    { "ah-sq", 1, "Inputs", 3, "Send to aux", 5, { 4, 1, -1, 8288 } },
    { "yamaha-cl", 1, "Channels", 3, "Send to mix", 1, { 24, 1, -1, 10476 } },
    { "ah-qu", 1, "Inputs", 3, "Fader", 1, { 27, 1, 7, 4375 } },
    { "ah-qu", 1, "Inputs", 3, "Send to FX", 2, { 27, 1, 17, 4384 } },
    { "midi-cc", 5, "Programs", 10, "Program change", 1, { 31, 5, 9, 33024 }, 2, -1 },
    { "midi-cc", 3, "CCs", 8, "Value", 1, { 0, 3, 7, -1 } },
    { "midi-cc", 1, "Programs", 1, "Program change", 1, { 31, 1, 0, 0 } },
    { "midi-cc", 1, "Programs", 1, "Program change", 1, { 31, 1, 0, 16384 }, -1, 0 },
    { "midi-cc", 16, "Programs", 128, "Program change", 1, { 31, 16, 127, 65535 }, 127, 127 },
    { "ah-dlive", 12, "Inputs", 5, "Fader", 1, { 3, 12, -1, 535 } },
    { "ah-dlive", 12, "Inputs", 1, "Send to mono FX send", 1, { 10, 12, 0, 1920 } },
    { "ah-dlive", 12, "Mains", 6, "Send to stereo matrix", 31, { 10, 16, 53, 1886 } },
    { "ah-dlive", 1, "Stereo groups", 31, "Assign to mute group", 8, { 7, 2, 31, 12096 } },
    { "ah-dlive", 1, "Cue list", 2000, "Recall", 1, { 6, 1, 1, 1999 } },
    { "ah-dlive", 1, "DX 3/4 sockets", 32, "Preamp gain", 1, { 8, 1, 127, -1 } },
    { "ah-gld", 1, "Inputs", 48, "Send to mix bus", 30, { 3, 1, -1, 10173 } },
    { "ah-gld", 1, "Expander sockets 9 to 16", 8, "Pad", 1, { 12, 1, 47, -1 } },
    { "ah-ilive", 1, "MixRack sockets", 80, "48V", 1, { 13, 1, 79, -1 } },
    { "ah-ilive", 1, "Inputs", 1, "Preamp gain", 1, { 3, 1, -1, 4121 } },
    { "ah-ahm", 1, "Inputs", 64, "Send to zone", 64, { 15, 1, 63, 191 } },
    { "ah-ahm", 1, "Track IDs", 1, "Play in stereo", 1, { 17, 1, 0, 2 } },
    { "ah-ahm", 1, "Rooms", 16, "Divider with room", 16, { 20, 4, 15, 15 } },
    { "ah-ahm", 1, "Zones", 2, "Source", 1, { 18, 2, 1, -1 } },
    { "ah-ahm", 1, "Presets", 500, "Recall", 1, { 6, 1, 0, 499 } },
    { "behringer-wing", 1, "Channels", 20, "Fader", 1, { 22, 1, 31, -1 } },
    { "behringer-wing", 1, "Channels", 21, "Mute", 1, { 21, 2, 44, 127 } },
    { "behringer-wing", 1, "FX", 9, "Insert On", 1, { 21, 9, 70, 127 } },
    { "behringer-wing", 1, "FX", 16, "Mix", 1, { 22, 16, 71, -1 } },
    { "behringer-wing", 1, "DCAs", 3, "Fader", 1, { 22, 4, 14, -1 } },
    { "behringer-wing", 1, "DCAs", 3, "Mute", 1, { 21, 5, 14, 127 } },
    { "behringer-wing", 1, "Mains", 3, "Fader", 1, { 22, 1, 102, -1 } },
    { "behringer-wing", 1, "Mute groups", 5, "Mute", 1, { 21, 5, 44, 127 } },
    { "behringer-ddx3216", 16, "Channels", 32, "Pan", 1, { 22, 16, 95, -1 } },
    { "roland-m5000", 1, "Channels", 25, "Fader", 1, { 22, 2, 1, -1 } },
    { "roland-m5000", 1, "Channels", 128, "Fader", 1, { 22, 6, 8, -1 } },
    { "roland-m5000", 1, "Channels", 128, "Mute", 1, { 21, 6, 71, 1 } },
    { "roland-m5000", 1, "Auxes", 1, "Fader", 1, { 22, 15, 1, -1 } },
    { "roland-m5000", 1, "Auxes", 25, "Fader", 1, { 22, 7, 1, -1 } },
    { "roland-m5000", 1, "Auxes", 64, "Fader", 1, { 22, 8, 16, -1 } },
    { "roland-m5000", 1, "Matrices", 49, "Mute", 1, { 21, 11, 64, 1 } },
    { "roland-m480", 1, "Returns", 3, "Fader", 1, { 22, 9, 5, -1 } },
    { "roland-m480", 1, "Main C", 1, "Mute", 1, { 21, 16, 66, 1 } },
    { "yamaha-cl", 1, "Channels", 49, "Fader", 1, { 24, 1, -1, 56 } },
    { "yamaha-cl", 1, "Channels", 72, "Fader", 1, { 24, 1, -1, 79 } },
    { "yamaha-cl", 1, "Channels", 49, "Send to mix", 1, { 24, 1, -1, 10530 } },
    { "yamaha-cl", 1, "Channels", 57, "Send to mix", 1, { 24, 1, -1, 4298 } },
    { "yamaha-cl", 1, "Channels", 72, "Send to mix", 1, { 24, 1, -1, 9419 } },
    { "yamaha-cl", 1, "Channels", 1, "Send to mix", 2, { 24, 1, -1, 10538 } },
    { "yamaha-cl", 1, "Channels", 1, "Send to mix", 9, { 24, 1, -1, 126 } },
    { "yamaha-cl", 1, "Channels", 49, "Send to mix", 9, { 24, 1, -1, 182 } },
    { "yamaha-cl", 1, "Channels", 72, "Send to mix", 16, { 24, 1, -1, 877 } },
    { "yamaha-cl", 1, "Channels", 1, "Send to matrix", 5, { 24, 1, -1, 10986 } },
    { "yamaha-cl", 1, "Channels", 72, "Send to matrix", 5, { 24, 1, -1, 13639 } },
    { "yamaha-cl", 16, "Channels", 72, "Send to matrix", 8, { 24, 16, -1, 13687 } },
    { "yamaha-cl", 1, "Stereo inputs", 5, "Fader", 1, { 24, 1, -1, 80 } },
    { "yamaha-cl", 1, "Stereo inputs", 5, "Send to mix", 1, { 24, 1, -1, 9420 } },
    { "yamaha-cl", 1, "Stereo inputs", 8, "Send to mix", 16, { 24, 1, -1, 884 } },
    { "yamaha-cl", 1, "DCAs", 13, "Fader", 1, { 24, 1, -1, 12882 } },
    { "yamaha-cl", 1, "DCAs", 16, "On", 1, { 26, 1, -1, 12879 } },
    { "yamaha-cl", 1, "STEREO", 1, "Send to matrix", 3, { 24, 1, -1, 1342 } },
    { "yamaha-cl", 1, "MONO", 1, "Send to matrix", 8, { 24, 1, -1, 11288 } },
    { "yamaha-ql", 1, "Channels", 49, "Send to mix", 9, { 24, 1, -1, 182 } },
    { "yamaha-ls9", 1, "Channels", 64, "Send to mix", 1, { 24, 1, -1, 4305 } },
    { "yamaha-ls9", 1, "MONO(C)", 1, "Fader", 1, { 24, 1, -1, 10472 } },
    { "yamaha-m7cl", 1, "Channels", 1, "Send to matrix", 5, { 24, 1, -1, 10986 } },
    { "yamaha-pm5d", 1, "Mixes", 21, "Fader", 1, { 24, 1, -1, 10468 } },
    { "yamaha-pm5d", 1, "Mixes", 21, "Send to matrix", 2, { 24, 1, -1, 11248 } },
    { "yamaha-pm5d", 1, "FX returns", 4, "Send to mix", 24, { 24, 1, -1, 11240 } },
    { "yamaha-pm5d", 1, "STEREO B", 1, "Send to matrix", 2, { 24, 1, -1, 11253 } },
    { "ah-qu", 1, "Stereo inputs", 3, "Fader", 1, { 27, 1, 7, 8471 } },
    { "ah-qu", 1, "Mix 7-8", 1, "Fader", 1, { 27, 1, 7, 12951 } },
    { "ah-qu", 1, "DCAs", 4, "Mute", 1, { 5, 1, 19, -1 } },
    { "ah-qu", 1, "Inputs", 2, "Assign to mute group", 4, { 30, 1, 3, 4316 } },
    { "ah-qu", 9, "Inputs", 1, "Pan to group 7-8", 1, { 28, 9, 11, 4118 } },
    { "ah-sq-plus", 1, "Groups", 12, "Balance to matrix", 6, { 4, 1, -1, 12217 } },
    { "ah-sq", 1, "Matrices 4 to 6", 1, "Fader", 1, { 4, 1, -1, 10132 } },
    { "ah-sq", 1, "Mute groups", 8, "Mute", 1, { 23, 1, -1, 519 } },
    { "ah-cq", 1, "FX", 4, "Balance to out 5/6", 1, { 4, 1, -1, 11068 } },
    { "ah-qu567", 1, "Mixes", 12, "Balance to matrix 3&4", 1, { 4, 1, -1, 12106 } },
};

class TargetOf : public ::testing::TestWithParam<TargetCase>
{
};

TEST_P (TargetOf, SendsThePickToTheConsolesNumbers)
{
    const auto& c = GetParam();
    const Desk& desk = deskById (c.desk);
    // Rows name their strip and control, so they survive a reordering of a console's rows; the
    // picks written as indexes in PickValidity do not.
    const auto pick = pickByName (desk, c.strip, c.number, c.control, c.target, c.bankMsb, c.bankLsb);
    // Stops the row here, because a target computed from an invalid pick would say nothing about
    // the mapping.
    ASSERT_TRUE (isValid (desk, pick));

    const auto t = targetOf (desk, c.consoleChannel, pick);
    EXPECT_EQ (t.kind, c.expected.kind);
    EXPECT_EQ (t.channel, c.expected.channel);
    EXPECT_EQ (t.ccOrNote, c.expected.ccOrNote);
    // Not only an NRPN: for a CC switch it holds the on value (127 on behringer-x32, 1 on
    // roland-m5000), and for a program change the bank word.
    EXPECT_EQ (t.nrpn, c.expected.nrpn);

    // And back: the first pick with this target is the same one, without its banks.
    auto unbanked = pick;
    // pickOf does not report banks, so program 10 picked with bank 2 comes back with both banks at
    // -1.
    unbanked.bankMsb = unbanked.bankLsb = -1;
    // An empty result fails here too, since it equals no pick.
    EXPECT_EQ (pickOf (desk, c.consoleChannel, t), unbanked);
}

INSTANTIATE_TEST_SUITE_P (Examples, TargetOf, ::testing::ValuesIn (kTargetCases));

// The word holds a flag for each bank, 0x8000 for the MSB and 0x4000 for the LSB, above the two
// seven-bit numbers packed as MSB * 128 + LSB. The flags keep bank 0 apart from no bank.
TEST (BankWord, FlagsAndPacksEachBank)
{
    EXPECT_EQ (bankWord (-1, -1), 0);
    // 32768 for the flag plus 2 * 128 = 33024.
    EXPECT_EQ (bankWord (2, -1), 33024);
    // An LSB of 0 adds nothing to the number, so only its flag is left.
    EXPECT_EQ (bankWord (-1, 0), 16384);
    EXPECT_EQ (bankWord (0, -1), 0x8000);
    EXPECT_EQ (bankWord (127, 127), 0xFFFF);
    EXPECT_EQ (bankMsbOf (bankWord (5, 9)), 5);
    EXPECT_EQ (bankLsbOf (bankWord (5, 9)), 9);
    // The missing half must read back as -1 and not as 0, which would be a real bank.
    EXPECT_EQ (bankMsbOf (bankWord (-1, 9)), -1);
    EXPECT_EQ (bankLsbOf (bankWord (5, -1)), -1);
}

// Picks are written as strip index, number, control index, target, bank MSB, bank LSB. The two
// indexes count from 0, the number and the target from 1.
TEST (PickValidity, FollowsTheConsolesRows)
{
    const Desk& dlive = deskById ("ah-dlive");
    const Desk& cc = kMidiCcs;

    // Strip 0 has 128 instances, so 128 is the last number accepted and 129 the first refused.
    EXPECT_TRUE (isValid (dlive, { 0, 128, 0, 1, -1, -1 }));
    EXPECT_FALSE (isValid (dlive, { 0, 129, 0, 1, -1, -1 }));
    EXPECT_FALSE (isValid (dlive, { 0, 0, 0, 1, -1, -1 }));
    EXPECT_FALSE (isValid (dlive, { -1, 1, 0, 1, -1, -1 }));
    // An index past the strip list, and below one past the control list, must be refused before it
    // is used to look up a row.
    EXPECT_FALSE (isValid (dlive, { 20, 1, 0, 1, -1, -1 }));
    EXPECT_FALSE (isValid (dlive, { 0, 1, 30, 1, -1, -1 }));
    EXPECT_FALSE (isValid (dlive, { 0, 1, 0, 2, -1, -1 })); // no targets: exactly 1
    EXPECT_TRUE (isValid (dlive, { 0, 1, 2, 62, -1, -1 })); // send to mono aux 62
    EXPECT_FALSE (isValid (dlive, { 0, 1, 2, 63, -1, -1 }));
    EXPECT_FALSE (isValid (dlive, { 0, 1, 2, 0, -1, -1 }));
    EXPECT_FALSE (isValid (dlive, { 0, 1, 0, 1, 0, -1 })); // banks only on a program change
    // 127 and 0 are the two ends of the bank range.
    EXPECT_TRUE (isValid (cc, { 1, 1, 0, 1, 127, 0 }));
    EXPECT_TRUE (isValid (cc, { 1, 1, 0, 1, -1, -1 }));
    EXPECT_FALSE (isValid (cc, { 1, 1, 0, 1, 128, -1 }));
    // Only -1 stands for no bank; a lower number is an error.
    EXPECT_FALSE (isValid (cc, { 1, 1, 0, 1, -1, -2 }));
    // Strip 0 of the pseudo console holds plain CCs, so banks are refused there as well.
    EXPECT_FALSE (isValid (cc, { 0, 1, 0, 1, 3, -1 }));
}

TEST (PickOf, FindsNothingForTargetsNoControlProduces)
{
    const Desk& dlive = deskById ("ah-dlive");
    const Desk& x32 = deskById ("behringer-x32");

    // A CC switch whose second number is not the control's on value.
    EXPECT_FALSE (pickOf (x32, 1, SlotMessage::ccSwitch, 2, 4, 0));
    // The same message with the on value is found, so it was the last number alone that ruled out
    // the line above.
    EXPECT_TRUE (pickOf (x32, 1, SlotMessage::ccSwitch, 2, 4, 127));
    // An NRPN whose low bits lie below every control's parameter.
    EXPECT_FALSE (pickOf (dlive, 1, SlotMessage::nrpn, 1, -1, 4 * 128 + 22));
    // A channel no strip uses, a number beyond every strip, a target beyond the control's.
    EXPECT_FALSE (pickOf (dlive, 1, SlotMessage::mute, 6, 0, -1));
    EXPECT_FALSE (pickOf (dlive, 1, SlotMessage::mute, 1, 200, -1));
    EXPECT_FALSE (pickOf (dlive, 1, SlotMessage::sendLevel, 1, 0, 2 * 128 + 62));
    // The low seven bits hold the target less 1, so 61 is mono aux 62, the last one, and the 62
    // refused above would be aux 63.
    EXPECT_TRUE (pickOf (dlive, 1, SlotMessage::sendLevel, 1, 0, 2 * 128 + 61));
    // A send whose destination channel belongs to another console channel.
    EXPECT_FALSE (pickOf (dlive, 2, SlotMessage::sendLevel, 2, 0, 2 * 128 + 1));
    // The part above the low seven bits follows the console channel: mono auxes sit at 2 * 128 on
    // channel 1 and at 3 * 128 on channel 2.
    EXPECT_TRUE (pickOf (dlive, 2, SlotMessage::sendLevel, 2, 0, 3 * 128 + 1));
}

TEST (PickOf, FindsNoProgramChangeOnAnyConsole)
{
    // Holds only while kDesks leaves out the pseudo console, on which pickOf does find program
    // changes. The step of 9 samples programs 0 to 126.
    for (const auto& desk : kDesks)
        for (int program = 0; program < 128; program += 9)
            EXPECT_FALSE (pickOf (desk, 1, SlotMessage::programChange, 1, program, 0)) << desk.id;
}

TEST (PickOf, IgnoresTheBankWordOfAProgramChange)
{
    // Program 9 in the message is number 10 in the pick. The banks 2 and 7 are dropped and come
    // back as -1.
    const auto found = pickOf (kMidiCcs, 4, SlotMessage::programChange, 4, 9, bankWord (2, 7));
    ASSERT_TRUE (found);
    EXPECT_EQ (*found, (Pick { 1, 10, 0, 1, -1, -1 }));
}

TEST (PickOf, ReadsACcOnThePseudoConsoleByItsNumber)
{
    for (int cc = 0; cc < 128; ++cc)
    {
        const auto found = pickOf (kMidiCcs, 7, SlotMessage::cc, 7, cc, -1);
        // Must stop the test on failure, because the next line dereferences the result.
        ASSERT_TRUE (found) << cc;
        // CC numbers count from 0 and picks from 1, so CC 7 is number 8 of strip 0.
        EXPECT_EQ (*found, (Pick { 0, cc + 1, 0, 1, -1, -1 }));
    }
}

} // namespace
} // namespace vlm::desks
