/*
 * Checks that reading a chosen file once and sharing the result leaves the same library behind as
 * letting each install read the file itself. Each case imports the same file twice from the same
 * starting folders, first as a file and then as a reading. importFrom() runs both libraries over
 * the source, and outcome() records the files on disk, the listed entries and the answers. The two
 * outcomes must match, and the answers must also equal a fixed text.
 */
#include "LibraryFixture.h"

#include "presets/ImportReading.h"
#include "presets/PortProps.h"

#include <map>
#include <optional>

using namespace vlm;
using namespace vlm::presets;
using fwk::params::preset::Resolution;
using Kind = Library::Kind;

namespace
{
/** What an import leaves behind: every file under the library root with its text, and the
    entries both libraries list. */
struct Outcome
{
    // Keyed by path relative to the root and kept sorted, so the order in which the disk lists
    // files does not affect the comparison.
    std::map<juce::String, juce::String> files;
    juce::StringArray presetEntries, automationEntries;
    juce::StringArray answers; ///< each library's result, then each answer's count
};

class ImportReadingTest : public test::LibraryFixture
{
protected:
    // Puts output port properties on the content inside the wrapper. The test ends by checking
    // that no installed file still names the port.
    static juce::String withPort (const juce::String& text)
    {
        auto wrapper = fwk::params::preset::parse (text, "Velmora");
        wrapper.getChild (0).setProperty (kOutputPortProps.name, "Desk", nullptr);
        wrapper.getChild (0).setProperty (kOutputPortProps.id, 7, nullptr);
        wrapper.getChild (0).setProperty (kOutputPortProps.idName, "Desk", nullptr);
        return wrapper.toXmlString();
    }

    // The items are parsed as "Velmora" whatever `plugin` says, so a pack can be foreign on the
    // outside while its items are sound.
    static juce::String pack (std::initializer_list<juce::String> items, const juce::String& plugin = "Velmora")
    {
        juce::Array<juce::ValueTree> wrappers;
        for (const auto& text : items)
            wrappers.add (fwk::params::preset::parse (text, "Velmora"));
        return fwk::params::preset::wrapPack (wrappers, "Pack", "", plugin);
    }

    // The file must lie outside the folder that outcome() walks, since its text may still hold the
    // port that the last check forbids.
    juce::File chosen (const juce::String& name, const juce::String& text) const
    {
        return write (folders.root().getChildFile ("Incoming/" + name), text);
    }

    /** The library as the case finds it: empty, or with the pack's folders already there. */
    void startWith (bool foldersExist) const
    {
        // Clearing both folders first makes the two runs of a case start alike, whatever the run
        // before wrote.
        presetsFolder().deleteRecursively();
        automationsFolder().deleteRecursively();
        if (! foldersExist)
            return;
        // The file is called Pad but the preset in it is "Mine", so the compared texts tell
        // whether an import kept it or wrote over it.
        write (presetsFolder().getChildFile ("Show/Pad.vlmpreset"), presetText ("Mine"));
        write (presetsFolder().getChildFile ("Show/Old.vlmpreset"), presetText ("Old"));
        write (automationsFolder().getChildFile ("Show/Swell.vlmcurve"), automationText ("Swell", 3));
    }

    Outcome outcome (const Library& presets, const Library& automations, const juce::StringArray& answers) const
    {
        Outcome o;
        for (const auto& entry : juce::RangedDirectoryIterator (root(), true, "*", juce::File::findFiles))
            o.files[entry.getFile().getRelativePathFrom (root())] = entry.getFile().loadFileAsString();
        for (const auto& e : presets.entries)
            o.presetEntries.add (e.id + " " + e.name);
        for (const auto& e : automations.entries)
            o.automationEntries.add (e.id + " " + e.name);
        o.answers = answers;
        return o;
    }

    static juce::String said (const Library::InstallResult& r)
    {
        // The space after the count is there even without a reason, so a plain success for three
        // files reads "3 ". The expected answers keep that trailing space.
        return juce::String (r.installed) + (r.conflict ? " conflict " : " ") + r.reason;
    }

    /** Imports into both libraries, answering a question with `answer`. From a file, each
        install and each answer reads the file for itself, as the view did before it read a file
        once; from a reading, both libraries and the answers share it. */
    template <typename Source> Outcome importFrom (const Source& source, std::optional<Resolution> answer) const
    {
        // New libraries for each import, so no entries carry over. Presets go first, which fixes
        // the order of the answers: "0 conflict |3|0 conflict |2" is the presets' conflict and
        // count, then the automations'.
        Library presets (Kind::presets), automations (Kind::automations);
        juce::StringArray told;
        for (auto* library : { &presets, &automations })
        {
            const auto r = library->install (source);
            told.add (said (r));
            // The question is answered only after a conflict. Without one the install has done its
            // work already, and a second call would add a count to the answers.
            if (r.conflict && answer)
                told.add (juce::String (library->installPack (source, *answer)));
        }
        return outcome (presets, automations, told);
    }
};
} // namespace

TEST_F (ImportReadingTest, OneReadingWritesAndTellsWhatEachLibrarysOwnReadingDid)
{
    // Three presets, two of them both named Pad, and two automations. The repeated name tests a
    // clash inside the pack as well as with files already there.
    const auto mixed = pack ({ withPort (presetText ("Pad")), presetText ("Pad"), presetText ("Lead"),
                               withPort (automationText ("Swell", 3)), automationText ("Fade") });
    // Cutting the end off leaves the XML unclosed, so neither library can parse it.
    const auto cutOff = mixed.dropLastCharacters (20);
    const auto newer = pack ({ presetText ("Pad") }).replace ("ostraSchemaVersion=\"3\"", "ostraSchemaVersion=\"4\"");
    const auto curveInPreset = automationText ("Curve");

    // Builds the text said() gives for a refusal without a conflict: nothing installed, then the
    // reason.
    const auto refused = [] (const char* reason) { return juce::String ("0 ") + reason; };
    const auto damaged = refused (fwk::params::preset::kDamaged);
    const auto isNewer = refused (fwk::params::preset::kNewer);
    const auto foreign = refused (fwk::params::preset::kOtherPlugin);

    struct Case
    {
        const char* fileName;
        juce::String text;
        bool foldersExist;
        std::optional<Resolution> answer;
        juce::String expectedAnswers; ///< each library's result, then each answer's count, by "|"
    };
    // With the folders there, merge adds just what is missing: Lead for the presets and Fade for
    // the automations, so 1 and 1. Replace and keepBoth write the whole pack, 3 and 2. The
    // extension picks the libraries: a pack goes to both, a single file to one, and valid pack
    // text in a .txt file to neither. An automation in a .vlmpreset file counts as damaged for the
    // presets, while the automations pass it by.
    const Case cases[] = {
        { "Show.vlmpack", mixed, false, {}, "3 |2 " },
        { "Show.vlmpack", mixed, true, Resolution::merge, "0 conflict |1|0 conflict |1" },
        { "Show.vlmpack", mixed, true, Resolution::replace, "0 conflict |3|0 conflict |2" },
        { "Show.vlmpack", mixed, true, Resolution::keepBoth, "0 conflict |3|0 conflict |2" },
        { "Show.vlmpack", cutOff, false, {}, damaged + "|" + damaged },
        { "Newer.vlmpack", newer, false, {}, isNewer + "|" + isNewer },
        { "Other.vlmpack", pack ({ presetText ("Pad") }, "Other"), false, {}, foreign + "|" + foreign },
        { "Pad.vlmpreset", withPort (presetText ("Pad")), false, {}, "1 |0 " },
        { "Curve.vlmcurve", withPort (automationText ("Curve")), false, {}, "0 |1 " },
        { "Curve.vlmpreset", curveInPreset, false, {}, damaged + "|0 " },
        { "Show.txt", mixed, false, {}, "0 |0 " },
    };

    for (const auto& c : cases)
    {
        const auto file = chosen (c.fileName, c.text);
        startWith (c.foldersExist);
        const auto before = importFrom (file, c.answer);
        // The first import left its folders behind; without this reset the second would meet a
        // conflict that the first did not.
        startWith (c.foldersExist);
        const auto after = importFrom (readChosenFile (file), c.answer);

        const auto label = juce::String (c.fileName) + " answer " +
                           (c.answer ? juce::String ((int) *c.answer) : juce::String ("none"));
        // The fixed text catches a mistake that both ways of importing share, which comparing them
        // with each other would miss.
        EXPECT_EQ (after.answers.joinIntoString ("|"), c.expectedAnswers) << label;
        EXPECT_EQ (after.answers, before.answers) << label;
        EXPECT_EQ (after.files, before.files) << label;
        EXPECT_EQ (after.presetEntries, before.presetEntries) << label;
        EXPECT_EQ (after.automationEntries, before.automationEntries) << label;
        for (const auto& [path, text] : after.files)
            EXPECT_FALSE (text.contains (kOutputPortProps.name)) << label << ": " << path;
        file.deleteFile();
    }
}
