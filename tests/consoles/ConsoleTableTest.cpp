/*
 * Checks the console table against a separately written list of expected desks and against rules
 * that hold for its rows. A desk holds strips, a strip holds controls, and targetOf turns a desk,
 * a base channel and a pick into MIDI numbers. The first tests compare identity and strips desk by
 * desk; the others walk the table through allDesks to check list sizes, number ranges, shared
 * lists and message kinds. Strips and desks are often named by position, so a change of order
 * shows up here.
 */
#include "ConsoleTestSupport.h"
#include "ExpectedDesks.h"

#include <map>
#include <set>
#include <string>

namespace vlm::desks
{
namespace
{

using test::ExpectedDesk;
using test::kExpectedDesks;

TEST (ConsoleTable, ListsTheConsolesInTheirFixedOrder)
{
    // Fatal, because the loop below indexes both lists by the same position.
    ASSERT_EQ (kDesks.size(), 26u);

    for (size_t i = 0; i < kDesks.size(); ++i)
        EXPECT_STREQ (kDesks[i].id, kExpectedDesks[i].id) << "index " << i;

    // Plain MIDI is kept apart from kDesks, so it has no index there and does not count towards
    // the 26.
    EXPECT_STREQ (kMidiCcs.id, "midi-cc");
    EXPECT_STREQ (kDesks[6].id, "midas-m32");
    EXPECT_STREQ (kDesks[24].id, "ah-qu");
}

class ConsoleRow : public ::testing::TestWithParam<ExpectedDesk>
{
};

// Runs once for each expected desk. EXPECT_STREQ compares the text, as the two tables hold
// separate strings.
TEST_P (ConsoleRow, HoldsItsIdentityChannelsPacingAndStrips)
{
    const auto& want = GetParam();
    const Desk& desk = test::deskById (want.id);

    EXPECT_STREQ (desk.maker, want.maker);
    EXPECT_STREQ (desk.model, want.model);
    EXPECT_STREQ (desk.shortName, want.shortName);
    EXPECT_EQ (desk.firstChannel, 1);
    EXPECT_EQ (desk.lastChannel, want.lastChannel);
    EXPECT_EQ (desk.gapMs, want.gapMs);
    EXPECT_EQ (desk.skippedNrpn, want.skippedNrpn);
    EXPECT_EQ (desk.plainMidi, std::string (want.id) == "midi-cc");
    ASSERT_NE (desk.citation, nullptr);
    // Must be fatal: the next line builds a std::string from the note, which is undefined for a
    // null pointer.
    ASSERT_NE (desk.note, nullptr);
    // The note is empty for plain MIDI and filled in for the other desks.
    EXPECT_EQ (std::string (desk.note).empty(), desk.plainMidi);
    // The loop reads desk.strips by the expected count, so a mismatch has to stop the test before
    // it reads past the end.
    ASSERT_EQ (desk.stripCount, want.strips.size());

    for (size_t i = 0; i < want.strips.size(); ++i)
    {
        SCOPED_TRACE (std::string (want.id) + " strip " + std::to_string (i));
        const Strip& s = desk.strips[i];
        const auto& w = want.strips[i];

        EXPECT_STREQ (s.plural, w.plural);
        EXPECT_STREQ (s.singular, w.singular);
        EXPECT_EQ (s.count, w.count);
        EXPECT_EQ (s.channelOffset, w.channelOffset);
        EXPECT_EQ (s.first, w.first);
        EXPECT_EQ (s.numberBase, w.numberBase);
        EXPECT_EQ (s.letterNumbers, w.letterNumbers);
        EXPECT_EQ (s.single, w.single);
        EXPECT_EQ (s.controlCount, (uint64_t) w.controls);
        // A strip carries a hint exactly when it is the one named Programs.
        EXPECT_EQ (s.hint != nullptr, std::string (w.plural) == "Programs");
    }
}

// GoogleTest allows only letters, digits and underscores in parameter names, while the ids contain
// hyphens, so the names go through a helper.
INSTANTIATE_TEST_SUITE_P (AllConsoles, ConsoleRow, ::testing::ValuesIn (kExpectedDesks),
                          test::testNameOfId<::testing::TestParamInfo<ExpectedDesk>>);

// The 26 consoles followed by plain MIDI, 27 in all. The pointers lead into the tables and own
// nothing.
std::vector<const Desk*> allDesks()
{
    std::vector<const Desk*> desks;

    // The reference matters: with a copy, the stored pointers would lead to a loop variable that
    // is gone.
    for (const auto& d : kDesks)
        desks.push_back (&d);

    desks.push_back (&kMidiCcs);
    return desks;
}

TEST (ConsoleTable, EveryControlRowIsWellFormed)
{
    for (const Desk* desk : allDesks())
    {
        for (const Strip& s : stripsOf (*desk))
        {
            for (const Control& c : controlsOf (s))
            {
                SCOPED_TRACE (std::string (desk->id) + " / " + s.plural + " / " + (c.name ? c.name : "?"));
                ASSERT_NE (c.name, nullptr);
                EXPECT_FALSE (std::string (c.name).empty());
                EXPECT_LE ((int) c.scale, 28);
                EXPECT_LE (c.kind, 31);
                // Kinds 1 and 2 may not occur in the table, although they lie within the range;
                // the map of kinds further down has no entry for them either.
                EXPECT_NE (c.kind, 1);
                EXPECT_NE (c.kind, 2);
                EXPECT_GE (c.targetCount, 0);
                // A target name and a target count come together or not at all.
                EXPECT_EQ (c.targetName != nullptr, c.targetCount > 0);

                if (c.numberCount > 0)
                {
                    // With columns, the list holds one number for each pair of strip and target:
                    // 16 columns and 4 targets need 64. Without columns it holds one for each
                    // strip. A shorter list would let a valid pick read past its end.
                    EXPECT_EQ (c.numberCount, (uint64_t) (c.columns > 0 ? c.columns * c.targetCount : s.count));
                }

                if (c.columns > 0)
                {
                    EXPECT_EQ (c.columns, s.count);
                }

                if (c.channelCount > 0)
                {
                    EXPECT_EQ (c.channelCount, (uint64_t) s.count);
                }

                if (! isTableControl (c))
                {
                    // A separate list of channels is allowed only for table controls.
                    EXPECT_EQ (c.channelCount, 0u);
                }
            }
        }
    }
}

TEST (ConsoleTable, TargetsStayOnMidiChannelsAndInTheirNumberRanges)
{
    for (const Desk* desk : allDesks())
    {
        // Tries each base channel the desk allows, so lastChannel has to be low enough that no
        // pick passes MIDI channel 16.
        for (int a = desk->firstChannel; a <= desk->lastChannel; ++a)
        {
            test::forEachPick (*desk,
                               [&] (const Pick& p)
                               {
                                   const auto t = targetOf (*desk, a, p);

                                   // -1 is accepted for a number that a target does not use. 16383
                                   // is the highest 14-bit value, 127 * 128 + 127. The label is
                                   // put together only on failure, which keeps this long walk
                                   // cheap.
                                   if (t.channel < 1 || t.channel > 16 || t.ccOrNote < -1 || t.ccOrNote > 127 ||
                                       t.nrpn < -1 || t.nrpn > 16383)
                                       ADD_FAILURE()
                                           << desk->id << " channel " << a << ": " << labelOf (*desk, p) << " gives "
                                           << t.channel << " / " << t.ccOrNote << " / " << t.nrpn;
                               });
        }
    }
}

// These checks compare addresses, not contents: two equal copies would fail. The numbers are
// positions in the strip list, so inserting a strip shifts them and they have to be updated here.
TEST (ConsoleTable, SharedListsAreOneObject)
{
    const Desk& x32 = test::deskById ("behringer-x32");
    const Desk& m32 = test::deskById ("midas-m32");
    const Desk& xAir = test::deskById ("behringer-x-air");
    const Desk& mr18 = test::deskById ("midas-mr18");
    EXPECT_EQ (x32.strips, m32.strips);
    EXPECT_EQ (xAir.strips, mr18.strips);

    const Desk& dlive = test::deskById ("ah-dlive");
    for (const int i : { 2, 3, 4, 10 })
        EXPECT_EQ (dlive.strips[i].controls, dlive.strips[1].controls) << i;

    const auto controlsOfStrip = [] (const char* id, int strip) { return test::deskById (id).strips[strip].controls; };
    EXPECT_EQ (controlsOfStrip ("ah-dlive", 18), controlsOfStrip ("ah-avantis", 15));
    EXPECT_EQ (controlsOfStrip ("ah-dlive", 18), controlsOfStrip ("ah-ahm", 5));
    EXPECT_EQ (controlsOfStrip ("ah-dlive", 18), controlsOfStrip ("ah-ilive", 7));
    // These two lists must stay separate, though both belong to the same desk.
    EXPECT_NE (controlsOfStrip ("ah-dlive", 18), controlsOfStrip ("ah-dlive", 19));
    EXPECT_EQ (controlsOfStrip ("ah-dlive", 12), controlsOfStrip ("ah-avantis", 12));
    EXPECT_EQ (controlsOfStrip ("ah-avantis", 11), controlsOfStrip ("ah-gld", 4));
    EXPECT_EQ (controlsOfStrip ("ah-gld", 4), controlsOfStrip ("ah-ilive", 4));
    EXPECT_EQ (controlsOfStrip ("ah-gld", 1), controlsOfStrip ("ah-ilive", 2));
    EXPECT_EQ (controlsOfStrip ("ah-gld", 3), controlsOfStrip ("ah-ilive", 3));
    EXPECT_EQ (controlsOfStrip ("ah-gld", 9), controlsOfStrip ("ah-ilive", 6));
    EXPECT_EQ (controlsOfStrip ("ah-avantis", 5), controlsOfStrip ("ah-avantis", 8));
}

TEST (ConsoleTable, EachConsoleUsesTheMessageKindsOfItsProtocol)
{
    const std::set<std::string> ah { "ah-dlive", "ah-avantis", "ah-gld", "ah-ilive" };
    const std::set<std::string> nrpn14 { "ah-sq", "ah-sq-plus", "ah-qu567", "ah-cq" };
    const std::set<std::string> yamaha { "yamaha-cl", "yamaha-ql", "yamaha-ls9", "yamaha-m7cl", "yamaha-pm5d" };
    const std::set<std::string> roland { "roland-m5000", "roland-m480", "roland-m400", "roland-m300", "roland-m200i" };
    std::set<std::string> switches { "behringer-x32", "midas-m32", "behringer-x-air", "midas-mr18", "behringer-wing" };
    switches.insert (roland.begin(), roland.end());
    // Copied after the insert above, so it includes that whole group as well. nrpnUsers and
    // muteUsers are built in the same way, each from the one before plus one id.
    auto consoleCc = switches;
    consoleCc.insert ("behringer-ddx3216");
    auto nrpnUsers = ah;
    nrpnUsers.insert ("ah-ahm");
    auto muteUsers = nrpnUsers;
    muteUsers.insert ("ah-qu");

    // Maps a message kind to the ids of the desks that use it. A desk that starts or stops using a
    // kind has to be added or taken out here.
    std::map<int, std::set<std::string>> users {
        { 0, { "midi-cc" } },
        { 3, nrpnUsers },
        { 4, nrpn14 },
        { 5, muteUsers },
        { 6, nrpnUsers },
        { 7, ah },
        { 8, { "ah-dlive", "ah-gld", "ah-ilive" } },
        { 9, { "ah-gld", "ah-ilive" } },
        { 10, { "ah-dlive", "ah-avantis" } },
        { 11, { "ah-dlive" } },
        { 12, { "ah-dlive", "ah-gld", "ah-ilive" } },
        { 13, { "ah-dlive", "ah-gld", "ah-ilive" } },
        { 14, ah },
        { 21, switches },
        { 22, consoleCc },
        { 23, nrpn14 },
        { 24, yamaha },
        { 25, yamaha },
        { 26, yamaha },
        { 31, { "midi-cc" } },
    };

    for (int k = 15; k <= 20; ++k)
        users[k] = { "ah-ahm" };

    for (int k = 27; k <= 30; ++k)
        users[k] = { "ah-qu" };

    std::map<int, std::set<std::string>> found;

    for (const Desk* desk : allDesks())
        for (const Strip& s : stripsOf (*desk))
            for (const Control& c : controlsOf (s))
                found[c.kind].insert (desk->id);

    // Comparing whole maps works both ways: a kind listed but not used fails, and so does one used
    // but not listed.
    EXPECT_EQ (found, users);
}

// The first console has index 0, so a caller must compare with -1 to see that nothing was found.
// Case, a trailing space or extra characters make an id unknown, and plain MIDI is not found
// either.
TEST (ConsoleTable, FindsAConsoleByItsExactId)
{
    EXPECT_EQ (deskIndexOf ("ah-dlive"), 0);
    EXPECT_EQ (deskIndexOf ("midas-m32"), 6);
    EXPECT_EQ (deskIndexOf ("midas-mr18"), 8);
    EXPECT_EQ (deskIndexOf ("ah-qu"), 24);
    EXPECT_EQ (deskIndexOf ("yamaha-pm5d"), 25);

    for (const char* none : { "midi-cc", "", "AH-DLIVE", "ah-dlive ", "ah-dlive2", "behringer-x32-v2" })
        EXPECT_EQ (deskIndexOf (none), -1) << none;
}

TEST (ConsoleTable, CcSwitchesCarryTheirMakersOnValue)
{
    for (const Desk* desk : allDesks())
        for (const Strip& s : stripsOf (*desk))
            for (const Control& c : controlsOf (s))
                if (c.kind == kindByte (SlotMessage::ccSwitch))
                {
                    // The on value depends on the maker: 1 for one of them, 127, the highest 7-bit
                    // value, for the others.
                    EXPECT_EQ (c.value, std::string (desk->maker) == "Roland" ? 1 : 127) << desk->id << " " << s.plural;
                }
}

} // namespace
} // namespace vlm::desks
