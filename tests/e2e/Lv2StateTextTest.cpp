// The LV2 state document velmora-host reads and writes: the plug-in's own bytes under the JUCE
// wrapper's string property, inside the Turtle that JUCE's LV2 hosting exchanges with lilv.

#include "../../tools/host/Lv2StateText.h"

#include <gtest/gtest.h>

namespace
{
using namespace host::lv2;

const juce::String kUri = "https://example.com/plugins/p";

// The result is 768 bytes, the values 0 to 255 three times in order, so zero bytes and bytes above
// 127 go through the base 64 text as well. append reads one byte from the address of an int, which
// is its low byte on a little-endian machine.
juce::MemoryBlock everyByte()
{
    juce::MemoryBlock block;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            block.append (&b, 1);
    return block;
}
} // namespace

TEST (Lv2StateText, TheBytesComeBackFromTheDocumentMadeForThem)
{
    // The explicit length of 1 makes the last block a single zero byte, which must stay distinct
    // from the empty block before it.
    for (const auto& bytes : { everyByte(), juce::MemoryBlock(), juce::MemoryBlock ("\0", 1) })
    {
        // Old content shows that the call replaces the block instead of adding to it; for the
        // empty block all five stale bytes must go.
        juce::MemoryBlock back ("stale", 5);
        ASSERT_TRUE (pluginBytesOf (documentWith (kUri, bytes), kUri, back));
        EXPECT_EQ (back, bytes);
    }
}

TEST (Lv2StateText, TheBytesAreFoundInTheFormLilvWrites)
{
    // The foreign literal below holds bare quotes and ends in an escaped backslash right before
    // its closing quotes. A reader that misjudged either would lose its place and miss the
    // property that follows.
    const auto bytes = everyByte();
    // Port values first, another string property before ours, tabs and a line break before the text.
    const auto document = "<" + kUri + "/savedState>\n\ta pset:Preset ;\n\tlv2:appliesTo <" + kUri +
                          "> ;\n\tlv2:port [\n\t\tlv2:symbol \"enabled\" ;\n\t\tpset:value 1.0\n\t] ;\n"
                          "\tstate:state [\n\t\t<" +
                          kUri + ":Other> \"\"\"not \"ours\" \\\\\"\"\" ;\n\t\t<" + statePredicate (kUri) +
                          ">\n\t\t\t\"" + bytes.toBase64Encoding() + "\"\n\t] .\n";
    juce::MemoryBlock back;
    ASSERT_TRUE (pluginBytesOf (document, kUri, back));
    EXPECT_EQ (back, bytes);
}

TEST (Lv2StateText, NoPropertyOrTextThatIsNotBase64GivesNoBytes)
{
    // The first case relies on the predicate ending in :StateString>. If it were spelled
    // otherwise, replace would change nothing and the document would still give its bytes.
    const auto good = documentWith (kUri, everyByte());
    const juce::String cases[] = {
        good.replace (":StateString>", ":Other>"),                   // no such property
        documentWith ("https://example.com/plugins/q", everyByte()), // another plug-in's
        "<" + statePredicate (kUri) + "> \"hello\" .",               // not JUCE base 64
        "<" + statePredicate (kUri) + "> 12 .",                      // not a string
        "<" + statePredicate (kUri) + "> \"40.ABC",                  // no closing quote
        "",
    };
    for (const auto& document : cases)
    {
        juce::MemoryBlock back ("stale", 5);
        EXPECT_FALSE (pluginBytesOf (document, kUri, back)) << document.substring (0, 120);
        // A failed read must also empty the block, so a caller can't take old bytes for the
        // plug-in's state.
        EXPECT_TRUE (back.isEmpty());
    }
}

TEST (Lv2StateText, StringLiteralsAreReadWithTheirEscapes)
{
    struct Case
    {
        const char* text;
        bool ok;
        juce::String value;
    };
    // Text after the closing quote doesn't matter. The failing cases are a missing closing quote,
    // a raw line break between single-character quotes, an unknown escape, too few hex digits, a
    // lone surrogate and text without quotes.
    const Case cases[] = {
        { R"("abc" ;)", true, "abc" },
        { R"("a\"b\\c\n\t" .)", true, "a\"b\\c\n\t" },
        { R"("""x"y
z""" .)",
          true, "x\"y\nz" },
        { R"('q' .)", true, "q" },
        { R"('''it's''' .)", true, "it's" },
        { R"("\u00e9\U0001F3B9")", true, juce::String::fromUTF8 ("\xc3\xa9\xf0\x9f\x8e\xb9") },
        { R"("")", true, "" },
        { R"("abc)", false, "" },
        { "\"a\nb\"", false, "" },
        { R"("\q")", false, "" },
        { R"("\u12")", false, "" },
        { R"("\ud800")", false, "" },
        { R"(abc)", false, "" },
    };
    for (const auto& c : cases)
    {
        juce::String value = "unchanged";
        EXPECT_EQ (readStringLiteral (c.text, 0, value), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ (value, c.value) << c.text;
        }
    }
}
