/*
 * Checks the XML text form of single presets and packs: writing it, reading it back, the reasons
 * for refusing it, the version comparison and the limits on names and tags. Small helpers build
 * wrapper and pack texts as strings, which tests then vary in version or plug-in name, cut off or
 * nest. The same text is often given to parse, parseHead, parsePack and whyUnreadable, since a
 * file that one reader accepts and another refuses would be listed but not load, or the reverse.
 * The supported version is 3 throughout, passed in by the tests.
 */
#include "presets/PresetFiles.h"
#include "platform/PlainXml.h"

#include <gtest/gtest.h>

using namespace fwk::params::preset;

namespace
{
// The name the readers are asked to accept. The helpers below write the same name by default, and
// "velmora" in lower case counts as another plug-in.
const juce::String kPlugin ("Velmora");

// Builds a single preset with one version on the wrapper and one on its content. An empty version
// leaves the attribute out: "3" and "" give a wrapper of version 3 around content with none. The
// text ends in a line break, which a test must trim before cutting off its last character.
juce::String wrapperText (const juce::String& wrapperVersion, const juce::String& contentVersion,
                          const juce::String& plugin = "Velmora")
{
    auto attr = [] (const juce::String& v)
    { return v.isEmpty() ? juce::String() : " ostraSchemaVersion=\"" + v + "\""; };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<OstraPreset plugin=\"" + plugin + "\"" +
           attr (wrapperVersion) + " name=\"Pad\"><Velmora" + attr (contentVersion) + "/></OstraPreset>\r\n";
}

// Joins the items unchanged inside a pack. Tests make the pack itself foreign by replacing the
// piece 'plugin="Velmora" name', so these two attributes must stay next to each other; otherwise
// the replacement would silently do nothing.
juce::String packText (const juce::StringArray& items)
{
    juce::String text ("<OstraPack plugin=\"Velmora\" name=\"P\" author=\"\">");
    for (const auto& item : items)
        text << item;
    return text + "</OstraPack>";
}

// The wrapper version is fixed at 3, so only the content's version can make an item too new. That
// version attribute also stands between plugin and name, which keeps the replacement described at
// packText from touching items.
juce::String item (const juce::String& contentVersion, const juce::String& plugin = "Velmora")
{
    return "<OstraPreset plugin=\"" + plugin + "\" ostraSchemaVersion=\"3\" name=\"X\"><Velmora ostraSchemaVersion=\"" +
           contentVersion + "\"/></OstraPreset>";
}
} // namespace

TEST (PresetFiles, WrapThenParseGivesBackEveryField)
{
    Meta meta;
    // Letters outside ASCII, typographic quotes and the characters XML must escape, all in one
    // attribute.
    meta.name = juce::String::fromUTF8 ("Pad · Süß “quoted” <&>");
    meta.author = juce::String::fromUTF8 ("Zoë");
    meta.tags = juce::StringArray ("Pads", "Keys");
    // An XML reader turns a raw line break in an attribute into a space, so this comes back intact
    // only if it was written as a character reference.
    meta.desc = "Line one\nline two";

    juce::ValueTree content ("Velmora");
    content.setProperty ("x", 1.25, nullptr);
    const auto text = wrap (content, meta, kPlugin, 3);

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const auto tree = parse (text, kPlugin);
    ASSERT_TRUE (tree.isValid());
    // The one version given to wrap ends up on both the wrapper and its content.
    EXPECT_EQ ((int) tree["ostraSchemaVersion"], 3);
    EXPECT_EQ ((int) tree.getChild (0)["ostraSchemaVersion"], 3);
    EXPECT_DOUBLE_EQ ((double) tree.getChild (0)["x"], 1.25);

    const auto back = metaOf (tree);
    EXPECT_EQ (back.name, meta.name);
    EXPECT_EQ (back.author, meta.author);
    EXPECT_EQ (back.tags, meta.tags);
    EXPECT_EQ (back.desc, meta.desc);

    // Attribute order of the wrapper is fixed.
    EXPECT_TRUE (text.contains ("<OstraPreset plugin=\"Velmora\" ostraSchemaVersion=\"3\" name="));
}

TEST (PresetFiles, WrapWritesTagsAlwaysAndDescOnlyWhenGiven)
{
    Meta meta;
    meta.name = "A";
    const auto text = wrap (juce::ValueTree ("Velmora"), meta, kPlugin, 3);
    const auto tree = parse (text, kPlugin);
    // The value alone would prove nothing, because a missing property also reads as an empty
    // string.
    EXPECT_TRUE (tree.hasProperty ("tags"));
    EXPECT_EQ (tree["tags"].toString(), "");
    EXPECT_FALSE (tree.hasProperty ("desc"));
}

TEST (PresetFiles, WrapAddsTheVersionAsTheContentsLastAttributeOrUpdatesIt)
{
    juce::ValueTree content ("Velmora");
    content.setProperty ("a", 1, nullptr);
    auto tree = parse (wrap (content, {}, kPlugin, 3), kPlugin).getChild (0);
    // The content had no version, so wrap put it behind the existing attribute a.
    EXPECT_EQ (tree.getPropertyName (tree.getNumProperties() - 1).toString(), "ostraSchemaVersion");

    // Now the version sits between a and b, at index 1. It must keep that place while its value
    // goes from 1 to 3.
    content.setProperty ("ostraSchemaVersion", 1, nullptr);
    content.setProperty ("b", 2, nullptr);
    tree = parse (wrap (content, {}, kPlugin, 3), kPlugin).getChild (0);
    EXPECT_EQ (tree.getPropertyName (1).toString(), "ostraSchemaVersion");
    EXPECT_EQ ((int) tree["ostraSchemaVersion"], 3);
}

TEST (PresetFiles, ParseRefusesCutOffForeignAndWrongTexts)
{
    const auto good = wrapperText ("3", "3");
    // White space after the closing tag is no damage.
    EXPECT_TRUE (parse (good + "  \r\n\t", kPlugin).isValid());
    // trimEnd goes first, so that the character dropped is the final '>' and not a line break.
    EXPECT_FALSE (parse (good.trimEnd().dropLastCharacters (1), kPlugin).isValid());
    EXPECT_FALSE (parse (wrapperText ("3", "3", "velmora"), kPlugin).isValid());
    // Presets and packs are not interchangeable: each reader refuses the other's root element.
    EXPECT_FALSE (parse (packText ({ item ("3") }), kPlugin).isValid());
    EXPECT_TRUE (parsePack (packText ({ item ("3") }), kPlugin).isValid());
    EXPECT_FALSE (parsePack (good, kPlugin).isValid());
    EXPECT_FALSE (parse ("", kPlugin).isValid());
    // Ends in '>', so a look at the last character is not enough to refuse it.
    EXPECT_FALSE (parse ("not xml >", kPlugin).isValid());
}

TEST (PresetFiles, WhyUnreadableForSingleFiles)
{
    struct Case
    {
        juce::String text;
        // Empty means readable; otherwise one of the reason constants.
        const char* reason;
    };
    // A 4 on either the wrapper or the content is enough for kNewer. Text without a number counts
    // as 0 and passes, while infinity and NaN are damage. The last three are a missing closing tag
    // and two wrong root elements.
    const Case cases[] = {
        { wrapperText ("3", "3"), "" },
        { wrapperText ("", ""), "" }, // missing versions count as 1
        { wrapperText ("3", "4"), kNewer },
        { wrapperText ("4", "3"), kNewer },
        { wrapperText ("3", "abc"), "" }, // no number reads as 0
        { wrapperText ("3", "inf"), kDamaged },
        { wrapperText ("nan", "3"), kDamaged },
        { wrapperText ("3", "3", "velmora"), kOtherPlugin },
        { wrapperText ("3", "3").replace ("</OstraPreset>", ""), kDamaged },
        { packText ({ item ("3") }), kDamaged },
        { "<Other plugin=\"Velmora\"/>", kDamaged },
    };
    for (const auto& c : cases)
        EXPECT_EQ (whyUnreadable (c.text, false, kPlugin, 3), juce::String (c.reason)) << c.text;
}

TEST (PresetFiles, WhyUnreadableForPacks)
{
    // An automation of version 4, one above what is supported, inside a wrapper that still says 3.
    const auto automationNewer = "<OstraPreset plugin=\"Velmora\" ostraSchemaVersion=\"3\" name=\"A\"><vlmAutomation "
                                 "ostraSchemaVersion=\"4\"/></OstraPreset>";
    struct Case
    {
        juce::String text;
        const char* reason;
    };
    // A pack stays readable when at least one item loads, even beside one that is too new. It is
    // kNewer when its own items are all too new. Foreign items are passed over before versions
    // count, so a pack holding nothing else gives no reason, just like an empty one.
    const Case cases[] = {
        { packText ({ item ("3") }), "" },
        { packText ({}), "" },
        { packText ({ automationNewer, item ("3") }), "" },
        { packText ({ item ("4") }), kNewer },
        { packText ({ item ("4"), item ("5") }), kNewer },
        { packText ({ item ("3", "Other") }), "" }, // readable, imports nothing
        { packText ({ item ("4", "Other") }), "" }, // foreign items are ignored
        { packText ({ item ("3") }).replace ("plugin=\"Velmora\" name", "plugin=\"Other\" name"), kOtherPlugin },
        { wrapperText ("3", "3"), kDamaged },
    };
    for (const auto& c : cases)
        EXPECT_EQ (whyUnreadable (c.text, true, kPlugin, 3), juce::String (c.reason)) << c.text;

    const auto pack = parsePack (packText ({ automationNewer, item ("3"), item ("2", "Other"), item ("1") }), kPlugin);
    // Of the four items, the automation of version 4 and the foreign one drop out, which leaves
    // the presets of version 3 and 1.
    EXPECT_EQ (presetsInPack (pack, kPlugin, 3).size(), 2);
}

TEST (PresetFiles, CanLoadHereComparesBothVersionsAsNumbers)
{
    struct Case
    {
        const char* wrapper;
        const char* content;
        bool loads;
    };
    // Fractions count: 2.5 loads and 3.0001 does not, so nothing is rounded to 3. A missing
    // version is 1 and "abc" is 0. NaN fails the comparison on either side, whereas minus infinity
    // is simply below 3.
    const Case cases[] = {
        { "3", "3", true },   { "", "", true },      { "2.5", "3", true },  { "3.0001", "3", false },
        { "abc", "3", true }, { "nan", "3", false }, { "3", "nan", false }, { "-inf", "3", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (canLoadHere (parse (wrapperText (c.wrapper, c.content), kPlugin), 3), c.loads)
            << c.wrapper << " " << c.content;

    // A wrapper without content counts its missing child as version 1.
    juce::ValueTree bare ("OstraPreset");
    EXPECT_TRUE (canLoadHere (bare, 3));
}

TEST (PresetFiles, MetaOfReadsLegacyTagsAndLimits)
{
    juce::ValueTree w ("OstraPreset");
    w.setProperty ("type", "Pads", nullptr);
    // Split at commas, this gives "pads", a blank, "Keys", an empty piece and "keys". Blanks are
    // dropped and repeats are found regardless of case. The type comes first, so its spelling
    // "Pads" wins.
    w.setProperty ("tags", "pads, ,Keys,,keys", nullptr);
    EXPECT_EQ (metaOf (w).tags, juce::StringArray ("Pads", "Keys"));

    // Without tags, the older type and style attributes supply the list.
    w.removeProperty ("tags", nullptr);
    w.setProperty ("style", "Lead", nullptr);
    EXPECT_EQ (metaOf (w).tags, juce::StringArray ("Pads", "Lead"));

    // "Untitled" stands in for a missing name only; a name that is present but empty stays empty.
    EXPECT_EQ (metaOf (w).name, "Untitled");
    w.setProperty ("name", "", nullptr);
    EXPECT_EQ (metaOf (w).name, "");

    // Texts over the limit are shortened, not refused: 300 characters become 256 and 5000 become
    // 4096.
    w.setProperty ("name", juce::String::repeatedString ("n", 300), nullptr);
    w.setProperty ("author", juce::String::repeatedString ("a", 300), nullptr);
    w.setProperty ("desc", juce::String::repeatedString ("d", 5000), nullptr);
    const auto m = metaOf (w);
    EXPECT_EQ (m.name.length(), 256);
    EXPECT_EQ (m.author.length(), 256);
    EXPECT_EQ (m.desc.length(), 4096);
}

TEST (PresetFiles, ImportRefusalNamesTheFileAndTheReason)
{
    // The message shows the file's name without its folder.
    EXPECT_EQ (importRefusal (juce::File ("/tmp/x/Pad.vlmpreset"), kNewer),
               "Pad.vlmpreset: it's from a newer version of this plug-in.");
}

TEST (PresetFiles, DocumentTypeDeclarationsAreRefusedBeforeParsing)
{
    // Each entity refers to the previous one ten times: expanding it would take gigabytes, and a
    // self-referring entity would recurse until the stack runs out.
    juce::String laughs ("<!DOCTYPE OstraPreset [<!ENTITY a0 \"lol\">");
    // Defines a1 to a11, each as ten references to the one before. Used in the name, a11 would
    // stand for 10 to the power of 11 copies of "lol", about 300 GB.
    for (int i = 1; i < 12; ++i)
        laughs << "<!ENTITY a" << i << " \"" << juce::String::repeatedString ("&a" + juce::String (i - 1) + ";", 10)
               << "\">";
    laughs << "]><OstraPreset plugin=\"Velmora\" name=\"&a11;\"><Velmora/></OstraPreset>";

    // The keyword is in lower case here, so a search for the upper-case spelling alone would miss
    // it.
    const juce::String recursive ("<!doctype OstraPreset [<!ENTITY a \"&a;\">]>"
                                  "<OstraPreset plugin=\"Velmora\" name=\"&a;\"><Velmora/></OstraPreset>");

    for (const auto& text : { laughs, recursive })
    {
        EXPECT_FALSE (parse (text, kPlugin).isValid());
        EXPECT_EQ (whyUnreadable (text, false, kPlugin, 3), kDamaged);
        // The root is renamed to that of a pack, so that the refusal is not merely due to a wrong
        // root element.
        EXPECT_FALSE (parsePack (text.replace ("OstraPreset", "OstraPack"), kPlugin).isValid());
    }
}

TEST (PresetFiles, TheListingAndTheLoadReadARepeatedAttributeAlike)
{
    // With a name or plugin given twice, the listing once kept the last value and the load the
    // first: a preset listed as loadable that loading refused, or one hidden that would load.
    const juce::String cases[] = {
        "<OstraPreset plugin=\"Velmora\" ostraSchemaVersion=\"3\" name=\"Shown\" name=\"Loaded\"><Velmora/></OstraPreset>",
        "<OstraPreset plugin=\"Velmora\" plugin=\"Other\" ostraSchemaVersion=\"3\" name=\"X\"><Velmora/></OstraPreset>",
        "<OstraPreset plugin=\"Other\" plugin=\"Velmora\" ostraSchemaVersion=\"3\" name=\"X\"><Velmora/></OstraPreset>",
        "<OstraPreset plugin=\"Velmora\" ostraSchemaVersion=\"3\" name=\"X\"><Velmora a=\"1\" a=\"2\"/></OstraPreset>",
    };
    for (const auto& text : cases)
    {
        EXPECT_FALSE (parse (text, kPlugin).isValid()) << text;
        // The last case repeats an attribute on the content, not on the wrapper; the head reading
        // has to notice that as well.
        EXPECT_FALSE (parseHead (text, kPlugin).isValid()) << text;
        EXPECT_EQ (whyUnreadable (text, false, kPlugin, 3), kDamaged) << text;
        // One such item makes the whole pack unreadable; it is not passed over as a foreign item
        // is.
        EXPECT_FALSE (parsePack (packText ({ text }), kPlugin).isValid()) << text;
    }
}

TEST (PresetFiles, AVersionTheNumberReadingWouldOverflowOnIsDamaged)
{
    // The framework gathers an exponent's digits in a 32-bit integer (found by the preset fuzzer).
    const juce::String text (
        "<OstraPreset plugin=\"Velmora\" ostraSchemaVersion=\"3e4444444444\" name=\"X\"><Velmora/></OstraPreset>");
    // The exponent 4444444444 is above 2147483647, the largest signed 32-bit value. Such a version
    // is refused as damage and not reported as a newer one.
    EXPECT_FALSE (parse (text, kPlugin).isValid());
    EXPECT_FALSE (parseHead (text, kPlugin).isValid());
    EXPECT_EQ (whyUnreadable (text, false, kPlugin, 3), kDamaged);
}

TEST (PresetFiles, AWrapperWithFarMoreAttributesThanAnyFileIsRefused)
{
    const auto withExtra = [] (int extra)
    {
        // Built as a standard string: the framework's text grows by copying on every append.
        std::string text ("<OstraPreset plugin=\"Velmora\" ostraSchemaVersion=\"3\" name=\"X\"");
        // The names x0, x1 and so on are all different, so the refusal of repeated attributes
        // plays no part here.
        for (int i = 0; i < extra; ++i)
            text += " x" + std::to_string (i) + "=\"1\"";
        return juce::String (text + "><Velmora ostraSchemaVersion=\"3\"/></OstraPreset>");
    };
    // The wrapper already has three attributes, so this reaches the limit exactly. The content's
    // own version attribute comes on top and the text is still accepted: the limit holds for each
    // element, not for the whole text.
    const auto atLimit = withExtra (vlm::platform::maxXmlAttributes - 3);
    EXPECT_TRUE (parseHead (atLimit, kPlugin).isValid());
    EXPECT_TRUE (parse (atLimit, kPlugin).isValid());
    // One attribute over the limit, then a number far beyond it.
    for (const auto extra : { vlm::platform::maxXmlAttributes - 2, 40000 })
    {
        const auto text = withExtra (extra);
        EXPECT_FALSE (parseHead (text, kPlugin).isValid()) << extra;
        EXPECT_EQ (whyUnreadable (text, false, kPlugin, 3), kDamaged) << extra;
    }
}

TEST (PresetFiles, OneCheckedReadingGivesTheTreeTheParseGives)
{
    const auto automationNewer = "<OstraPreset plugin=\"Velmora\" ostraSchemaVersion=\"3\" name=\"A\"><vlmAutomation "
                                 "ostraSchemaVersion=\"4\"/></OstraPreset>";
    // Readable, too new, damaged, foreign and cut-off texts, as single presets and as packs.
    const juce::String texts[] = {
        wrapperText ("3", "3"),
        wrapperText ("3", "4"),
        wrapperText ("nan", "3"),
        wrapperText ("3", "3", "velmora"),
        wrapperText ("3", "3").replace ("</OstraPreset>", ""),
        packText ({ item ("3"), automationNewer, item ("2", "Other") }),
        packText ({ item ("4") }),
        packText ({}),
        packText ({ item ("3") }).replace ("plugin=\"Velmora\" name", "plugin=\"Other\" name"),
        "not xml >",
    };
    // Each text is also read as the wrong kind, so refusals are compared as well as results.
    for (const auto& text : texts)
        for (const bool isPack : { false, true })
        {
            const auto checked = readChecked (text, isPack, kPlugin, 3);
            const auto parsed = isPack ? parsePack (text, kPlugin) : parse (text, kPlugin);
            EXPECT_EQ (checked.tree.isValid(), parsed.isValid()) << isPack << " " << text;
            // Two invalid trees count as equivalent, so a text both readings refuse passes too.
            EXPECT_TRUE (checked.tree.isEquivalentTo (parsed)) << isPack << " " << text;
        }
}
