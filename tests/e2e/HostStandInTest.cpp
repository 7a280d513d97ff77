/*
 * Runs velmora-host as a child process and judges the built plug-in by what the host prints, its
 * exit code and the MIDI file it writes. Each test makes a temporary home, passes the plug-in path
 * as the first argument with the options after it, and splits the output into lines. Played notes
 * go through sentLines, which cuts away what precedes the message list, and expectSlotOnesRamp,
 * which checks those messages by sample and bytes. The LV2 is held to the same numbers as the VST3
 * and then compared with it directly.
 */
#include "HostRun.h"
#include "support/TestSupport.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

namespace
{
using vlm::test::e2e::Run;
using vlm::test::e2e::runHost;

juce::String plugin() { return juce::File (VELMORA_VST3_PATH).getFullPathName(); }
juce::String lv2Plugin()
{
    return juce::File (VELMORA_LV2_PATH).getFullPathName();
}
} // namespace

TEST (HostStandIn, ListsTheFullParameterLayoutOfTheBuiltPlugin)
{
    const vlm::test::TempFolder home;
    const auto run = runHost ({ plugin(), "--list" }, home.path());
    ASSERT_EQ (run.exitCode, 0) << run.output;

    const auto lines = juce::StringArray::fromLines (run.output.trimEnd());
    ASSERT_EQ (lines[0], "parameters: 4098");
    // One heading line plus one line for each of the 4098 parameters, so parameter i stands at
    // lines[i + 1].
    ASSERT_EQ (lines.size(), 4099);

    // index, id, name, lowest text, highest text, default text
    const juce::StringArray expected[] = {
        { "0", "s1_on", "S1 Enabled", "Off", "On", "On" },
        { "1", "s1_note", "S1 Trigger Note", "C-2", "G8", "C1" },
        { "7", "s1_len", "S1 Duration", "0.1", "999", "2" },
        { "968", "output", "Output", "Velmora port", "Both", "Velmora port" },
        { "969", "thru", "MIDI Thru", "All but triggers", "None", "All but triggers" },
        { "1234", "s1_nrpn", "S1 NRPN Number", "0/0", "127/127", "0/0" },
        { "4097", "s256_grid", "S256 Starts On", "Key", "Bar", "Key" },
    };
    for (const auto& row : expected)
    {
        // The row's own index finds its line past the heading: "968" reads lines[969]. Splitting
        // on tabs alone keeps names with spaces whole, and comparing the complete array also fails
        // when a line has a field too many or too few.
        const auto fields = juce::StringArray::fromTokens (lines[row[0].getIntValue() + 1], "\t", "");
        EXPECT_EQ (fields, row) << lines[row[0].getIntValue() + 1];
    }
}

TEST (HostStandIn, SetsAParameterFromTypedText)
{
    const vlm::test::TempFolder home;
    // A parameter can be named by its id (s1_note) or by its displayed name (S2 Time Signature).
    // The host echoes each setting under the name it was given, in the order of the arguments, and
    // the comparison covers the whole output, so an extra line fails too.
    const auto run = runHost ({ plugin(), "--set", "s1_note=C#3", "--set", "S2 Time Signature=7/8",
                                "--set", "output=Both" },
                              home.path());
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_EQ (juce::StringArray::fromLines (run.output.trimEnd()),
               juce::StringArray ({ "s1_note = C#3", "S2 Time Signature = 7/8", "output = Both" }));
}

TEST (HostStandIn, FailsClearlyWhenThePluginCannotBeLoaded)
{
    const vlm::test::TempFolder home;
    // The first two cases differ in whether the path exists: the temporary folder itself is there
    // but is no plug-in. The last two get a loadable plug-in, so the failure comes from the
    // option.
    const struct { juce::StringArray args; const char* says; } cases[] = {
        { { (home / "missing.vst3").getFullPathName(), "--list" }, "no plug-in at" },
        { { home.path().getFullPathName(), "--list" }, "not a loadable VST3 plug-in" },
        { { plugin(), "--set", "nothing=1" }, "no parameter to set" },
        { { plugin(), "--frobnicate" }, "unknown option" },
    };
    for (const auto& c : cases)
    {
        const auto run = runHost (c.args, home.path());
        EXPECT_NE (run.exitCode, 0) << c.args.joinIntoString (" ");
        EXPECT_TRUE (run.output.contains (c.says)) << run.output;
    }
}

namespace
{
/** The "sample<TAB>bytes" lines after the heading of a play run. */
juce::StringArray sentLines (const Run& run)
{
    auto lines = juce::StringArray::fromLines (run.output.trimEnd());
    // Without a heading the loop empties the list, and removing from an empty StringArray does
    // nothing. A run with no heading and a run with no messages therefore both give an empty list.
    while (! lines.isEmpty() && ! lines[0].startsWith ("sent down the strip: "))
        lines.remove (0);
    lines.remove (0);
    return lines;
}

/** Slot 1's default: a drawn line from 0 to 127 over 2 bars at 120 BPM, i.e. 4 s, so value k is
    reached at k * 192000 / 127 samples at 48 kHz, on CC 21 of channel 1. */
void expectSlotOnesRamp (const juce::StringArray& lines, juce::int64 offset)
{
    // ASSERT leaves only this helper, not the calling test; it spares 128 follow-on failures when
    // the count is already wrong.
    ASSERT_EQ (lines.size(), 128) << lines.joinIntoString ("\n");
    for (int k = 0; k < 128; ++k)
    {
        // Adding 0.5 before the floor rounds to the nearest sample. With an offset of 24000, value
        // 1 falls at 1511.81, so at sample 25512, and value 127 at exactly 216000.
        const auto sample = offset + (juce::int64) std::floor (k * 192000.0 / 127.0 + 0.5);
        // The bytes are two-digit upper-case hex: B0 is a controller on channel 1, 15 is 21, and
        // value 10 must read 0A.
        EXPECT_EQ (lines[k], juce::String (sample) + "\tB0 15 " + juce::String::toHexString (k).paddedLeft ('0', 2).toUpperCase())
            << "value " << k;
    }
}
} // namespace

TEST (HostStandIn, PlaysATriggerNoteAsAnExactRampDownTheStrip)
{
    const vlm::test::TempFolder home;
    // The note's start at sample 24000 is a block boundary for 64 and 1000 but falls inside a
    // block for 512, and the expected samples stay the same for each size.
    for (const auto* block : { "64", "512", "1000" })
    {
        // The note starts at 0.5 s, which is sample 24000 at 48 kHz. The 4 s ramp then ends at 4.5
        // s, inside the 5 s run; a shorter run would cut off its last values.
        const auto run = runHost ({ plugin(), "--set", "output=Down the strip", "--note", "36,0.5,5",
                                    "--seconds", "5", "--block", block },
                                  home.path());
        ASSERT_EQ (run.exitCode, 0) << run.output;
        expectSlotOnesRamp (sentLines (run), 24000);
    }

    // Sent to the shared port instead (the default), nothing comes down the strip.
    const auto toPort = runHost ({ plugin(), "--note", "36,0,5", "--seconds", "5" }, home.path());
    EXPECT_EQ (sentLines (toPort).size(), 0);
}

TEST (HostStandIn, TheLv2PlaysTheSameMessagesAtTheSameSamplesAsTheVst3)
{
    const vlm::test::TempFolder home;
    for (const auto* block : { "64", "1000" })
    {
        // LV2 carries no value texts: Output is set by its number (1, "Down the strip").
        const juce::StringArray args { "--set", "output=1", "--note", "36,0.5,5", "--seconds", "5", "--block", block };
        // Each format needs its own copy, because the plug-in path is inserted in front of the
        // shared options.
        auto vst3Args = args, lv2Args = args;
        vst3Args.insert (0, plugin());
        lv2Args.insert (0, lv2Plugin());

        const auto vst3 = runHost (vst3Args, home.path());
        const auto lv2 = runHost (lv2Args, home.path());
        ASSERT_EQ (vst3.exitCode, 0) << vst3.output;
        ASSERT_EQ (lv2.exitCode, 0) << lv2.output;
        // Checked against the computed ramp first, so two formats that are wrong in the same way
        // cannot pass by agreeing with each other.
        expectSlotOnesRamp (sentLines (lv2), 24000);
        EXPECT_EQ (sentLines (lv2), sentLines (vst3));
    }
}

namespace
{
/** The "id<TAB>name" of every listed parameter, sorted: LV2 lists them in its own order. */
juce::StringArray idsAndNames (const Run& run)
{
    auto lines = juce::StringArray::fromLines (run.output.trimEnd());
    lines.remove (0);
    juce::StringArray out;
    for (const auto& line : lines)
    {
        // Field 0, the index, is left out because it follows each format's own order; the value
        // texts are left out because LV2 carries none.
        const auto fields = juce::StringArray::fromTokens (line, "\t", "");
        out.add (fields[1] + "\t" + fields[2]);
    }
    out.sort (false);
    return out;
}
} // namespace

TEST (HostStandIn, TheLv2ShowsTheSameParametersAsTheVst3)
{
    const vlm::test::TempFolder home;
    const auto vst3 = runHost ({ plugin(), "--list" }, home.path());
    const auto lv2 = runHost ({ lv2Plugin(), "--list" }, home.path());
    ASSERT_EQ (lv2.exitCode, 0) << lv2.output;
    ASSERT_TRUE (lv2.output.startsWith ("parameters: 4098")) << lv2.output.substring (0, 200);
    EXPECT_EQ (idsAndNames (lv2), idsAndNames (vst3));
}

TEST (HostStandIn, PlaysAMidiFileAndWritesWhatComesOutAsOne)
{
    const vlm::test::TempFolder home;
    const auto in = home / "in.mid";
    const auto out = home / "out.mid";
    {
        juce::MidiMessageSequence track;
        track.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100), 0.0);
        // The file sets no tempo, so the MIDI default of 120 BPM holds and 960 ticks last 0.5 s.
        // Note 36 is held for 9600 ticks, longer than the 4 s ramp, and note 70 sounds from 0.5 s
        // to 1 s.
        track.addEvent (juce::MidiMessage::noteOff (1, 36), 960.0 * 10); // 5 s at 120 BPM
        track.addEvent (juce::MidiMessage::noteOn (2, 70, (juce::uint8) 90), 960.0); // no trigger
        track.addEvent (juce::MidiMessage::noteOff (2, 70), 960.0 * 2);
        track.updateMatchedPairs();
        juce::MidiFile file;
        file.setTicksPerQuarterNote (960);
        file.addTrack (track);
        // The stream buffers its writes and flushes them when this scope ends, so the file is
        // complete before the host opens it.
        juce::FileOutputStream stream (in);
        ASSERT_TRUE (file.writeTo (stream));
    }

    const auto run = runHost ({ plugin(), "--set", "output=Down the strip", "--play", in.getFullPathName(),
                                "--midi-out", out.getFullPathName(), "--quiet" },
                              home.path());
    ASSERT_EQ (run.exitCode, 0) << run.output;

    juce::FileInputStream stream (out);
    juce::MidiFile written;
    ASSERT_TRUE (written.readFrom (stream));
    // Must come before the time stamps are read: until then they are ticks, not seconds.
    written.convertTimestampTicksToSeconds();
    int ramp = 0;
    std::vector<double> thru;
    for (const auto* event : *written.getTrack (0))
    {
        const auto& m = event->message;
        if (m.isController() && m.getChannel() == 1 && m.getControllerNumber() == 21)
            ++ramp;
        if (m.isNoteOnOrOff())
        {
            // Only the note that starts no slot passes through, at its own time.
            EXPECT_EQ (m.getNoteNumber(), 70);
            thru.push_back (m.getTimeStamp());
        }
    }
    EXPECT_EQ (ramp, 128);
    ASSERT_EQ (thru.size(), 2u);
    // The file stores whole ticks, so the times come back rounded; a millisecond of tolerance
    // absorbs that.
    EXPECT_NEAR (thru[0], 0.5, 1.0e-3);
    EXPECT_NEAR (thru[1], 1.0, 1.0e-3);
}

TEST (HostStandIn, TheDefaultOutputPlaysTheRampOnTheVelmoraPort)
{
    const vlm::test::TempFolder home;
    // Output is left unset, so the default is what sends the ramp to the port.
    const auto run = runHost ({ plugin(), "--set", "s1_mode=Seconds", "--set", "s1_len=0.5", "--note", "36,0,1",
                                "--seconds", "1", "--port", "--quiet" },
                              home.path());
    ASSERT_EQ (run.exitCode, 0) << run.output;

    const auto lines = juce::StringArray::fromLines (run.output.trimEnd());
    // indexOf matches the entire line, so a different message count leaves heading at -1 and fails
    // the next check.
    const int heading = lines.indexOf ("virtual source \"Velmora\": 128 messages (ms, bytes)");
    ASSERT_GE (heading, 0) << run.output;
    // The last message is read at heading + 128, which must be a valid index.
    ASSERT_GT (lines.size(), heading + 128);

    // CC 21 on channel 1 from 0 to 127, in order, over half a second.
    double last = -1.0;
    for (int v = 0; v < 128; ++v)
    {
        const auto fields = juce::StringArray::fromTokens (lines[heading + 1 + v], "\t", "");
        ASSERT_EQ (fields.size(), 2) << lines[heading + 1 + v];
        EXPECT_EQ (fields[1], "B0 15 " + juce::String::toHexString (v).paddedLeft ('0', 2).toUpperCase());
        // Equal times are allowed, since only the order matters here; starting from -1 lets a
        // first message at 0 ms pass.
        EXPECT_GE (fields[0].getDoubleValue(), last);
        last = fields[0].getDoubleValue();
    }
    EXPECT_GT (last, 400.0) << "the ramp took its half second";
}

namespace
{
/** A copy of the built LV2 bundle's description in `folder`, its binary linked, not copied. With
    `withBinary` false it names a binary that is not there: a copy no host can load. */
juce::File copyOfTheLv2 (const juce::File& folder, bool withBinary)
{
    const auto built = juce::File (VELMORA_LV2_PATH);
    // Creates missing parents as well, which the copy under .lv2 in the new home needs.
    folder.createDirectory();
    for (const auto& file : built.findChildFiles (juce::File::findFiles, false, "*.ttl"))
        file.copyFileTo (folder.getChildFile (file.getFileName()));
    if (withBinary)
        for (const auto& binary : built.findChildFiles (juce::File::findFiles, false, "*.so"))
            binary.createSymbolicLink (folder.getChildFile (binary.getFileName()), true);
    return folder;
}
} // namespace

TEST (HostStandIn, LoadsTheLv2BundleItIsGivenWhateverElseIsInstalledAndReadsNoOtherFolder)
{
    const vlm::test::TempFolder home;
    // An installed copy with the same URI, first in lilv's search order, and one beside the bundle
    // (sorted before it), neither of which can load; and a neighbour whose description is damaged.
    copyOfTheLv2 (home.path().getChildFile (".lv2/Installed.lv2"), false);
    const auto plugins = home.path().getChildFile ("plugins");
    copyOfTheLv2 (plugins.getChildFile ("Aside.lv2"), false);
    const auto damaged = plugins.getChildFile ("Damaged.lv2");
    ASSERT_TRUE (damaged.createDirectory());
    ASSERT_TRUE (damaged.getChildFile ("manifest.ttl").replaceWithText ("this is not turtle <<<"));
    const auto bundle = copyOfTheLv2 (plugins.getChildFile ("Velmora.lv2"), true);

    const auto run = runHost ({ bundle.getFullPathName(), "--set", "output=1", "--note", "36,0,1" }, home.path());
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("output = 1")) << run.output;
    EXPECT_FALSE (run.output.contains ("sent down the strip: 0 messages")) << run.output;
    // The host's error stream is captured together with its standard output, so a warning that
    // names one of these folders would show up here.
    for (const auto* other : { "Duplicate", "Installed.lv2", "Aside.lv2", "Damaged.lv2" })
        EXPECT_FALSE (run.output.contains (other)) << other << " was read\n" << run.output;
}
