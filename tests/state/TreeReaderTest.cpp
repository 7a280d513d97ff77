// The state's own reader of the framework's binary value-tree form must give exactly what the
// framework's reader gives, for the bytes the writer produces and for damaged bytes alike.

#include "state/TreeReader.h"
#include "state/BlobCheck.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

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
    const auto ours = fwk::params::readTree (data, size);
    const auto theirs = juce::ValueTree::readFromData (data, size);
    ASSERT_EQ (ours.isValid(), theirs.isValid()) << what;
    if (ours.isValid())
    {
        EXPECT_EQ (bytesOf (ours), bytesOf (theirs)) << what;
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
    EXPECT_EQ (bytesOf (fwk::params::readTree (bytes.getData(), bytes.getSize())), bytes);
}
