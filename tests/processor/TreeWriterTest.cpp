// The state's own writer of the framework's binary value-tree form must write exactly what the
// framework's writer writes, and its comparison must answer as writing out and comparing would.

#include "state/TreeWriter.h"
#include "FullCopy.h"
#include "StateFixture.h"

#include <climits>
#include <functional>
#include <limits>

namespace
{
using fwk::params::writesPrefixOf;
using fwk::params::writeTree;

// Gives the expected side of the comparisons, written by ValueTree's own serialiser, so no
// expected bytes are stored here.
juce::MemoryBlock frameworkBytes (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

juce::MemoryBlock ourBytes (const juce::ValueTree& tree)
{
    // The block starts with 11 bytes of other text, so a writer that appended to it or left a
    // stale tail behind would fail the comparison.
    juce::MemoryBlock block ("old content", 11);
    writeTree (tree, block);
    return block;
}

juce::ValueTree withValue (const juce::var& value)
{
    juce::ValueTree tree ("PARAM");
    tree.setProperty ("value", value, nullptr);
    return tree;
}

// The piece goes through fromUTF8 because String's plain char constructor is meant for ASCII, and
// one caller repeats a three-byte character.
juce::String repeated (const char* piece, int times)
{
    return juce::String::repeatedString (juce::String::fromUTF8 (piece), times);
}

/** Texts the framework stores as they came, though they are not well-formed UTF-8. */
juce::String oddBytes (const char* bytes)
{
    return juce::String (juce::CharPointer_UTF8 (bytes));
}

// Five levels, with nodes that have children but no properties (the root and tempo) and leaves
// that have neither, so zero counts appear at several depths.
juce::ValueTree nested()
{
    juce::ValueTree tree ("Velmora");
    {
        juce::ValueTree slots ("vlmSlots");
        slots.setProperty ("count", 2, nullptr);
        for (int i = 0; i < 2; ++i)
        {
            juce::ValueTree slot ("slot");
            slot.setProperty ("index", i, nullptr);
            juce::ValueTree tempo ("tempo");
            tempo.appendChild (juce::ValueTree ("point"), nullptr);
            slot.appendChild (tempo, nullptr);
            slots.appendChild (slot, nullptr);
        }
        tree.appendChild (slots, nullptr);
    }
    return tree;
}

// 300 properties push the count past 255, so the framework's compressed integer needs two bytes
// for it instead of one.
juce::ValueTree manyProperties()
{
    juce::ValueTree tree ("many");
    for (int i = 0; i < 300; ++i)
        tree.setProperty ("p" + juce::String (i), i, nullptr);
    return tree;
}

// A count of 70,000 is above 65,535, so the compressed child count takes three bytes.
juce::ValueTree manyChildren()
{
    juce::ValueTree tree ("many");
    for (int i = 0; i < 70000; ++i)
        tree.appendChild (juce::ValueTree ("c"), nullptr);
    return tree;
}

// Builds from the inside out: each round wraps the tree so far in a new parent. One node and 70
// wraps give 71 levels, a test of the writer's recursion.
juce::ValueTree deep()
{
    juce::ValueTree tree ("d");
    for (int i = 0; i < 70; ++i)
    {
        juce::ValueTree parent ("d");
        parent.appendChild (tree, nullptr);
        tree = parent;
    }
    return tree;
}

juce::ValueTree oddNames()
{
    // The literal is split because a hex escape takes as many hex digits as follow it: joined up,
    // the c and e after a8 would be read as part of the escape.
    juce::ValueTree tree (juce::String::fromUTF8 ("Pi\xc3\xa8"
                                                  "ce \xe2\x99\xa9"));
    tree.setProperty (juce::String::fromUTF8 ("n\xc3\xa4me"), 1, nullptr);
    // A property name that is not well-formed UTF-8, so names as well as values must be written
    // byte for byte.
    tree.setProperty (oddBytes ("\xff\x80x"), 2, nullptr);
    return tree;
}

juce::MemoryBlock someBytes()
{
    // 900 bytes in all, one third of them zero. The explicit length of 3 is needed because the
    // literal begins with a zero byte, where a string length would stop.
    juce::MemoryBlock bytes;
    for (int i = 0; i < 300; ++i)
        bytes.append ("\0\x01\xff", 3);
    return bytes;
}

// Texts of 0 to 99 characters, so the empty text is also met as an array element.
juce::Array<juce::var> texts()
{
    juce::Array<juce::var> list;
    for (int i = 0; i < 100; ++i)
        list.add (repeated ("x", i));
    return list;
}

// Elements of differing types, a void and an inner array, so the writer has to recurse through
// values as well as through child trees.
juce::Array<juce::var> mixedList()
{
    return { 1, "two", 3.5, juce::var(), juce::Array<juce::var> { true, (juce::int64) 5 } };
}

// Holds a function and not a tree, so the large trees are built only when their own case runs, not
// when the table is filled.
struct Case
{
    const char* what;
    std::function<juce::ValueTree()> tree;
};

// A case's position here is its test parameter, and an entry added or removed needs kNumCases
// changed with it. Integers sit on both sides of byte boundaries, such as 255 and 256. Negative
// zero and NaN are useful cases because the tests compare bytes: as numbers, -0.0 equals 0.0 and
// NaN does not equal itself.
const std::vector<Case>& cases()
{
    static const std::vector<Case> all {
        { "an invalid tree", [] { return juce::ValueTree(); } },
        { "a type alone", [] { return juce::ValueTree ("Velmora"); } },
        { "int 0", [] { return withValue (0); } },
        { "int 1", [] { return withValue (1); } },
        { "int -1", [] { return withValue (-1); } },
        { "int 255", [] { return withValue (255); } },
        { "int 256", [] { return withValue (256); } },
        { "int 65536", [] { return withValue (65536); } },
        { "int 1 << 24", [] { return withValue (1 << 24); } },
        { "int max", [] { return withValue (INT_MAX); } },
        { "int min", [] { return withValue (INT_MIN); } },
        { "int64", [] { return withValue ((juce::int64) 1 << 40); } },
        { "int64 negative", [] { return withValue ((juce::int64) -3); } },
        { "double", [] { return withValue (0.1); } },
        { "double -0", [] { return withValue (-0.0); } },
        { "double NaN", [] { return withValue (std::numeric_limits<double>::quiet_NaN()); } },
        { "double infinite", [] { return withValue (-std::numeric_limits<double>::infinity()); } },
        { "true", [] { return withValue (true); } },
        { "false", [] { return withValue (false); } },
        { "text", [] { return withValue ("s1_cc"); } },
        { "empty text", [] { return withValue (juce::String()); } },
        { "UTF-8 text",
          [] {
              // Holds characters of two, three and four bytes, so a length counted in characters
              // would differ from the length in bytes.
              return withValue (juce::String::fromUTF8 ("Verse \xc2\xb7 \xe2\x99\xa9 \xe2\x88\x92 \xf0\x9f\x8e\xb9"));
          } },
        { "text of 300 bytes", [] { return withValue (repeated ("abc", 100)); } },
        { "text of 70,000 bytes", [] { return withValue (repeated ("\xe2\x99\xa9", 23334)); } },
        { "odd bytes in a text",
          []
          {
              // Split for the same reason as the type name in oddNames: the b would otherwise join
              // the escape before it. The bytes c0 80 are used because a real zero byte would end
              // the text.
              return withValue (oddBytes ("a\xc0\x80"
                                          "b\xff\xfe\xed\x80"));
          } },
        { "odd bytes late in a text", [] { return withValue (oddBytes ("abcdefghij\xc0\x80z")); } },
        { "binary", [] { return withValue (juce::var (someBytes())); } },
        { "empty binary", [] { return withValue (juce::var (juce::MemoryBlock())); } },
        { "void", [] { return withValue (juce::var()); } },
        { "undefined", [] { return withValue (juce::var::undefined()); } },
        { "array", [] { return withValue (mixedList()); } },
        { "empty array", [] { return withValue (juce::Array<juce::var>()); } },
        { "array of 100 texts", [] { return withValue (texts()); } },
        { "nested children", nested },
        { "300 properties", manyProperties },
        { "70,000 children", manyChildren },
        { "71 levels", deep },
        { "non-ASCII names", oddNames },
    };
    return all;
}

/** A random tree of every kind the state holds. */
juce::ValueTree randomTree (juce::Random& random, int depth)
{
    static const char* const types[] = { "Velmora", "PARAM", "slot", "point", "tempo", "x" };
    juce::ValueTree tree (types[random.nextInt (6)]);
    const int numProperties = random.nextInt (8);
    for (int i = 0; i < numProperties; ++i)
    {
        // Only 20 keys exist, so a key can be drawn twice. The later value then replaces the
        // earlier one, and the tree ends with fewer than numProperties properties.
        const auto key = "k" + juce::String (random.nextInt (20));
        juce::var value;
        switch (random.nextInt (7))
        {
        case 0:
            value = random.nextInt();
            break;
        case 1:
            value = random.nextInt64();
            break;
        case 2:
            value = random.nextDouble() * 1e6 - 5e5;
            break;
        case 3:
            value = random.nextBool();
            break;
        case 4:
            value = juce::String::fromUTF8 ("name \xc2\xb7 ") + juce::String (random.nextInt (1000));
            break;
        case 5:
            value = juce::String::repeatedString ("ab", random.nextInt (200));
            break;
        default:
        {
            // The size may be 0, so empty binary values turn up among the random ones.
            juce::MemoryBlock block ((size_t) random.nextInt (40));
            random.fillBitsRandomly (block.getData(), block.getSize());
            value = block;
        }
        }
        tree.setProperty (key, value, nullptr);
    }
    // Nodes at depth 4 get no children, which ends the recursion: a tree started at depth 0 has at
    // most five levels.
    const int numChildren = depth < 4 ? random.nextInt (5) : 0;
    for (int i = 0; i < numChildren; ++i)
        tree.appendChild (randomTree (random, depth + 1), nullptr);
    return tree;
}

constexpr size_t kNumCases = 38;

class TreeWriterCases : public ::testing::TestWithParam<size_t>
{
};
} // namespace

TEST_P (TreeWriterCases, WritesTheFrameworksBytes)
{
    const auto all = cases();
    // Stops before the table is indexed if its size and the constant differ; otherwise a new entry
    // would go untested or an index would run past the end.
    ASSERT_EQ (all.size(), kNumCases);
    const auto& c = all[GetParam()];
    const auto tree = c.tree();
    const auto expected = frameworkBytes (tree);
    EXPECT_EQ (ourBytes (tree), expected) << c.what;
    // The exact length is the shortest input that may be accepted; shorter and longer ones are
    // tried in APrefixIsTheWholeTreeAndNothingElse.
    EXPECT_TRUE (writesPrefixOf (tree, expected.getData(), expected.getSize())) << c.what;
}

INSTANTIATE_TEST_SUITE_P (EveryKind, TreeWriterCases, ::testing::Range ((size_t) 0, kNumCases));

TEST (TreeWriter, RandomTreesGiveTheFrameworksBytes)
{
    // A fixed seed makes the same 200 trees on each run, so the tree number in a failure message
    // is enough to find the tree again.
    juce::Random random (1102);
    for (int i = 0; i < 200; ++i)
    {
        const auto tree = randomTree (random, 0);
        const auto expected = frameworkBytes (tree);
        ASSERT_EQ (ourBytes (tree), expected) << "tree " << i;
        ASSERT_TRUE (writesPrefixOf (tree, expected.getData(), expected.getSize())) << "tree " << i;
    }
}

TEST (TreeWriter, AFullCopysSavedStateIsTheFrameworksForm)
{
    // Declared before the copy, so the temporary folders are in place when the copy is made and
    // are removed only after it is destroyed.
    vlm::test::ScopedUserFolders folders;
    auto copy = vlm::test::makeCopy();
    juce::Random random (4101);
    vlm::test::fillEveryPart (*copy, random);
    const auto saved = vlm::test::StateBytes::save (*copy);
    const auto tree = vlm::test::StateBytes::treeOf (saved);
    // Guards the comparisons below against passing on a nearly empty state.
    ASSERT_GT (tree.getNumChildren(), 4000);

    EXPECT_EQ (frameworkBytes (tree), saved);
    EXPECT_EQ (ourBytes (tree), saved);
}

TEST (TreeWriter, APrefixIsTheWholeTreeAndNothingElse)
{
    juce::Random random (7);
    const auto tree = randomTree (random, 0);
    auto bytes = frameworkBytes (tree);
    // A tiny tree would leave the loops below with few cuts and few changed bytes to try.
    ASSERT_GT (bytes.getSize(), 20u);

    // Bytes after the tree are allowed.
    auto longer = bytes;
    longer.append ("tail", 4);
    EXPECT_TRUE (writesPrefixOf (tree, longer.getData(), longer.getSize()));

    // Every shorter input is too short.
    for (size_t size = 0; size < bytes.getSize(); ++size)
        EXPECT_FALSE (writesPrefixOf (tree, bytes.getData(), size)) << "cut to " << size;
    // A null pointer with size 0 must be answered without reading from it.
    EXPECT_FALSE (writesPrefixOf (tree, nullptr, 0));

    // Every changed byte is seen.
    auto* data = static_cast<uint8_t*> (bytes.getData());
    for (size_t at = 0; at < bytes.getSize(); ++at)
    {
        // Flips one bit, and the same operation after the check flips it back, so each round tests
        // a single changed byte.
        data[at] ^= 0x20;
        EXPECT_FALSE (writesPrefixOf (tree, bytes.getData(), bytes.getSize())) << "byte " << at;
        data[at] ^= 0x20;
    }
}

// Writes a tree's parts one call at a time, in the order of the binary form: type, property count,
// properties, child count, children.
TEST (TreeWriter, PiecesMakeTheSameBytesAsTheirTree)
{
    juce::ValueTree child ("point");
    child.setProperty ("x", 0.25, nullptr);
    juce::ValueTree tree ("slot");
    tree.setProperty ("index", 3, nullptr);
    tree.setProperty ("on", true, nullptr);
    tree.setProperty ("low", 1.5, nullptr);
    tree.setProperty ("name", juce::String::fromUTF8 ("Pad \xe2\x99\xa9"), nullptr);
    tree.setProperty ("bits", (juce::int64) 9, nullptr);
    tree.appendChild (child, nullptr);

    fwk::params::ByteSink sink;
    fwk::params::TreeWriter<fwk::params::ByteSink> writer (sink);
    // The property count is given before the properties, so exactly five property calls must
    // follow, in the order in which the tree holds them.
    writer.open ("slot", 5);
    writer.intProperty ("index", 3);
    writer.boolProperty ("on", true);
    writer.doubleProperty ("low", 1.5);
    writer.textProperty ("name", juce::String::fromUTF8 ("Pad \xe2\x99\xa9"));
    writer.property ("bits", (juce::int64) 9);
    // The count comes before the children, so one tree call must follow it.
    writer.childCount (1);
    writer.tree (child);
    juce::MemoryBlock block;
    sink.moveInto (block);

    EXPECT_EQ (block, frameworkBytes (tree));
    // Moving the bytes out must leave the sink empty.
    EXPECT_EQ (sink.size(), 0u);
}
