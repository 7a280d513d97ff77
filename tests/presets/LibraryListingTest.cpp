// The listing reads only the head of each file while it checks the whole of it: a file it lists
// must be one the load reads, and a file it leaves out one the load refuses, whatever is wrong
// with it and wherever in the file that stands.

#include "LibraryFixture.h"

#include "presets/Drawing.h"

#include <string>

namespace
{
using vlm::presets::Library;

/** A preset with content below its head (parameters, a named slot with a drawing), so that a
    fault can stand far from the attributes a listing shows. */
std::string presetFile()
{
    juce::ValueTree content ("Velmora");
    content.setProperty ("vlmOutputPort", "Port", nullptr);
    // Gives s0_f0 to s0_f2; the cases edit s0_f1, in the middle. They rely on the id being the
    // first attribute in the tag, so it is set before the value.
    for (int i = 0; i < 3; ++i)
    {
        juce::ValueTree p ("PARAM");
        p.setProperty ("id", "s0_f" + juce::String (i), nullptr);
        p.setProperty ("value", 0.5 + i, nullptr);
        content.appendChild (p, nullptr);
    }
    juce::ValueTree slots ("vlmSlots");
    juce::ValueTree slot ("slot");
    slot.setProperty ("index", 0, nullptr);
    slot.setProperty ("name", "Verse", nullptr);
    // Three points at x 0, 0.5 and 1. They give the cases a point element to repeat an attribute
    // on or to cut the file after.
    vlm::DrawnClip clip;
    for (int k = 0; k < 3; ++k)
        clip.add ({ (float) k / 2.0f, 10.0f * (float) k, 1, 0.0f, 0.0f, 1.0f });
    vlm::presets::writeDrawing (slot, clip);
    slots.appendChild (slot, nullptr);
    content.appendChild (slots, nullptr);

    fwk::params::preset::Meta meta;
    // The ampersand and the line break have to be written as references in an attribute, so
    // listing them right means decoding the text, not copying it.
    meta.name = "Pad & Keys";
    meta.author = "Me";
    meta.tags = juce::StringArray ("Live", "Keys");
    meta.desc = "Two lines\nof text";
    return fwk::params::preset::wrap (content, meta, "Velmora", 3).toStdString();
}

/** The text with its first `from` replaced by `to`; the text unchanged (and the test failing)
    when `from` is not in it. */
std::string replaced (std::string text, const std::string& from, const std::string& to)
{
    // An edit that matched nothing would leave a good file under a faulty label, so it fails here.
    // EXPECT is used since ASSERT can't stand in a function that returns a value.
    const auto at = text.find (from);
    EXPECT_NE (at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace (at, from.size(), to);
    return text;
}

// The cases put this inside vlmSlots, the third element down from the root. With 253 levels the
// deepest is at 256 and the file is read; with 254 it is at 257 and refused.
std::string deepNesting (int levels)
{
    std::string nest;
    for (int i = 0; i < levels; ++i)
        nest += "<n>";
    for (int i = 0; i < levels; ++i)
        nest += "</n>";
    return nest;
}

// Each name is different, x0, x1 and so on, so a refusal comes from the number of attributes and
// not from a repeated one.
std::string manyAttributes (int count)
{
    std::string element ("<point");
    for (int i = 0; i < count; ++i)
        element += " x" + std::to_string (i) + "=\"1\"";
    return element + "/>";
}

// One file to try and what should become of it. The flag listed is the expected answer of the
// listing and of the load alike.
struct FileCase
{
    const char* what;
    // A std::string holds the exact bytes, including a NUL or broken UTF-8, which a juce::String
    // couldn't carry unchanged.
    std::string bytes;
    bool listed;
};

// Faults are made by editing one good text. The order matters: the good file must stay first,
// because a test looks it up as Case 0, and the first twelve are reused for a sub-folder with a
// fixed count of nine listed.
std::vector<FileCase> presetCases()
{
    const auto good = presetFile();
    const auto firstPoint = good.find ("<point");
    // Adding 2 steps over the closing mark, so the cut falls between tags: each tag is whole, and
    // only the elements still open show that the rest is gone.
    const auto afterPoint = good.find ("/>", firstPoint) + 2;
    const std::string point ("<point x=\"0.0\"");
    const std::string param ("<PARAM id=\"s0_f1\"");
    const std::string slotName ("name=\"Verse\"");
    const std::string slotsOpen ("<vlmSlots>");

    // The version is searched for in two ways. Without the closing bracket the first match is the
    // wrapper's; with it, the match is the content's, where the version is the last attribute.
    // Version 4 is refused in either place, while abc in the content is still read.
    return {
        { "a good file", good, true },
        { "white space after the root", good + "  \r\n\t\r\n", true },
        { "a byte-order mark", "\xef\xbb\xbf" + good, true },
        { "a comment after the root", good + "<!-- saved -->\r\n", true },
        { "text, a reference and CDATA in the content",
          replaced (good, slotsOpen, slotsOpen + "a &amp; b<![CDATA[<x>]]>"), true },
        { "a version that is no number", replaced (good, "ostraSchemaVersion=\"3\">", "ostraSchemaVersion=\"abc\">"),
          true },
        { "an older version", replaced (good, "ostraSchemaVersion=\"3\"", "ostraSchemaVersion=\"2\""), true },
        { "a binary value deep inside", replaced (good, param, "<PARAM base64:x=\"3.QUJD\" id=\"s0_f1\""), true },
        { "nesting at the limit", replaced (good, slotsOpen, slotsOpen + deepNesting (253)), true },

        { "cut off before its end", good.substr (0, good.size() / 2), false },
        { "cut off right after a tag", good.substr (0, afterPoint), false },
        { "empty", "", false },
        { "another plug-in's", replaced (good, "plugin=\"Velmora\"", "plugin=\"Other\""), false },
        { "the name in lower case", replaced (good, "plugin=\"Velmora\"", "plugin=\"velmora\""), false },
        { "a newer wrapper", replaced (good, "ostraSchemaVersion=\"3\"", "ostraSchemaVersion=\"4\""), false },
        { "newer content", replaced (good, "ostraSchemaVersion=\"3\">", "ostraSchemaVersion=\"4\">"), false },
        { "an infinite version", replaced (good, "ostraSchemaVersion=\"3\">", "ostraSchemaVersion=\"inf\">"), false },
        { "a version that is not a number", replaced (good, "ostraSchemaVersion=\"3\"", "ostraSchemaVersion=\"nan\""),
          false },
        { "a pack", replaced (replaced (good, "<OstraPreset", "<OstraPack"), "</OstraPreset>", "</OstraPack>"), false },
        { "another root", replaced (replaced (good, "<OstraPreset", "<Other"), "</OstraPreset>", "</Other>"), false },
        { "an automation",
          fwk::params::preset::wrap (juce::ValueTree (vlm::presets::kAutomationType), {}, "Velmora", 3).toStdString(),
          false },

        { "a repeated attribute deep inside", replaced (good, point, "<point x=\"1\" x=\"0.0\""), false },
        { "too many attributes deep inside", replaced (good, slotsOpen, slotsOpen + manyAttributes (1025)), false },
        { "a number out of range deep inside", replaced (good, param, "<PARAM id=\"s0_f1\" max=\"3e4444444444\""),
          false },
        { "a reference to nothing deep inside", replaced (good, slotName, "name=\"&bogus;\""), false },
        { "a reference to character 0 deep inside", replaced (good, slotName, "name=\"&#0;\""), false },
        { "a mismatched end tag deep inside", replaced (good, "</vlmSlots>", "</vlmSlot>"), false },
        { "an element left open deep inside", replaced (good, "</slot>", ""), false },
        { "nesting past the limit deep inside", replaced (good, slotsOpen, slotsOpen + deepNesting (254)), false },
        { "a document type", replaced (good, "<OstraPreset", "<!DOCTYPE OstraPreset><OstraPreset"), false },
        { "a document type deep inside", replaced (good, slotsOpen, slotsOpen + "<!ENTITY a \"b\">"), false },
        { "a comment cut off deep inside", replaced (good, slotsOpen, slotsOpen + "<!-- open"), false },
        { "a byte that is not UTF-8 deep inside", replaced (good, slotName, "name=\"Ver\xc1\x9b\""), false },
        { "a character cut off deep inside", replaced (good, slotName, "name=\"Verse\xe2\x99\""), false },
        { "a binary size beyond its text deep inside", replaced (good, param, "<PARAM base64:x=\"-1.A\" id=\"s0_f1\""),
          false },
        { "a binary size beyond its text on the wrapper",
          replaced (good, "<OstraPreset", "<OstraPreset base64:x=\"3000000000.QUJD\""), false },
        { "a NUL byte deep inside", replaced (good, param, param + std::string (1, '\0')), false },
        { "attributes not apart deep inside", replaced (good, param, "<PARAM id=\"s0_f1\"value=\"1\""), false },
        { "a second root", good + "<OstraPreset/>", false },
        { "text after the root", good + "junk>", false },
    };
}

class ListingAgreement : public vlm::test::LibraryFixture
{
protected:
    /** Writes every case as its own file into `folder`, lists the library and checks each one:
        listed as the case says, listed exactly when the load reads it, and listed with what the
        load reads. */
    void checkAgreement (Library& library, const juce::File& folder, const std::vector<FileCase>& cases)
    {
        for (size_t i = 0; i < cases.size(); ++i)
        {
            const auto file = folder.getChildFile ("Case " + juce::String ((int) i) + library.extension());
            file.getParentDirectory().createDirectory();
            // Written as raw data, since a text write could change line endings or bytes that
            // aren't valid text.
            ASSERT_TRUE (file.replaceWithData (cases[i].bytes.data(), cases[i].bytes.size()));
        }
        // The library was made before the files were, so it has to list again.
        library.refresh();

        // A file right in the kind folder has no folder part in its id, as in u:Case 3; one in
        // Live becomes u:Live/Case 3.
        const auto prefix = folder == library.kindFolder() ? juce::String() : folder.getFileName() + "/";
        for (size_t i = 0; i < cases.size(); ++i)
        {
            const auto id = "u:" + prefix + "Case " + juce::String ((int) i);
            const auto* entry = entryOf (library, id);
            const auto loaded = library.wrapperFor (id);
            // Two checks, because they fail for different causes: the first when the listing is
            // wrong about the case, the second when listing and load disagree.
            EXPECT_EQ (entry != nullptr, cases[i].listed) << cases[i].what;
            EXPECT_EQ (entry != nullptr, loaded.isValid()) << cases[i].what;
            // There is metadata to compare only when both found the file; this also keeps a failed
            // check from dereferencing null.
            if (entry == nullptr || ! loaded.isValid())
                continue;
            const auto meta = fwk::params::preset::metaOf (loaded);
            EXPECT_EQ (entry->name, meta.name) << cases[i].what;
            EXPECT_EQ (entry->author, meta.author) << cases[i].what;
            EXPECT_EQ (entry->tags, meta.tags) << cases[i].what;
            EXPECT_EQ (entry->desc, meta.desc) << cases[i].what;
        }
    }
};
} // namespace

TEST_F (ListingAgreement, ListsExactlyThePresetsTheLoadReads)
{
    Library library (Library::Kind::presets);
    checkAgreement (library, presetsFolder(), presetCases());

    // The good file is listed with its own metadata, references read.
    const auto* good = entryOf (library, "u:Case 0");
    ASSERT_NE (good, nullptr);
    EXPECT_EQ (good->name, "Pad & Keys");
    EXPECT_EQ (good->desc, "Two lines\nof text");
    EXPECT_EQ (good->tags, juce::StringArray ("Live", "Keys"));
}

TEST_F (ListingAgreement, ListsExactlyTheAutomationsTheLoadReads)
{
    const auto good = automationText ("Rise", 3).toStdString();
    // A preset stored with the automations' extension must be left out, so the content's type
    // counts. The repeated attribute has the same value twice and is refused all the same.
    const std::vector<FileCase> cases = {
        { "a good automation", good, true },
        { "a single point", automationText ("One", 1).toStdString(), true },
        { "a preset", presetFile(), false },
        { "a newer automation", replaced (good, "ostraSchemaVersion=\"3\">", "ostraSchemaVersion=\"4\">"), false },
        { "a repeated attribute on a point", replaced (good, "<point x=\"0.0\"", "<point x=\"0.0\" x=\"0.0\""), false },
        { "cut off", good.substr (0, good.size() - 20), false },
    };
    Library library (Library::Kind::automations);
    checkAgreement (library, automationsFolder(), cases);
}

TEST_F (ListingAgreement, ListsFilesOfSubFoldersByTheSameRules)
{
    Library library (Library::Kind::presets);
    auto cases = presetCases();
    // The first twelve are the nine good files and three bad ones: cut off in the middle, cut off
    // after a tag, and empty.
    cases.resize (std::min<size_t> (cases.size(), 12));
    checkAgreement (library, presetsFolder().getChildFile ("Live"), cases);
    int listed = 0;
    for (const auto& e : library.entries)
        if (e.user)
        {
            EXPECT_TRUE (e.id.startsWith ("u:Live/")) << e.id;
            EXPECT_EQ (e.bank, "User/Live");
            ++listed;
        }
    // Counting keeps the loop from passing by finding nothing to check.
    EXPECT_EQ (listed, 9);
}
