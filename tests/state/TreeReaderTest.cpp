// The state's own reader of the framework's binary value-tree form must give exactly what the
// framework's reader gives, for the bytes the writer produces and for damaged bytes alike.

#include "state/TreeReader.h"
#include "state/BlobCheck.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
juce::MemoryBlock bytesOf (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

/** Both readers' results, written again: equal bytes mean equal trees (names, kinds, values,
    order). An invalid tree writes nothing. */
void expectSameAsFramework (const void* data, size_t size, const juce::String& what)
{
    size_t exact = 0;
    const auto ours = fwk::params::readTree (data, size, exact);
    const auto theirs = juce::ValueTree::readFromData (data, size);
    ASSERT_EQ (ours.isValid(), theirs.isValid()) << what;
    if (ours.isValid())
    {
        EXPECT_EQ (bytesOf (ours), bytesOf (theirs)) << what;
    }

    // A tree called exact is written back as exactly the bytes it was read from.
    if (exact > 0)
    {
        const auto written = bytesOf (ours);
        ASSERT_EQ (written.getSize(), exact) << what;
        ASSERT_LE (exact, size) << what;
        EXPECT_EQ (std::memcmp (written.getData(), data, exact), 0) << what;
    }
}

juce::ValueTree sample()
{
    juce::ValueTree root ("Velmora");
    root.setProperty ("whole", 42, nullptr);
    root.setProperty ("negative", -7, nullptr);
    root.setProperty ("large", 2147483647, nullptr);
    root.setProperty ("double", 0.1, nullptr);
    root.setProperty ("nan", std::numeric_limits<double>::quiet_NaN(), nullptr);
    root.setProperty ("yes", true, nullptr);
    root.setProperty ("no", false, nullptr);
    root.setProperty ("text", "s1_cc", nullptr);
    root.setProperty ("empty", juce::String(), nullptr);
    root.setProperty ("utf8", juce::String::fromUTF8 ("Verse \xc2\xb7 \xe2\x99\xa9 \xe2\x88\x92"), nullptr);
    root.setProperty ("int64", (juce::int64) 1 << 40, nullptr);
    root.setProperty ("void", juce::var(), nullptr);
    juce::Array<juce::var> list { 1, "two", 3.0 };
    root.setProperty ("array", list, nullptr);
    root.setProperty ("binary", juce::var (juce::MemoryBlock ("abc", 3)), nullptr);

    for (int i = 0; i < 300; ++i)
    {
        juce::ValueTree child ("PARAM");
        child.setProperty ("id", "p" + juce::String (i), nullptr);
        child.setProperty ("value", i * 0.5, nullptr);
        juce::ValueTree grandchild ("point");
        grandchild.setProperty ("x", i, nullptr);
        child.appendChild (grandchild, nullptr);
        root.appendChild (child, nullptr);
    }
    return root;
}
} // namespace

TEST (TreeReader, ReadsWhatTheFrameworkWritesAsTheFrameworkReadsIt)
{
    // Each tree alone, so that a kind the reader mistakes is not hidden by another one.
    auto full = sample();
    for (int i = 0; i < full.getNumProperties(); ++i)
    {
        juce::ValueTree one ("t");
        const auto key = full.getPropertyName (i);
        one.setProperty (key, full.getProperty (key), nullptr);
        const auto bytes = bytesOf (one);
        expectSameAsFramework (bytes.getData(), bytes.getSize(), key.toString());
    }

    const auto bytes = bytesOf (full);
    const auto ours = fwk::params::readTree (bytes.getData(), bytes.getSize());
    ASSERT_TRUE (ours.isValid());
    EXPECT_EQ (bytesOf (ours), bytes);
    EXPECT_EQ (ours.getChild (299).getChild (0).getProperty ("x"), juce::var (299));
}

TEST (TreeReader, DamagedBytesReadAsTheFrameworkReadsThem)
{
    // Only bytes that pass the structure walk reach either reader, as in a restore.
    juce::ValueTree tree ("Velmora");
    tree.setProperty ("count", 3, nullptr);
    tree.setProperty ("name",
                      juce::String::fromUTF8 ("Br\xc3\xbc"
                                              "cke"),
                      nullptr);
    tree.setProperty ("value", 1.5, nullptr);
    tree.setProperty ("on", true, nullptr);
    juce::ValueTree child ("slot");
    child.setProperty ("index", 0, nullptr);
    tree.appendChild (child, nullptr);
    const auto clean = bytesOf (tree);

    juce::Random random (1102);
    int compared = 0;
    for (size_t at = 0; at < clean.getSize(); ++at)
    {
        for (const auto change : { 0x01, 0x80, 0xff, 0x7f })
        {
            auto bytes = clean;
            static_cast<uint8_t*> (bytes.getData())[at] ^= (uint8_t) change;
            if (! fwk::params::isReadableTree (bytes.getData(), bytes.getSize()))
                continue;
            ++compared;
            expectSameAsFramework (bytes.getData(), bytes.getSize(),
                                   "byte " + juce::String ((int) at) + " ^ " + juce::String (change));
        }
        auto cut = clean;
        cut.setSize (at);
        if (fwk::params::isReadableTree (cut.getData(), cut.getSize()))
            expectSameAsFramework (cut.getData(), cut.getSize(), "cut at " + juce::String ((int) at));
    }
    EXPECT_GT (compared, 20);

    // Counts written with more bytes than the writer uses, and a name given twice.
    const uint8_t longCount[] = { 't', 0, 2, 1, 0, 0 };
    expectSameAsFramework (longCount, sizeof (longCount), "long count");
    const uint8_t twice[] = { 't', 0, 2, 'a', 0, 1, 2, 'a', 0, 1, 3, 0 };
    expectSameAsFramework (twice, sizeof (twice), "name twice");

    // Two spellings the framework's name pool takes for one name (a byte 0xa9 alone reads as ')'):
    // one name twice for the framework, as a property name and as a later node's type.
    const uint8_t aliased[] = { 't', 0, 2, 0xa9, 'k', 0, 1, 2, ')', 'k', 0, 1, 3, 0 };
    expectSameAsFramework (aliased, sizeof (aliased), "one name in two spellings");
    const uint8_t aliasedTypes[] = { 0xa9, 't', 0, 0, 1, ')', 't', 0, 1, 'k', 0, 1, 2, 0 };
    expectSameAsFramework (aliasedTypes, sizeof (aliasedTypes), "one type in two spellings");
    size_t exact = 0;
    fwk::params::readTree (aliasedTypes, sizeof (aliasedTypes), exact);
    EXPECT_EQ (exact, 0u);
}

namespace
{
/** A tree "t" whose one child has the given property names, in order, each with its own value;
    names may repeat, as only a crafted blob has them. The child gets a child of its own, so that
    the nesting after the properties is read too. */
juce::MemoryBlock nodeWithNames (const std::vector<std::string>& names)
{
    juce::MemoryOutputStream out;
    out.writeString ("t");
    out.writeCompressedInt (0);
    out.writeCompressedInt (1);
    out.writeString ("node");
    out.writeCompressedInt ((int) names.size());
    for (size_t i = 0; i < names.size(); ++i)
    {
        out.writeString (names[i]);
        // Alternating kinds, so that the values are placed with their own names.
        const auto value = i % 3 == 0   ? juce::var ((int) i)
                           : i % 3 == 1 ? juce::var (i * 0.25)
                                        : juce::var ("v" + juce::String (i));
        value.writeToStream (out);
    }
    out.writeCompressedInt (1);
    out.writeString ("leaf");
    out.writeCompressedInt (0);
    out.writeCompressedInt (0);
    out.writeCompressedInt (0);
    return out.getMemoryBlock();
}
} // namespace

TEST (TreeReader, EveryNumberOfPropertiesAndAnyRepeatedNameReadAsTheFrameworkReadsThem)
{
    // Small nodes are made in one step and larger ones property by property; a name given twice
    // is left to the framework's reader in both.
    for (int n = 0; n <= 12; ++n)
    {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i)
            names.push_back ("k" + std::to_string (i));
        const auto plain = nodeWithNames (names);
        expectSameAsFramework (plain.getData(), plain.getSize(), juce::String (n) + " properties");

        const auto ours = fwk::params::readTree (plain.getData(), plain.getSize());
        ASSERT_EQ (ours.getChild (0).getNumProperties(), n);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ (ours.getChild (0).getPropertyName (i).toString(), juce::String (names[(size_t) i]));

        for (int first = 0; first < n; ++first)
        {
            for (int second = first + 1; second < n; ++second)
            {
                auto twice = names;
                twice[(size_t) second] = twice[(size_t) first];
                const auto bytes = nodeWithNames (twice);
                expectSameAsFramework (bytes.getData(), bytes.getSize(),
                                       juce::String (n) + " properties, name " + juce::String (first) + " again at " +
                                           juce::String (second));
            }
        }
    }
}

TEST (TreeReader, ManyDistinctNamesReadAsTheFrameworkReadsThem)
{
    // Far more names than a state has, each used on several nodes: every one keeps its own
    // identity however many the reader has met.
    juce::ValueTree root ("t");
    for (int i = 0; i < 3000; ++i)
    {
        juce::ValueTree child ("n" + juce::String (i % 700));
        child.setProperty ("p" + juce::String (i), i, nullptr);
        child.setProperty ("q" + juce::String ((i * 7) % 1000), "x", nullptr);
        root.appendChild (child, nullptr);
    }
    const auto bytes = bytesOf (root);
    expectSameAsFramework (bytes.getData(), bytes.getSize(), "many names");
    size_t exact = 0;
    EXPECT_EQ (bytesOf (fwk::params::readTree (bytes.getData(), bytes.getSize(), exact)), bytes);
    EXPECT_EQ (exact, bytes.getSize());
}

namespace
{
/** A tree "t" or of the given type, with one text property, all texts written as raw bytes. */
juce::MemoryBlock rawTree (const std::string& type, const std::string& name, const std::string& text)
{
    juce::MemoryOutputStream out;
    const auto raw = [&] (const std::string& bytes)
    {
        out.write (bytes.data(), bytes.size());
        out.writeByte (0);
    };
    raw (type);
    out.writeCompressedInt (1);
    raw (name);
    out.writeCompressedInt ((int) text.size() + 2);
    out.writeByte (5);
    raw (text);
    out.writeCompressedInt (0);
    return out.getMemoryBlock();
}
} // namespace

TEST (TreeReader, ATreeIsExactOnlyWhenTheWriterGivesItsBytesBack)
{
    // A restore skips writing the tree again only when the reader calls it exact, so each case
    // is also checked against what the framework's writer really gives.
    struct Case
    {
        const char* what;
        std::string bytes;
        bool exact;
    };
    const std::vector<Case> cases {
        { "ascii", "s1_cc", true },
        { "middle dot", "\xc2\xb7", true },
        { "minus", "\xe2\x88\x92", true },
        { "crotchet", "\xe2\x99\xa9", true },
        { "U+0080", "\xc2\x80", true },
        { "U+07FF", "\xdf\xbf", true },
        { "U+0800", "\xe0\xa0\x80", true },
        { "U+FFFF", "\xef\xbf\xbf", true },
        { "U+10000", "\xf0\x90\x80\x80", true },
        { "U+10FFFF", "\xf4\x8f\xbf\xbf", true },
        { "byte order mark", "\xef\xbb\xbfx", true },
        { "overlong two bytes", "\xc1\xbf", false },
        { "overlong zero", "a\xc0\x80z", false },
        { "overlong three bytes", "\xe0\x80\xaf", false },
        { "overlong four bytes", "\xf0\x80\x80\xaf", false },
        { "surrogate", "\xed\xa0\x80", false },
        { "above U+10FFFF", "\xf4\x90\x80\x80", false },
        { "lone continuation", "a\x80", false },
        { "cut at the end", "\xe2\x99", false },
        { "cut before a letter", "\xe2\x99z", false },
        { "five-byte lead", "\xf8\x88\x80\x80\x80", false },
        { "0xff", "\xff", false },
    };

    for (const auto& c : cases)
    {
        const std::vector<std::pair<const char*, juce::MemoryBlock>> places {
            { "value", rawTree ("t", "k", c.bytes) },
            { "name", rawTree ("t", c.bytes, "v") },
            { "type", rawTree (c.bytes, "k", "v") },
        };
        for (const auto& [place, clean] : places)
        {
            const auto what = juce::String (c.what) + " as " + place;
            auto bytes = clean;
            bytes.append ("xyz", 3); // bytes after a complete tree are not part of it

            size_t exact = 0;
            const auto tree = fwk::params::readTree (bytes.getData(), bytes.getSize(), exact);
            ASSERT_TRUE (tree.isValid()) << what;
            EXPECT_EQ (exact, c.exact ? clean.getSize() : 0) << what;
            expectSameAsFramework (bytes.getData(), bytes.getSize(), what);
        }
    }
}

TEST (TreeReader, NumbersAndFormsLeftToTheFrameworkAreNotExact)
{
    const auto exactOf = [] (const juce::var& value)
    {
        juce::ValueTree tree ("t");
        tree.setProperty ("k", value, nullptr);
        const auto bytes = bytesOf (tree);
        size_t exact = 0;
        EXPECT_TRUE (fwk::params::readTree (bytes.getData(), bytes.getSize(), exact).isValid());
        return exact;
    };
    EXPECT_GT (exactOf (0.5), 0u);
    EXPECT_GT (exactOf (-7), 0u);
    EXPECT_GT (exactOf (true), 0u);
    EXPECT_EQ (exactOf (std::numeric_limits<double>::quiet_NaN()), 0u);
    EXPECT_EQ (exactOf ((juce::int64) 1 << 40), 0u); // the framework's reader reads it
}

TEST (TreeReader, RandomlyDamagedBlobsReadAsTheFrameworkReadsThemAndAreExactOnlyWhenWrittenBack)
{
    juce::ValueTree tree ("Velmora");
    tree.setProperty ("text", juce::String::fromUTF8 ("Verse \xc2\xb7 \xe2\x99\xa9"), nullptr);
    tree.setProperty ("value", 0.25, nullptr);
    for (int i = 0; i < 6; ++i)
    {
        juce::ValueTree child (i % 2 == 0 ? "PARAM" : "slot");
        child.setProperty ("id", "s" + juce::String (i) + "_cc", nullptr);
        child.setProperty ("value", i * 1.5, nullptr);
        child.setProperty ("on", i % 3 == 0, nullptr);
        child.setProperty ("index", i * 300, nullptr);
        juce::ValueTree point ("point");
        point.setProperty ("x", 0.5, nullptr);
        child.appendChild (point, nullptr);
        tree.appendChild (child, nullptr);
    }
    const auto clean = bytesOf (tree);

    juce::Random random (1101);
    int compared = 0;
    for (int round = 0; round < 3000; ++round)
    {
        auto bytes = clean;
        auto* data = static_cast<uint8_t*> (bytes.getData());
        const auto changes = 1 + random.nextInt (3);
        for (int c = 0; c < changes; ++c)
            data[random.nextInt ((int) bytes.getSize())] = (uint8_t) random.nextInt (256);
        if (! fwk::params::isReadableTree (bytes.getData(), bytes.getSize()))
            continue;
        ++compared;
        expectSameAsFramework (bytes.getData(), bytes.getSize(), "round " + juce::String (round));
    }
    EXPECT_GT (compared, 300);
}
