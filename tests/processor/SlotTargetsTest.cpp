/*
 * Tests what a slot can send to: a program change packed into ordinary slot parameters, a main
 * target with a fan of further ones, and console controls found from those targets. The tests
 * write through the processor's setters, then compare the raw parameters read by field() with what
 * getters such as getSlotSettings and getFan make of them. The first target written goes into the
 * slot's own fields and the rest into the fan. The label test at the end needs no processor.
 */
#include "SlotFixture.h"
#include "consoles/ConsoleTestSupport.h"
#include "processor/FanLabel.h"

namespace
{
using vlm::Field;
using vlm::SlotMessage;
using vlm::desks::Target;

class SlotTargets : public vlm::test::SlotFixture
{
protected:
    // Rounds instead of truncating, so a stored 2.9999 still compares as 3.
    int field (int slot, Field f) const { return (int) std::lround (processor->rawValue (slot, f)); }

    static Target cc (int channel, int number, int second = -1)
    {
        return { (uint8_t) SlotMessage::cc, channel, number, second };
    }
};

//==============================================================================
TEST_F (SlotTargets, ProgramChangesAreStoredInSixFields)
{
    struct Case
    {
        vlm::ProgramChange change;
        int channel;
        int start, end, nrpn;
        int bankWord;
    };

    // The rows follow one packing. Start is the program modulo 64; End adds 1 for programs from
    // 64, 2 if the second number is given and 4 if the third is; NRPN is second * 128 + third. So
    // { 69, 1, -1 } gives 5, 1 + 2 = 3 and 128. The bank word is that NRPN plus 0x8000 and 0x4000
    // as the same two marks, here 0x8080.
    const Case cases[] {
        { { 69, 1, -1 }, 3, 5, 3, 128, 0x8080 },
        { { 0, -1, 0 }, 1, 0, 4, 0, 0x4000 },
        { { 127, 127, 127 }, 16, 63, 7, 16383, 0xFFFF },
        { { 64, -1, -1 }, 2, 0, 1, 0, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.change.program);
        processor->writeProgramChange (4, c.change, c.channel);
        EXPECT_EQ (field (4, Field::curve), 0);
        EXPECT_EQ (field (4, Field::start), c.start);
        EXPECT_EQ (field (4, Field::end), c.end);
        EXPECT_EQ (field (4, Field::nrpn), c.nrpn);
        EXPECT_EQ (field (4, Field::cc), 127);
        EXPECT_EQ (field (4, Field::ch), c.channel);
        EXPECT_EQ (field (4, Field::msg), 6);

        const auto read = processor->getSlotSettings (4);
        EXPECT_EQ (read.message, vlm::kProgramChangeKind);
        EXPECT_EQ (read.ccNumber, c.change.program);
        EXPECT_EQ (read.nrpnNumber, c.bankWord);
    }
}

TEST_F (SlotTargets, OnlyTheCombinationHoldsAProgram)
{
    processor->writeProgramChange (1, { 5, -1, -1 }, 1);
    // These six fields together encode the program, so each must report that its value is no
    // longer its own. The four below keep their usual meaning.
    for (auto f : { Field::cc, Field::start, Field::end, Field::curve, Field::msg, Field::nrpn })
        EXPECT_TRUE (processor->holdsProgram (1, f)) << vlm::kFieldIds[(size_t) f];
    for (auto f : { Field::ch, Field::note, Field::len, Field::on })
        EXPECT_FALSE (processor->holdsProgram (1, f)) << vlm::kFieldIds[(size_t) f];

    // Message 6, CC 127, Start 5, End 3 with a drawn curve is a real scene recall.
    processor->setParam (1, Field::curve, 4.0f);
    EXPECT_FALSE (processor->holdsProgram (1, Field::msg));
}

TEST_F (SlotTargets, EnteringKeepsTheRampAndLeavingPlaysIt)
{
    processor->setParam (0, Field::curve, 1.0f); // Exponential
    processor->setParam (0, Field::start, 10.0f);
    processor->setParam (0, Field::end, 100.0f);

    // The program change needs Curve, Start and End for itself, so the ramp from 10 to 100 is
    // first kept as a two-point drawing with the old curve as its shape.
    processor->writeProgramChange (0, { 3, -1, -1 }, 1);
    auto kept = processor->getDrawn (0);
    ASSERT_EQ (kept.count, 2);
    EXPECT_EQ (kept.points[0].value, 10.0f);
    EXPECT_EQ (kept.points[0].shape, 1);
    EXPECT_EQ (kept.points[1].x, 1.0f);
    EXPECT_EQ (kept.points[1].value, 100.0f);

    processor->writeProgramChange (0, { 9, -1, -1 }, 1); // again: the first drawing stays
    // Start holds 3 from the first program change by now, so drawing the ramp afresh here would
    // replace the 10.
    EXPECT_EQ (processor->getDrawn (0).points[0].value, 10.0f);

    processor->leaveProgramChange (0);
    // Curve 4 is the drawn curve, which makes the kept drawing play in place of the old ramp.
    EXPECT_EQ (field (0, Field::curve), 4);
    EXPECT_EQ (field (0, Field::msg), 0);
    for (auto f : { Field::cc, Field::nrpn, Field::start, Field::end })
    {
        const auto* p = processor->slotParameter (0, f);
        EXPECT_FLOAT_EQ (processor->rawValue (0, f), p->convertFrom0to1 (p->getDefaultValue()))
            << vlm::kFieldIds[(size_t) f];
    }
    EXPECT_EQ (processor->getDrawn (0).points[1].value, 100.0f);
}

TEST_F (SlotTargets, SetMessageLeavesAProgramChangeAndRefusesKind31)
{
    // This setter carries no program number, so kind 31 is refused and the slot stays at message
    // 0.
    processor->setMessage (2, SlotMessage::programChange);
    EXPECT_EQ (field (2, Field::msg), 0);

    processor->writeProgramChange (2, { 40, 2, -1 }, 5);
    processor->setMessage (2, SlotMessage::pitchBend);
    EXPECT_EQ (field (2, Field::msg), (int) SlotMessage::pitchBend);
    EXPECT_EQ (field (2, Field::curve), 4);
    EXPECT_FALSE (processor->holdsProgram (2, Field::msg));
    EXPECT_EQ (field (2, Field::ch), 5);
}

TEST_F (SlotTargets, AProgramTargetWritesAProgramChange)
{
    processor->writeTargets (3, { { 31, 4, 69, 0x8080 } }, false);
    const auto read = processor->getSlotSettings (3);
    EXPECT_EQ (read.message, vlm::kProgramChangeKind);
    EXPECT_EQ (read.ccNumber, 69);
    EXPECT_EQ (read.nrpnNumber, 0x8080);
    EXPECT_EQ (read.midiChannel, 4);
}

//==============================================================================
TEST_F (SlotTargets, FansKeepOneChannelAndNoRepeats)
{
    struct Case
    {
        const char* what;
        std::vector<Target> targets;
        std::vector<vlm::FanTarget> fan;
    };

    // The first target is the main one and sets the channel; targets on other channels and repeats
    // are dropped. In the third row cc (1, -1, 5) takes number 7 from the main target and cc (1,
    // 8) takes its second number 3, giving { 7, 5 } and { 8, 3 }. An equal number with another
    // second number is therefore no repeat.
    const Case cases[] {
        { "channels 1, 2, 1", { cc (1, 7), cc (2, 8), cc (1, 9) }, { { 9, 0 } } },
        { "a repeat of the main target", { cc (1, 7), cc (1, 7), cc (1, 9), cc (1, 9) }, { { 9, 0 } } },
        { "a missing number takes the main one", { cc (1, 7, 3), cc (1, -1, 5), cc (1, 8) }, { { 7, 5 }, { 8, 3 } } },
        { "one target empties the fan", { cc (1, 7) }, {} },
    };

    processor->writeTargets (6, { cc (1, 1), cc (1, 2), cc (1, 3) }, false);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        processor->writeTargets (6, c.targets, false);
        const auto fan = processor->getFan (6);
        EXPECT_EQ (std::vector<vlm::FanTarget> (fan.targets.begin(), fan.targets.begin() + fan.count), c.fan);
        EXPECT_EQ (processor->getFanSize (6), (int) c.fan.size());
    }
}

TEST_F (SlotTargets, AFanHoldsAtMost127Targets)
{
    // All 200 pairs differ, so nothing is dropped as a repeat: numbers 0 to 127 with second number
    // 0, then 0 to 71 with 1. The first becomes the main target, and of the 199 left the fan keeps
    // the first 127, ending at { 127, 0 }.
    std::vector<Target> many;
    for (int i = 0; i < 200; ++i)
        many.push_back (cc (1, i % 128, i / 128));

    processor->writeTargets (0, many, false);
    const auto fan = processor->getFan (0);
    ASSERT_EQ (fan.count, 127);
    EXPECT_EQ (fan.targets[0], (vlm::FanTarget { 1, 0 }));
    EXPECT_EQ (fan.targets[126], (vlm::FanTarget { 127, 0 }));
}

TEST_F (SlotTargets, TheCcPickerKeepsKindAndSecondNumber)
{
    processor->setParam (0, Field::msg, (float) SlotMessage::cc14);
    processor->setParam (0, Field::nrpn, 300.0f);
    // With the last argument true, number and channel are taken from the target, but its kind and
    // its second number 5 are not: cc14 and 300 stay.
    processor->writeTargets (0, { cc (9, 11, 5) }, true);
    EXPECT_EQ (field (0, Field::msg), (int) SlotMessage::cc14);
    EXPECT_EQ (field (0, Field::nrpn), 300);
    EXPECT_EQ (field (0, Field::cc), 11);
    EXPECT_EQ (field (0, Field::ch), 9);
}

TEST_F (SlotTargets, RefusedWrites)
{
    // Clears what the set-up may have marked as changed, so that a flag seen at the end can come
    // just from the three calls below.
    processor->flushStateChanged();
    processor->writeTargets (256, { cc (1, 7) }, false);
    processor->writeTargets (0, {}, false);
    processor->clearFan (-1);
    EXPECT_FALSE (processor->isStateChanged());
}

//==============================================================================
TEST_F (SlotTargets, ConsolePicksNeedAConsoleAndAMainControl)
{
    const auto& sq = vlm::desks::test::deskById ("ah-sq");
    const auto mute = [&] (int n)
    { return vlm::desks::targetOf (sq, 1, vlm::desks::test::pickByName (sq, "Inputs", n, "Mute")); };

    // The third target shares the mutes' channel so that the one-channel rule keeps it in the fan.
    // It is no console control, which is why two picks come out of three targets later.
    processor->writeTargets (0, { mute (1), mute (2), cc (mute (1).channel, 120, 16000) }, false);
    EXPECT_FALSE (processor->getDeskPick (0)); // no console followed
    EXPECT_EQ (processor->getDeskLabel (0), "");

    processor->setDesk (vlm::desks::deskIndexOf ("ah-sq"));
    EXPECT_EQ (processor->getDeskPicks (0).size(), 2u); // the entry that is no control is left out
    EXPECT_EQ (processor->getFanLabel (0), processor->getDeskLabel (0));
    EXPECT_TRUE (processor->getDeskLabel (0).isNotEmpty());

    // A main target that is no control: no picks, even with console controls in the fan.
    processor->writeTargets (1, { cc (1, 120, 16000), mute (1) }, false);
    EXPECT_TRUE (processor->getDeskPicks (1).empty());

    // A console control without a fan has a console label but no fan label.
    processor->pickDeskControl (2, vlm::desks::test::pickByName (sq, "Inputs", 4, "Mute"));
    EXPECT_TRUE (processor->getDeskLabel (2).isNotEmpty());
    EXPECT_EQ (processor->getFanLabel (2), "");
    EXPECT_TRUE (processor->hasDeskSlots());

    processor->setDesk (-1);
}

TEST (FanLabel, NamesWhatAFanSendsTo)
{
    const auto fanOf = [] (std::initializer_list<int> numbers)
    {
        vlm::Fan fan;
        for (int n : numbers)
            fan.targets[(size_t) fan.count++] = { n, 0 };
        return fan;
    };

    struct Case
    {
        int kind, number, second;
        vlm::Fan fan;
        const char* label;
    };

    // An unbroken run is shortened to its ends, other numbers are sorted and listed up to four,
    // and five are given as a count. Other kinds name the main target and count the rest. NRPN 133
    // is 1 * 128 + 5, hence 1/5.
    const Case cases[] {
        { 0, 7, 0, fanOf ({ 8, 9, 10 }), "CC 7 to 10" },
        { 0, 7, 0, fanOf ({ 20, 3 }), "CC 3, 7 and 20" },
        { 1, 1, 0, fanOf ({ 5, 9, 12, 30 }), "5 CCs from CC 1" },
        { 0, 1, 0, fanOf ({ 5, 9, 12 }), "CC 1, 5, 9 and 12" },
        { 3, 0, 133, fanOf ({ 1, 2 }), "NRPN 1/5 and 2 more" },
        { 2, 0, 0, fanOf ({ 1 }), "Pitch Bend and 1 more" },
        { 31, 5, 0, fanOf ({ 6, 7 }), "Program Change and 2 more" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (vlm::fanLabelOf (c.kind, c.number, c.second, c.fan), juce::String (c.label));

    // Duplicates are kept: two equal numbers are no run.
    EXPECT_EQ (vlm::fanLabelOf (0, 4, 0, fanOf ({ 4 })), "CC 4 and 4");
}

} // namespace
