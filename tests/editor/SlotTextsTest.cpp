/*
 * Checks the functions that turn slot settings into the short texts of a row: program names, the
 * length and tempo summary, the message target and the joined meta line. The tests are tables of
 * settings and expected strings, with settingsOf and bankWord building the input. No processor or
 * component is involved, so a failure here points at the wording itself. The meta line also
 * depends on the octave chosen for middle C, which its test sets for each case.
 */
#include "editor/SlotTexts.h"
#include "support/ScopedMiddleC.h"

#include <gtest/gtest.h>

namespace
{
using vlm::SlotMessage;
using vlm::SlotSettings;
using vlm::test::ScopedMiddleC;

juce::String utf8 (const char* text)
{
    // JUCE's plain constructor from a C string expects ASCII, so texts with a dot or an arrow have
    // to be decoded as UTF-8.
    return juce::String::fromUTF8 (text);
}

// The number arguments are shared between kinds: for a program change, cc holds the program
// counted from 0 and nrpn holds the bank word.
SlotSettings settingsOf (SlotMessage kind, int cc = 7, int nrpn = 0, int note = 60, int channel = 1)
{
    SlotSettings s;
    s.message = (uint8_t) kind;
    s.ccNumber = cc;
    s.nrpnNumber = nrpn;
    s.triggerNote = note;
    s.midiChannel = channel;
    return s;
}

/** The bank word of a program change: bit 15 and the MSB in bits 7-13, bit 14 and the LSB in 0-6. */
int bankWord (int msb, int lsb)
{
    // The two flag bits tell bank 0 from no bank: (0, 0) gives 0xC000 while (-1, -1) gives 0. For
    // (2, 3) the word is 0x8000 + 0x100 + 0x4000 + 3 = 0xC103.
    return (msb >= 0 ? 0x8000 + (msb << 7) : 0) + (lsb >= 0 ? 0x4000 + lsb : 0);
}

const char* const kDot = " \xc2\xb7 ";
} // namespace

TEST (SlotTexts, ProgramTextsWithEveryBankCombination)
{
    // Programs are stored from 0 and shown from 1, while bank numbers are shown as stored. A lone
    // half is labelled MSB or LSB, both together read "1/3", and 0/0 still counts as a bank.
    const struct
    {
        vlm::ProgramChange change;
        juce::String text;
    } cases[] = {
        { { 0, -1, -1 }, "Program 1" },
        { { 127, -1, -1 }, "Program 128" },
        { { 4, 1, -1 }, "Program 5" + utf8 (kDot) + "MSB 1" },
        { { 4, -1, 3 }, "Program 5" + utf8 (kDot) + "LSB 3" },
        { { 4, 1, 3 }, "Program 5" + utf8 (kDot) + "1/3" },
        { { 0, 0, 0 }, "Program 1" + utf8 (kDot) + "0/0" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vlm::programText (c.change), c.text) << c.text;
}

TEST (SlotTexts, SummariesInSecondsBeatsAndBars)
{
    using vlm::BeatUnit;
    // Modes 0, 1 and 2 are seconds, beats and bars. In beats and bars, a unit other than the
    // quarter splits the text around a note glyph; in seconds the unit and the tempo are left out.
    // A share multiplies the tempo to give its end value: 100 with 1.5 reads 150, and with 0.5 it
    // reads 50. Only a length of exactly 1 is singular, so 0.5 is "beats".
    const struct
    {
        int mode;
        double length, tempo;
        int unit;
        std::optional<float> share;
        vlm::ui::NoteText expected;
    } cases[] = {
        { 0, 2.5, 120.0, 2, std::nullopt, { "2.5 s", BeatUnit::quarter, false, {} } },
        { 0, 1.0, 120.0, 0, std::nullopt, { "1 s", BeatUnit::quarter, false, {} } },
        { 2, 2.0, 120.0, 2, std::nullopt, { "2 bars  120", BeatUnit::quarter, false, {} } },
        { 2, 2.0, 120.0, 0, std::nullopt, { "2 bars  ", BeatUnit::half, true, "=120" } },
        { 2, 1.0, 96.5, 2, std::nullopt, { "1 bar  96.5", BeatUnit::quarter, false, {} } },
        { 1, 1.0, 120.0, 2, std::nullopt, { "1 beat  120", BeatUnit::quarter, false, {} } },
        { 1, 4.0, 90.0, 5, std::nullopt, { "4 beats  ", BeatUnit::dottedEighth, true, "=90" } },
        { 1, 0.5, 100.0, 2, 1.5f, { "0.5 beats  100" + utf8 ("\xe2\x86\x92") + "150", BeatUnit::quarter, false, {} } },
        { 2,
          3.0,
          100.0,
          3,
          0.5f,
          { "3 bars  ", BeatUnit::dottedQuarter, true, "=100" + utf8 ("\xe2\x86\x92") + "50" } },
    };
    for (const auto& c : cases)
    {
        SlotSettings s;
        s.timeMode = c.mode;
        s.duration = c.length;
        s.tempo = c.tempo;
        s.beatUnit = (uint8_t) c.unit;
        const auto made = vlm::ui::summary (s, c.share);
        EXPECT_EQ (made.before, c.expected.before) << c.expected.plain();
        EXPECT_EQ (made.hasGlyph, c.expected.hasGlyph) << c.expected.plain();
        // Without a glyph the whole text is in the first part, so the unit and the second part are
        // not compared.
        if (c.expected.hasGlyph)
        {
            EXPECT_EQ (made.unit, c.expected.unit) << c.expected.plain();
            EXPECT_EQ (made.after, c.expected.after) << c.expected.plain();
        }
    }
}

TEST (SlotTexts, TargetsOfEveryKindOfMessage)
{
    // An NRPN number is shown as its upper and lower 7 bits: 130 = 1 * 128 + 2 reads "1/2", and
    // 16383 reads "127/127". A 14-bit CC names a partner 32 higher only up to 31, so 31 reads
    // "31/63" and 32 stands alone.
    const struct
    {
        SlotSettings settings;
        juce::String text;
    } cases[] = {
        { settingsOf (SlotMessage::cc, 7), "CC 7" },
        { settingsOf (SlotMessage::cc14, 7), "CC 7/39" },
        { settingsOf (SlotMessage::cc14, 31), "CC 31/63" },
        { settingsOf (SlotMessage::cc14, 32), "CC 32" },
        { settingsOf (SlotMessage::cc14, 40), "CC 40" },
        { settingsOf (SlotMessage::pitchBend), "BEND" },
        { settingsOf (SlotMessage::nrpn, 7, 130), "NRPN 1/2" },
        { settingsOf (SlotMessage::nrpn14, 7, 16383), "NRPN 127/127" },
        { settingsOf (SlotMessage::ccSwitch, 64), "CC SWITCH 64" },
        { settingsOf (SlotMessage::consoleCc, 7), "CONSOLE CC 7" },
        { settingsOf (SlotMessage::nrpn14Switch, 7, 129), "NRPN SWITCH 1/1" },
        { settingsOf (SlotMessage::yamahaLevel, 7, 5), "YAMAHA NRPN 0/5" },
        { settingsOf (SlotMessage::yamahaValue, 7, 5), "YAMAHA NRPN 0/5" },
        { settingsOf (SlotMessage::yamahaOn, 7, 5), "YAMAHA NRPN 0/5" },
        { settingsOf (SlotMessage::quNrpn, 7, 256), "QU NRPN 2/0" },
        { settingsOf (SlotMessage::quPan, 7, 256), "QU NRPN 2/0" },
        { settingsOf (SlotMessage::quSwitch, 7, 256), "QU NRPN 2/0" },
        { settingsOf (SlotMessage::quAssign, 7, 256), "QU NRPN 2/0" },
        { settingsOf (SlotMessage::mute), "MUTE" },
        { settingsOf (SlotMessage::sceneRecall), "SCENE RECALL" },
        { settingsOf (SlotMessage::phantom48V), "48V" },
        { settingsOf (SlotMessage::color), "COLOR" },
        { settingsOf (SlotMessage::ahmDivider), "AHM DIVIDER" },
        { settingsOf (SlotMessage::programChange, 4, bankWord (1, -1)), "PROGRAM 5" + utf8 (kDot) + "MSB 1" },
        { settingsOf (SlotMessage::programChange, 0, bankWord (-1, -1)), "PROGRAM 1" },
        { settingsOf (SlotMessage::programChange, 9, bankWord (2, 3)), "PROGRAM 10" + utf8 (kDot) + "2/3" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vlm::ui::targetText (c.settings), c.text) << c.text;
}

TEST (SlotTexts, MetaLinesJoinNotesTargetAndChannel)
{
    // Notes outside 0 to 127 are held at the ends. With note 60 as C3, 200 becomes 127, which is
    // G8, and -4 becomes 0, which is C-2. A given notes text replaces the single note.
    const struct
    {
        int octave;
        SlotSettings settings;
        const char *console, *fan, *notes;
        juce::String text;
    } cases[] = {
        { 3, settingsOf (SlotMessage::cc, 7, 0, 60, 3), "", "", "", "C3   CC 7   CH 3" },
        { 4, settingsOf (SlotMessage::cc, 7, 0, 60, 3), "", "", "", "C4   CC 7   CH 3" },
        { 3, settingsOf (SlotMessage::cc, 7, 0, 200, 1), "", "", "", "G8   CC 7   CH 1" },
        { 3, settingsOf (SlotMessage::cc, 7, 0, -4, 1), "", "", "", "C-2   CC 7   CH 1" },
        { 3, settingsOf (SlotMessage::cc, 7, 0, 60, 16), "", "", "C3 +2", "C3 +2   CC 7   CH 16" },
        // A console label stands for the target and the channel.
        { 3, settingsOf (SlotMessage::cc, 7, 0, 60, 1), "Input 3 Fader", "", "", "C3   Input 3 Fader" },
        // A fan label, upper-cased, stands for the target.
        { 3, settingsOf (SlotMessage::cc, 7, 0, 60, 2), "", "cc 7, 9 to 12", "", "C3   CC 7, 9 TO 12   CH 2" },
        // A program change that sends a bank has no channel; without a bank it has one.
        { 3, settingsOf (SlotMessage::programChange, 0, bankWord (2, -1), 60, 5), "", "", "",
          "C3   PROGRAM 1" + utf8 (kDot) + "MSB 2" },
        { 3, settingsOf (SlotMessage::programChange, 0, bankWord (-1, -1), 60, 5), "", "", "",
          "C3   PROGRAM 1   CH 5" },
    };
    for (const auto& c : cases)
    {
        // Set inside the loop, before the text is made, so each row of the table is read with its
        // own octave for note 60.
        ScopedMiddleC middleC (c.octave);
        EXPECT_EQ (vlm::ui::metaText (c.settings, c.console, c.fan, c.notes), c.text) << c.text;
    }
}
