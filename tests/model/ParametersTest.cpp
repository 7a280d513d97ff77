/*
 * Checks the list of 4098 parameter records and the JUCE parameters made from them. Expected
 * places, version hints, ranges and defaults are worked out by the helpers and tables here, apart
 * from the code that builds the list. The ParameterLayout tests mostly read the records straight
 * from vlm::parameterSpecs; the MakeParameter tests turn records into parameters and exchange
 * texts and normalised values with them as a host does. Note texts follow the shared
 * vlm::mac::middleCOctave, so the tests that change it put the former value back.
 */
#include "model/Parameters.h"
#include "model/ValueTexts.h"
#include "model/Preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <thread>

namespace
{
using vlm::Field;

// Scans the list and returns a reference to the record inside it, which stays valid because the
// list is neither rebuilt nor moved. An unknown id throws, so a misspelt id in a test fails loudly
// instead of giving some other record.
const fwk::params::Spec& specWithId (const std::string& id)
{
    for (const auto& spec : vlm::parameterSpecs())
        if (id == spec.id)
            return spec;

    throw std::runtime_error ("no parameter " + id);
}

/** The framework parameter made from a Spec record with that id, seen as the host sees it. */
std::unique_ptr<juce::RangedAudioParameter> made (const char* id)
{
    // Every call makes a new parameter that starts at its default and belongs to the caller, so a
    // value set in one test cannot reach another.
    return fwk::params::makeParameter (specWithId (id));
}

/** Where the host lists slot `slot` (0-based) field `field`, and its version hint, worked out
    from the run boundaries rather than by replaying the build order. */
std::pair<int, int> expectedPlace (int slot, Field field)
{
    // The enumerator's number is used as the offset inside a slot's block, so reordering Field
    // changes the expected positions.
    const auto f = (int) field;

    // The grid records of all 256 slots form the last run, 3842 to 3842 + 255 = 4097. This has to
    // be decided first: in the block formula below, grid's offset would land on the next slot's
    // first record.
    if (field == Field::grid)
        return {3842 + slot, 5};

    // From the 89th slot on, the fifteen other fields of a slot lie together. Slot 88 starts at
    // 1322, slot 89 at 1337, and slot 255 ends at 1322 + 15 * 167 + 14 = 3841, just before the
    // grid run.
    if (slot >= 88)
        return {1322 + 15 * (slot - 88) + f, 4};

    // In the first 88 slots four fields sit in runs of their own, 88 records each, and the other
    // eleven lie together per slot. The second slot's "on" is at 11 * 1 + 0 = 11 and the 88th
    // slot's curve at 11 * 87 + 10 = 967. Positions 968 and 969 belong to the two parameters
    // without a slot.
    switch (field)
    {
    case Field::tsrc:
        return {970 + slot, 2};
    case Field::msg:
        return {1058 + slot, 2};
    case Field::beat:
        return {1146 + slot, 2};
    case Field::nrpn:
        return {1234 + slot, 3};
    default:
        return {11 * slot + f, 1};
    }
}

// What a field's record holds in every slot alike. The default is left to expectedDefault because
// for some fields it changes with the slot.
struct FieldRow
{
    Field field;
    float minimum, maximum, step;
    const char* label;
    bool hasTexts; // carries its own value text and parser
};

// One row for each of the sixteen fields: 16 * 256 records plus the two without a slot make 4098.
// Rows marked false have no text functions in their record, so their texts come from what
// makeParameter supplies for plain numbers.
const std::vector<FieldRow> kFieldRows{
    {Field::on, 0, 1, 1, "", true},
    {Field::note, 0, 127, 1, "", true},
    {Field::cc, 0, 127, 1, "", false},
    {Field::ch, 1, 16, 1, "", false},
    {Field::start, 0, 127, 1, "", false},
    {Field::end, 0, 127, 1, "", false},
    {Field::mode, 0, 2, 1, "", true},
    {Field::len, 0.1f, 999, 0.01f, "", true},
    {Field::bpm, 10, 600, 0.01f, "BPM", true},
    {Field::sig, 0, 692, 1, "", true},
    {Field::curve, 0, 4, 1, "", true},
    {Field::tsrc, 0, 1, 1, "", true},
    {Field::msg, 0, 30, 1, "", true},
    {Field::beat, 0, 5, 1, "", true},
    {Field::nrpn, 0, 16383, 1, "", true},
    {Field::grid, 0, 4, 1, "", true},
};

// Takes a 0-based slot. Note and cc defaults start again every 88 slots: slot 87 has note 36 + 87
// = 123, and slot 88 is back at 36. Fields without a case of their own default to 0.
float expectedDefault (int slot, Field field)
{
    switch (field)
    {
    case Field::on:
        return slot < 2 ? 1.0f : 0.0f;
    case Field::note:
        return (float) (36 + slot % 88);
    case Field::cc:
        return (float) (21 + slot % 88);
    case Field::ch:
        return 1.0f;
    case Field::end:
        return 127.0f;
    case Field::mode:
        return 2.0f;
    case Field::len:
        return 2.0f;
    case Field::bpm:
        return 120.0f;
    case Field::sig:
        return 2.0f;
    case Field::curve:
        return 4.0f;
    case Field::beat:
        return 2.0f;
    default:
        return 0.0f;
    }
}
} // namespace

//==============================================================================
TEST (ParameterLayout, HostPositionsOfTheRuns)
{
    const auto& specs = vlm::parameterSpecs();
    // Stops the test when the size is wrong, because the positions below index the list without a
    // bounds check.
    ASSERT_EQ (specs.size(), 4098u);
    EXPECT_EQ (vlm::kNumParameters, 4098);

    // Literal positions around the starts and ends of the runs, so that an error in expectedPlace
    // cannot hide the same error in the list. Hosts may refer to parameters by index, so a shifted
    // run would redirect automation that is already saved.
    const std::vector<std::pair<size_t, const char*>> cases{
        {0, "s1_on"},       {1, "s1_note"},     {10, "s1_curve"},    {11, "s2_on"},      {967, "s88_curve"},
        {968, "output"},    {969, "thru"},      {970, "s1_tsrc"},    {1057, "s88_tsrc"}, {1058, "s1_msg"},
        {1146, "s1_beat"},  {1233, "s88_beat"}, {1234, "s1_nrpn"},   {1321, "s88_nrpn"}, {1322, "s89_on"},
        {1336, "s89_nrpn"}, {1337, "s90_on"},   {3841, "s256_nrpn"}, {3842, "s1_grid"},  {4097, "s256_grid"},
    };

    for (auto [position, id] : cases)
        EXPECT_STREQ (specs[position].id, id) << position;
}

TEST (ParameterLayout, EverySlotFieldHasItsPlaceIdNameRangeDefaultAndHint)
{
    const auto& specs = vlm::parameterSpecs();
    std::set<std::string> ids;

    for (const auto& spec : specs)
        ids.insert (spec.id);

    // The set drops duplicates, so equal sizes mean that no id occurs twice.
    EXPECT_EQ (ids.size(), specs.size());

    for (int slot = 0; slot < 256; ++slot)
    {
        for (const auto& row : kFieldRows)
        {
            const auto [position, hint] = expectedPlace (slot, row.field);
            // The indexing that follows is unchecked, so a position past the end has to stop the
            // test here.
            ASSERT_LT ((size_t) position, specs.size());
            const auto& spec = specs[(size_t) position];
            // Slots are 0-based in the code and 1-based in ids and names: slot 0 gives "s1_on".
            const auto n = std::to_string (slot + 1);
            const auto f = (size_t) row.field;

            EXPECT_EQ (std::string (spec.id), "s" + n + "_" + vlm::kFieldIds[f]);
            EXPECT_EQ (juce::String (spec.id), vlm::paramId (slot, row.field));
            EXPECT_EQ (std::string (spec.name), "S" + n + " " + vlm::kFieldNames[f]);
            EXPECT_EQ (spec.versionHint, hint) << spec.id;
            EXPECT_FLOAT_EQ (spec.range.start, row.minimum) << spec.id;
            EXPECT_FLOAT_EQ (spec.range.end, row.maximum) << spec.id;
            EXPECT_FLOAT_EQ (spec.range.interval, row.step) << spec.id;
            EXPECT_FALSE (spec.range.symmetricSkew) << spec.id;

            // Duration is the one field with a skewed range; DurationPutsSixteenAtTheMiddle checks
            // its skew on one slot.
            if (row.field != Field::len)
            {
                EXPECT_EQ (spec.range.skew, 1.0f) << spec.id;
            }

            // Exact comparison works because all the defaults are whole numbers that a float holds
            // without rounding.
            EXPECT_EQ (spec.defaultValue, expectedDefault (slot, row.field)) << spec.id;
            EXPECT_STREQ (spec.label, row.label) << spec.id;
            // Checks only whether the functions are set; what they return is covered by the
            // MakeParameter tests.
            EXPECT_EQ ((bool) spec.toText, row.hasTexts) << spec.id;
            EXPECT_EQ ((bool) spec.fromText, row.hasTexts) << spec.id;
        }
    }
}

// These two records belong to no slot, so expectedPlace and kFieldRows do not cover them.
TEST (ParameterLayout, CopyParameters)
{
    const auto& specs = vlm::parameterSpecs();

    for (auto [position, id, name] : {std::tuple<size_t, const char*, const char*>{968, "output", "Output"},
                                      std::tuple<size_t, const char*, const char*>{969, "thru", "MIDI Thru"}})
    {
        const auto& spec = specs[position];
        EXPECT_STREQ (spec.id, id);
        EXPECT_STREQ (spec.name, name);
        EXPECT_EQ (spec.versionHint, 1);
        EXPECT_EQ (spec.range.start, 0.0f);
        EXPECT_EQ (spec.range.end, 2.0f);
        EXPECT_EQ (spec.range.interval, 1.0f);
        EXPECT_EQ (spec.defaultValue, 0.0f);
        EXPECT_STREQ (spec.label, "");
    }

    // The record's functions are called directly, so they take and give plain values from 0 to 2,
    // not normalised ones.
    EXPECT_EQ (specs[968].toText (1.0f), "Down the strip");
    EXPECT_EQ (specs[968].fromText ("both"), 2.0f);
    EXPECT_EQ (specs[969].toText (0.0f), "All but triggers");
    EXPECT_EQ (specs[969].fromText ("NONE"), 2.0f);
}

TEST (ParameterLayout, DefaultsThatDependOnTheSlot)
{
    // Literal values on both sides of each place where the pattern changes or repeats. "s176_note"
    // is slot 175, and 175 % 88 = 87 gives 36 + 87 = 123; the next slot starts again at 36.
    const std::vector<std::pair<const char*, float>> cases{
        {"s1_on", 1},     {"s2_on", 1},       {"s3_on", 0},      {"s256_on", 0}, {"s1_note", 36}, {"s88_note", 123},
        {"s89_note", 36}, {"s176_note", 123}, {"s177_note", 36}, {"s1_cc", 21},  {"s88_cc", 108}, {"s89_cc", 21},
    };

    for (auto [id, value] : cases)
        EXPECT_EQ (specWithId (id).defaultValue, value) << id;
}

TEST (ParameterLayout, DurationPutsSixteenAtTheMiddle)
{
    const auto& len = specWithId ("s5_len");
    EXPECT_FLOAT_EQ (len.range.start, 0.1f);
    EXPECT_FLOAT_EQ (len.range.end, 999.0f);
    EXPECT_FLOAT_EQ (len.range.interval, 0.01f);
    EXPECT_EQ (len.defaultValue, 2.0f);
    // JUCE raises the linear proportion to the power of the skew. 16 lies at (16 - 0.1) / (999 -
    // 0.1) = 0.015918 of the range, and ln 0.5 / ln 0.015918 = 0.16741 is the power that turns
    // this into 0.5.
    EXPECT_NEAR (len.range.skew, 0.16741328f, 1.0e-7f);
    EXPECT_NEAR (len.range.convertTo0to1 (16.0f), 0.5f, 1.0e-5f);
    // The tolerance is wider on the way back because the curve is steep here: around 0.5, a change
    // in the normalised value moves the duration about 190 times as far.
    EXPECT_NEAR (len.range.convertFrom0to1 (0.5f), 16.0f, 1.0e-3f);

    // The framework's own centre skew agrees.
    juce::NormalisableRange<float> framework (0.1f, 999.0f, 0.01f);
    framework.setSkewForCentre (16.0f);
    EXPECT_NEAR (len.range.skew, framework.skew, 1.0e-6f);
}

TEST (ParameterLayout, LabelsAndMessageRange)
{
    EXPECT_STREQ (specWithId ("s5_bpm").label, "BPM");

    int labelled = 0;

    for (const auto& spec : vlm::parameterSpecs())
    {
        if (std::string (spec.label).empty())
            continue;

        ++labelled;
        EXPECT_TRUE (juce::String (spec.id).endsWith ("_bpm")) << spec.id;
    }

    // One tempo label per slot. Without the count, the loop would also pass if every label were
    // empty.
    EXPECT_EQ (labelled, 256);

    // The program-change kind 31 cannot be held by the Message parameter.
    auto msg = made ("s1_msg");
    EXPECT_EQ (msg->getNormalisableRange().end, 30.0f);
    // Tries to pass the end in two ways, first as a number and then as typed text. Both have to
    // stop at 30.
    msg->setValueNotifyingHost (msg->convertTo0to1 (31.0f));
    EXPECT_EQ (msg->convertFrom0to1 (msg->getValue()), 30.0f);
    EXPECT_EQ (msg->convertFrom0to1 (msg->getValueForText ("31")), 30.0f);
}

// JUCE uses the version hint to order Audio Unit parameters, so changing the hint of an existing
// record would change the order those hosts see. Along the list the hints only rise: 1 up to
// position 969, 2 up to 1233, 3 up to 1321, 4 up to 3841, then 5.
TEST (ParameterLayout, VersionHints)
{
    const std::vector<std::pair<const char*, int>> cases{
        {"s88_curve", 1}, {"s1_beat", 2}, {"s88_nrpn", 3}, {"s89_on", 4},
        {"s256_nrpn", 4}, {"output", 1},  {"thru", 1},     {"s1_tsrc", 2},
    };

    for (auto [id, hint] : cases)
        EXPECT_EQ (specWithId (id).versionHint, hint) << id;

    for (const auto& spec : vlm::parameterSpecs())
    {
        if (juce::String (spec.id).endsWith ("_grid"))
        {
            EXPECT_EQ (spec.versionHint, 5) << spec.id;
        }
    }
}

TEST (ParameterLayout, ParamId)
{
    EXPECT_EQ (vlm::paramId (0, Field::on), "s1_on");
    EXPECT_EQ (vlm::paramId (255, Field::grid), "s256_grid");
    EXPECT_EQ (vlm::paramId (16, Field::len), "s17_len");
    EXPECT_EQ (vlm::paramId (87, Field::curve), "s88_curve");
}

TEST (ParameterLayout, BuiltOnceAndNeverMoved)
{
    // Several threads race for the first call; all must see the one list.
    std::vector<const std::vector<fwk::params::Spec>*> seen (8, nullptr);
    std::vector<std::thread> threads;

    // The vector has its full size before any thread starts and each thread writes its own
    // element, so no lock is needed. The elements are read only after every join.
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back ([&seen, i] { seen[i] = &vlm::parameterSpecs(); });

    for (auto& t : threads)
        t.join();

    for (auto* list : seen)
        EXPECT_EQ (list, &vlm::parameterSpecs());

    const auto* firstId = vlm::parameterSpecs().front().id;
    const auto* lastName = vlm::parameterSpecs().back().name;
    // Compares the pointers, not the characters, so it fails if a later call rebuilt the texts.
    // Code that keeps such a pointer relies on this.
    EXPECT_EQ (firstId, vlm::parameterSpecs().front().id);
    EXPECT_STREQ (firstId, "s1_on");
    EXPECT_STREQ (lastName, "S256 Starts On");
}

//==============================================================================
TEST (MakeParameter, CarriesIdHintNameRangeLabelAndDefaults)
{
    // Slot 5 lies in the first 88 slots, so its tempo carries hint 1; the grid parameter further
    // down shows that a later hint arrives as well.
    const auto& spec = specWithId ("s5_bpm");
    std::unique_ptr<juce::RangedAudioParameter> p = fwk::params::makeParameter (spec);

    EXPECT_EQ (p->getParameterID(), "s5_bpm");
    EXPECT_EQ (p->getVersionHint(), 1);
    EXPECT_EQ (p->getName (100), "S5 Tempo (BPM)");
    EXPECT_EQ (p->getLabel(), "BPM");
    // getValue is normalised to 0 to 1, so it has to be converted back before it can be compared
    // with 120.
    EXPECT_EQ (p->convertFrom0to1 (p->getValue()), 120.0f);
    EXPECT_EQ (p->getNormalisableRange().start, 10.0f);
    EXPECT_EQ (p->getNormalisableRange().end, 600.0f);
    EXPECT_TRUE (p->isAutomatable());
    EXPECT_FALSE (p->isMetaParameter());
    EXPECT_FALSE (p->isOrientationInverted());
    EXPECT_EQ (p->getCategory(), juce::AudioProcessorParameter::genericParameter);

    // The value text ignores the host's maximum length.
    EXPECT_EQ (p->getText (p->convertTo0to1 (123.45f), 2), "123.45");
    // Trailing zeros are dropped: 120 is written without decimals although the step is 0.01.
    EXPECT_EQ (p->getCurrentValueAsText(), "120");

    auto grid = made ("s200_grid");
    EXPECT_EQ (grid->getVersionHint(), 5);
    EXPECT_EQ (grid->getText (grid->convertTo0to1 (3.0f), 1), "1/2");
}

TEST (MakeParameter, ValueTextsThroughTheParameter)
{
    // Both helpers go through the normalised scale as a host does, so they test the range
    // conversion together with the text functions. A fresh parameter per call keeps the checks
    // independent.
    const auto textOf = [] (const char* id, float plain)
    {
        auto p = made (id);
        return p->getText (p->convertTo0to1 (plain), 0);
    };
    const auto valueOf = [] (const char* id, const char* text)
    {
        auto p = made (id);
        return p->convertFrom0to1 (p->getValueForText (text));
    };

    EXPECT_EQ (textOf ("s1_on", 1.0f), "On");
    EXPECT_EQ (textOf ("s1_on", 0.0f), "Off");
    EXPECT_EQ (textOf ("s1_note", 60.0f), "C3");
    EXPECT_EQ (textOf ("s1_cc", 64.0f), "64");
    EXPECT_EQ (textOf ("s1_len", 2.5f), "2.5");
    EXPECT_EQ (textOf ("s1_sig", 305.0f), "7/8");
    // The text splits the number into two parts of seven bits: 130 = 1 * 128 + 2 gives "1/2". In
    // the other direction "127/127" is 127 * 128 + 127 = 16383, the top of the range.
    EXPECT_EQ (textOf ("s1_nrpn", 130.0f), "1/2");
    EXPECT_EQ (textOf ("s1_msg", 27.0f), "Qu NRPN");

    EXPECT_EQ (valueOf ("s3_on", "ON "), 1.0f);
    EXPECT_EQ (valueOf ("s1_note", "C#3"), 61.0f);
    // A comma is accepted as the decimal sign. The lines below show the other outcomes for plain
    // numbers: text without a number gives the minimum, and a number that is too large gives the
    // maximum.
    EXPECT_FLOAT_EQ (valueOf ("s5_len", "2,5"), 2.5f);
    EXPECT_FLOAT_EQ (valueOf ("s5_len", "abc"), 0.1f);
    EXPECT_FLOAT_EQ (valueOf ("s5_len", "5000"), 999.0f);
    EXPECT_FLOAT_EQ (valueOf ("s5_bpm", "1e999"), 600.0f);
    // The parameter's value is an index into kSignatures, so the result is looked up there. A
    // denominator of 24 is not kept; the text is read as 7/16.
    EXPECT_EQ (vlm::kSignatures[(size_t) valueOf ("s1_sig", "7/24")].numerator, 7);
    EXPECT_EQ (vlm::kSignatures[(size_t) valueOf ("s1_sig", "7/24")].denominator, 16);
    EXPECT_EQ (valueOf ("s1_nrpn", "127/127"), 16383.0f);
    EXPECT_EQ (valueOf ("s1_mode", "bars"), 2.0f);
    EXPECT_EQ (valueOf ("s1_curve", "9"), 4.0f);
    EXPECT_EQ (valueOf ("s1_ch", "12"), 12.0f);
    EXPECT_EQ (valueOf ("s1_ch", "99"), 16.0f);
}

TEST (MakeParameter, NoteTextsFollowTheMiddleCSetting)
{
    // Made once, before the setting changes, so the checks pass only if the texts consult the
    // setting at each call and not when the parameter is made.
    auto note = made ("s1_note");
    const auto previous = vlm::mac::middleCOctave.load();

    vlm::mac::middleCOctave = 4;
    EXPECT_EQ (note->getText (note->convertTo0to1 (60.0f), 0), "C4");
    EXPECT_EQ (note->convertFrom0to1 (note->getValueForText ("C4")), 60.0f);

    vlm::mac::middleCOctave = 3;
    EXPECT_EQ (note->getText (note->convertTo0to1 (60.0f), 0), "C3");
    // With middle C as C3, C4 lies an octave above it: 60 + 12 = 72.
    EXPECT_EQ (note->convertFrom0to1 (note->getValueForText ("C4")), 72.0f);

    // A failed EXPECT does not leave the test, so the former setting is restored for later tests
    // even then.
    vlm::mac::middleCOctave = previous;
}

TEST (MakeParameter, EveryDefaultTextReadsBackAsTheDefault)
{
    // Note names differ between the settings, so the round trip runs for both: the default 36 is
    // written C1 with middle C as C3 and C2 with C4.
    for (int octave : {3, 4})
    {
        const auto previous = vlm::mac::middleCOctave.exchange (octave);

        for (const auto& spec : vlm::parameterSpecs())
        {
            std::unique_ptr<juce::RangedAudioParameter> p = fwk::params::makeParameter (spec);
            const auto text = p->getText (p->getDefaultValue(), 0);
            EXPECT_TRUE (text.isNotEmpty()) << spec.id;
            // The value passes through a normalised float on the way out and back, so a small
            // rounding difference is allowed.
            EXPECT_NEAR (p->convertFrom0to1 (p->getValueForText (text)), spec.defaultValue, 1.0e-4f)
                << spec.id << " \"" << text << "\"";
        }

        vlm::mac::middleCOctave = previous;
    }
}

// Note defaults follow the slot: "s7_note" falls back to 36 + 6 = 42, and "s100_note" to 36 + 99 %
// 88 = 47.
TEST (MakeParameter, TypedGarbageGivesTheFallbackItsTextNames)
{
    // Fallbacks: the slot's default note, 4/4, NRPN 0, the first name, Off, and the range minimum
    // for plain numbers.
    const std::vector<std::pair<const char*, float>> fallbacks{
        {"s1_on", 0},    {"s7_note", 42}, {"s100_note", 47}, {"s7_cc", 0},     {"s7_ch", 1},
        {"s7_start", 0}, {"s7_end", 0},   {"s7_mode", 0},    {"s7_len", 0.1f}, {"s7_bpm", 10},
        {"s7_sig", 2},   {"s7_curve", 0}, {"s7_tsrc", 0},    {"s7_msg", 0},    {"s7_beat", 0},
        {"s7_nrpn", 0},  {"s7_grid", 0},  {"output", 0},     {"thru", 0},
    };

    // The forms of "nan" matter because common number parsers accept them, and a NaN fails every
    // comparison, so it can slip through a clamp.
    const std::vector<juce::String> garbage{
        "", "abc", "/", "//", "--", "#", "nan", "-nan", "NaN", "xyz/q", juce::String::fromUTF8 ("\xf0\x9f\x8e\xb9"),
    };

    for (auto [id, fallback] : fallbacks)
    {
        auto p = made (id);

        for (const auto& text : garbage)
            EXPECT_FLOAT_EQ (p->convertFrom0to1 (p->getValueForText (text)), fallback) << id << " \"" << text << "\"";
    }

    // Whatever is typed, every kind of parameter answers with a value in its range.
    const std::vector<juce::String> wild{
        "99999999999999",
        "-99999999999999",
        "1e999999",
        "-1e999999",
        "inf",
        "0x3FFF",
        "127/127",
        "4294967296",
        juce::String::repeatedString ("9", 3000),
        juce::String::repeatedString ("/", 3000),
        juce::String::fromUTF8 ("\xe2\x88\x92\x35"),
        "C-99999999999999",
        "C99999999999999",
    };

    // Only the ids of the table are used here; what a wild text gives differs by kind, so just the
    // range is checked.
    for (auto [id, fallback] : fallbacks)
    {
        auto p = made (id);

        for (const auto& text : wild)
        {
            const auto normalised = p->getValueForText (text);
            // A NaN fails both comparisons, so this catches it as well as values outside the
            // range.
            EXPECT_TRUE (normalised >= 0.0f && normalised <= 1.0f) << id << " \"" << text << "\"";
        }
    }
}

TEST (MakeParameter, PlainNumbersSaturateAtTheirRange)
{
    // Huge exponents must not wrap: each typed text reads as the end of the range it points to.
    struct Case
    {
        const char* id;
        const char* typed;
        float value;
    };

    // The exponents are 2^31 and 2^32, where a 32-bit exponent would wrap: 1e4294967296 would
    // become 1e0 and read as 1 instead of 127. The last rows show that ordinary numbers still
    // work, that a space before and a unit after are ignored, and that 3.4 goes to the nearest
    // step, 3.
    const Case cases[] {
        { "s7_cc", "1e4294967296", 127 },
        { "s7_cc", "-1e4294967296", 0 },
        { "s7_cc", "1e-4294967296", 0 },
        { "s7_ch", "1e4294967296", 16 },
        { "s7_ch", "-1e4294967296", 1 },
        { "s7_start", "1e4294967296", 127 },
        { "s7_end", "-1e2147483648", 0 },
        { "s7_end", "1e2147483648", 127 },
        { "s7_cc", "12", 12 },
        { "s7_start", " 64 dB", 64 },
        { "s7_ch", "3.4", 3 },
    };

    for (const auto& c : cases)
    {
        auto p = made (c.id);
        EXPECT_FLOAT_EQ (p->convertFrom0to1 (p->getValueForText (c.typed)), c.value)
            << c.id << " \"" << c.typed << "\"";
    }
}

//==============================================================================
// Every copy makes 4,098 parameters from the same records: their ids, names and labels share the
// records' text instead of each holding a copy.
TEST (MakeParameter, ParametersOfOneRecordShareTheirTexts)
{
    for (const char* id : { "s5_bpm", "s200_note", "output" })
    {
        // Both parameters are alive at the same time, so equal addresses cannot come from memory
        // that was freed and used again.
        auto first = made (id);
        auto second = made (id);

        // Comparing with == would also accept separate copies of the same text. Copies of a
        // juce::String share one reference-counted buffer, so equal addresses show that no new
        // text was made.
        const auto sameText = [] (const juce::String& a, const juce::String& b)
        { return a.getCharPointer().getAddress() == b.getCharPointer().getAddress(); };

        EXPECT_TRUE (sameText (first->getParameterID(), second->getParameterID())) << id;
        // The limit is longer than these names; a shortened name would be a new string with its
        // own buffer.
        EXPECT_TRUE (sameText (first->getName (1000), second->getName (1000))) << id;
        EXPECT_TRUE (sameText (first->getParameterID(), specWithId (id).idText)) << id;
        EXPECT_TRUE (sameText (first->getLabel(), second->getLabel())) << id;
    }
}

// A record made by hand, without the shared texts, still gives a whole parameter.
TEST (MakeParameter, ARecordWithoutSharedTextsMakesItsOwn)
{
    fwk::params::Spec spec;
    spec.id = "t1";
    spec.name = "Test \xc2\xb7 One";
    spec.label = "\xe2\x99\xa9";
    spec.range = { 0.0f, 10.0f, 1.0f };
    spec.defaultValue = 3.0f;
    // Only toText is set, so the typed "7" below has to be read without a parser from the record.
    spec.toText = [] (float v) { return juce::String ((int) v) + " steps"; };

    std::unique_ptr<juce::RangedAudioParameter> p = fwk::params::makeParameter (spec);
    EXPECT_EQ (p->getParameterID(), "t1");
    // The record holds plain char pointers, and the name and label contain characters beyond
    // ASCII, so this fails unless they are read as UTF-8.
    EXPECT_EQ (p->getName (100), juce::String::fromUTF8 ("Test \xc2\xb7 One"));
    EXPECT_EQ (p->getLabel(), juce::String::fromUTF8 ("\xe2\x99\xa9"));
    EXPECT_EQ (p->getText (p->getDefaultValue(), 0), "3 steps");
    EXPECT_FLOAT_EQ (p->convertFrom0to1 (p->getValueForText ("7")), 7.0f);
}
