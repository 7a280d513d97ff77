// The structure walk that guards the framework's value-tree reader against crafted counts and
// nesting.

#include "state/BlobCheck.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

namespace
{
/** Builds bytes in the framework's binary value-tree form, valid or not. */
struct Writer
{
    juce::MemoryOutputStream out;

    // writeString ends the text with a zero byte, which is how this form marks the end of a name.
    Writer& text (const char* s)
    {
        out.writeString (s);
        return *this;
    }
    // A compressed integer is one size byte, with the top bit set for a negative number, then that
    // many bytes, lowest first: 1000 becomes 2, 0xe8, 0x03, and 0 is a single 0.
    Writer& count (int n)
    {
        out.writeCompressedInt (n);
        return *this;
    }
    // Mostly used for a value's type marker and data. The size written before a value counts the
    // marker too: an integer value is size 5, marker 1 and four bytes.
    Writer& raw (std::initializer_list<uint8_t> bytes)
    {
        for (auto b : bytes)
            out.writeByte ((char) b);
        return *this;
    }
    /** A tree header: type, property count. */
    Writer& tree (const char* type, int properties) { return text (type).count (properties); }
    bool check() const { return fwk::params::isReadableTree (out.getData(), out.getDataSize()); }
};

// Builds a chain with one tree per level, the root included. A ValueTree is a handle to shared
// data, so moving `at` to the child leaves the root holding the whole chain.
juce::ValueTree nested (int levels)
{
    juce::ValueTree root ("level");
    auto at = root;
    for (int i = 1; i < levels; ++i)
    {
        juce::ValueTree child ("level");
        at.appendChild (child, nullptr);
        at = child;
    }
    return root;
}

bool checkTree (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return fwk::params::isReadableTree (out.getData(), out.getDataSize());
}
} // namespace

TEST (BlobCheck, TreesTheFrameworkWritesPass)
{
    juce::ValueTree tree ("Velmora");
    tree.setProperty ("int", 3, nullptr);
    tree.setProperty ("bool", true, nullptr);
    tree.setProperty ("double", 2.5, nullptr);
    tree.setProperty ("text", juce::String::fromUTF8 ("a · b"), nullptr);
    // The cast comes before the shift, which would overflow a 32-bit int.
    tree.setProperty ("big", (juce::int64) 1 << 40, nullptr);
    tree.setProperty ("binary", juce::MemoryBlock ("abc", 3), nullptr);
    juce::Array<juce::var> list { 1, "two", juce::Array<juce::var> { 3.0 } };
    tree.setProperty ("array", list, nullptr);
    juce::ValueTree child ("child");
    child.setProperty ("x", 1, nullptr);
    tree.appendChild (child, nullptr);
    EXPECT_TRUE (checkTree (tree));

    EXPECT_TRUE (checkTree (nested (fwk::params::kMaxStateDepth)));

    // The same name on two trees, and the most properties one tree may have.
    juce::ValueTree wide ("wide");
    for (int i = 0; i < fwk::params::kMaxStateProperties; ++i)
        wide.setProperty ("p" + juce::String (i), i, nullptr);
    wide.appendChild (juce::ValueTree ("child", { { "p0", 1 } }), nullptr);
    EXPECT_TRUE (checkTree (wide));
}

TEST (BlobCheck, CraftedStructuresAreRefused)
{
    struct Case
    {
        const char* name;
        std::function<void (Writer&)> build;
    };
    // Every case must be refused; its name tells which rule it breaks. The text value shows how
    // sizes count: its 15 is the marker, 13 characters and the ending zero.
    const std::vector<Case> cases {
        { "a child count far beyond the bytes",
          [] (Writer& w) { w.tree ("T", 0).count (0x7fffffff).tree ("c", 0).count (0); } },
        { "a negative child count", [] (Writer& w) { w.tree ("T", 0).count (-1); } },
        { "a negative property count", [] (Writer& w) { w.tree ("T", -3).count (0); } },
        { "a property count beyond the bytes",
          [] (Writer& w) { w.tree ("T", 1000).text ("p").raw ({ 0 }).count (0); } },
        { "a binary value larger than the bytes",
          [] (Writer& w) {
              w.tree ("T", 1).text ("p").count (0x40000000).raw ({ 8, 1, 2, 3 }).count (0);
          } },
        { "an array count far beyond the bytes",
          [] (Writer& w) { w.tree ("T", 1).text ("p").count (10).raw ({ 7 }).count (0x7fffffff).count (0); } },
        { "an empty type", [] (Writer& w) { w.tree ("", 0).count (0); } },
        { "an empty property name", [] (Writer& w) { w.tree ("T", 1).text ("").raw ({ 0 }).count (0); } },
        { "an empty child type", [] (Writer& w) { w.tree ("T", 0).count (1).tree ("", 0).count (0); } },
        { "an unterminated type",
          [] (Writer& w) {
              w.raw ({ 'T', 'y' });
          } },
        { "a missing child count", [] (Writer& w) { w.tree ("T", 0); } },
        { "a compressed integer of five bytes",
          [] (Writer& w) {
              // The size byte says 5, more than the four bytes of an int.
              w.text ("T").raw ({ 5, 0, 0, 0, 0, 0 }).count (0);
          } },
        { "an integer value of the wrong size",
          [] (Writer& w) {
              // Size 3 leaves two bytes after the marker, where an integer needs four.
              w.tree ("T", 1).text ("p").count (3).raw ({ 1, 0, 0 }).count (0);
          } },
        { "a name given twice, each with an empty binary value",
          [] (Writer& w) { w.tree ("T", 2).text ("p").count (1).raw ({ 8 }).text ("p").count (1).raw ({ 8 }).count (0); } },
        { "a name given twice in a child",
          [] (Writer& w) {
              // The child may use the root's name p again, but not twice itself. With q in
              // between, comparing neighbours wouldn't be enough to find the repeat.
              w.tree ("T", 1).text ("p").count (0).count (1);
              w.tree ("c", 3).text ("p").count (0).text ("q").count (0).text ("p").count (0).count (0);
          } },
        { "a text the framework's number reading would overflow on",
          [] (Writer& w) { w.tree ("T", 1).text ("ostraSchemaVersion").count (15).raw ({ 5 }).text ("1e44444444444").count (0); } },
        { "a property name that isn't UTF-8",
          [] (Writer& w) { w.tree ("T", 1).raw ({ 0xc1, 0x9b, 0 }).count (0).count (0); } },
        { "more properties on one tree than the limit",
          [] (Writer& w)
          {
              // The loop includes the limit itself, so it writes as many properties as the header
              // declares, and only the limit is broken.
              w.tree ("T", fwk::params::kMaxStateProperties + 1);
              for (int i = 0; i <= fwk::params::kMaxStateProperties; ++i)
                  w.text (juce::String (i).toRawUTF8()).count (0);
              w.count (0);
          } },
        { "an integer value cut short",
          [] (Writer& w) {
              // The declared size of 5 covers the marker and four bytes, but the data ends after
              // two.
              w.tree ("T", 1).text ("p").count (5).raw ({ 1, 0, 0 });
          } },
    };

    for (const auto& c : cases)
    {
        Writer w;
        c.build (w);
        EXPECT_FALSE (w.check()) << c.name;
    }
}

TEST (BlobCheck, NestingDeeperThanTheLimitIsRefused)
{
    EXPECT_FALSE (checkTree (nested (fwk::params::kMaxStateDepth + 1)));

    // Arrays inside arrays count as nesting too.
    Writer w;
    w.tree ("T", 1).text ("p").count (2).raw ({ 7 });
    for (int i = 0; i < 100; ++i)
        w.count (1).count (2).raw ({ 7 });
    EXPECT_FALSE (w.check());
}

TEST (BlobCheck, NothingNullOrOversizedIsWalked)
{
    Writer w;
    // The smallest tree: T, its zero byte, no properties and no children, four bytes in all. It
    // passes first, so the refusals below come from the pointer and the size alone.
    w.tree ("T", 0).count (0);
    EXPECT_TRUE (w.check());
    EXPECT_FALSE (fwk::params::isReadableTree (nullptr, 10));
    EXPECT_FALSE (fwk::params::isReadableTree (w.out.getData(), 0));
    // Bytes after a complete tree are no reason to refuse, so only the size limit can turn this
    // one down. The buffer holds just four bytes, so nothing beyond them may be read.
    EXPECT_FALSE (fwk::params::isReadableTree (w.out.getData(), fwk::params::kMaxStateBytes + 1));

    // Bytes after a complete tree are allowed.
    w.raw ({ 1, 2, 3 });
    EXPECT_TRUE (w.check());
}
