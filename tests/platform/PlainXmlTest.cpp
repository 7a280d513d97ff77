/*
 * Runs tables of XML texts through two readings, one that builds the whole tree and one that
 * builds only the root and its first child element, and requires the same verdict and the same
 * reason from both. headAgrees is the bridge between them, so a text refused far below the head
 * must fail the head reading too. Further tests cover the checks on bytes, attribute sizes and
 * files that stand before or beside the parsing, and the recording opener that takes the place of
 * the system's while it is set.
 */
#include "platform/PlainXml.h"
#include "platform/Opener.h"

#include "support/ChildRun.h"

#include <gtest/gtest.h>

using vlm::platform::parsePlainXml;
using vlm::platform::parsePlainXmlHead;

namespace
{
/** Whether the head reading of a text agrees with the whole reading: both refuse it with the
    same reason, or both read it, and the head holds the root's attributes and the first child
    element's attributes and nothing else. */
::testing::AssertionResult headAgrees (const juce::String& text)
{
    juce::String wholeReason, headReason;
    const auto whole = parsePlainXml (text, &wholeReason);
    const auto head = parsePlainXmlHead (text, &headReason);
    // Comparing the two null checks catches one reading accepting what the other refuses;
    // comparing the reasons catches both refusing on different grounds. After this, either both
    // trees exist or neither does, so the code below can dereference both once whole is known to
    // be there.
    if ((whole == nullptr) != (head == nullptr) || wholeReason != headReason)
        return ::testing::AssertionFailure() << "whole: " << (whole != nullptr ? "read" : wholeReason)
                                             << ", head: " << (head != nullptr ? "read" : headReason);
    if (whole == nullptr)
        return ::testing::AssertionSuccess();

    // Attributes are compared by index, so their order counts as well as their names and values.
    const auto sameAttributes = [] (const juce::XmlElement& a, const juce::XmlElement& b)
    {
        if (a.getTagName() != b.getTagName() || a.getNumAttributes() != b.getNumAttributes())
            return false;
        for (int i = 0; i < a.getNumAttributes(); ++i)
            if (a.getAttributeName (i) != b.getAttributeName (i) || a.getAttributeValue (i) != b.getAttributeValue (i))
                return false;
        return true;
    };
    if (! sameAttributes (*whole, *head))
        return ::testing::AssertionFailure() << "the roots differ";

    // The whole tree keeps text as child nodes and the head doesn't, so the first child that isn't
    // text is the one to compare with. In <root>text<first/></root> that is the second node.
    const juce::XmlElement* first = nullptr;
    for (const auto* child : whole->getChildIterator())
        if (! child->isTextElement())
        {
            first = child;
            break;
        }
    if (first == nullptr)
        return head->getNumChildElements() == 0
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "the head has a child the text lacks";
    // The head's only child must itself have no child elements: whatever stands inside the first
    // element is checked by the head reading but not kept.
    if (head->getNumChildElements() != 1 || ! sameAttributes (*first, *head->getChildElement (0)) ||
        head->getChildElement (0)->getNumChildElements() != 0)
        return ::testing::AssertionFailure() << "the head's child differs from the first child element";
    return ::testing::AssertionSuccess();
}
} // namespace

TEST (PlainXml, RefusesDocumentTypeDeclarationsAndDeepNesting)
{
    // The opening tags all come before the closing ones, so the argument is the depth reached:
    // deep (2) gives <a><a></a></a>.
    const auto deep = [] (int levels)
    { return juce::String::repeatedString ("<a>", levels) + juce::String::repeatedString ("</a>", levels); };
    struct Case
    {
        juce::String text;
        const char* reason; // nullptr: parses
    };
    // The pairs mark where a rule begins. Depth 256 parses and 257 doesn't. Markup that looks like
    // a document type declaration counts only outside comments, CDATA and attribute values. An
    // exponent of 999999999 passes while 4444444444 is refused, and leading zeros don't hide a
    // long one. The size before the dot matters only under a base64: name, and it is judged after
    // character references are expanded, since &#45; is a minus sign.
    const Case cases[] = {
        { "<?xml version=\"1.0\"?><root a=\"1\"/>", nullptr },
        { "<root><!-- <!DOCTYPE x> --><![CDATA[<!DOCTYPE y>]]><c a=\"<!DOCTYPE z>\"/></root>", nullptr },
        { "<?xml version=\"1.0\"?><!DOCTYPE root [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;\">]><root v=\"&b;\"/>",
          "it has a document type declaration" },
        { "<!DOCTYPE root SYSTEM \"file:///etc/passwd\"><root/>", "it has a document type declaration" },
        { "<root><!ENTITY x \"y\"></root>", "it has a document type declaration" },
        { deep (256), nullptr },
        { deep (257), "it is nested too deeply" },
        { deep (100000), "it is nested too deeply" },
        { "<root><a/><a/><a/></root>", nullptr },
        { "<root", "it isn't well-formed XML" },
        { "", "it isn't well-formed XML" },
        { "<root><a></root>", "it isn't well-formed XML" },
        { "<root><a></b></root>", "it isn't well-formed XML" },
        { "<root a=\"1\" a=\"2\"/>", "an element repeats an attribute" },
        { "<root a=\"1\"b=\"2\"/>", "it isn't well-formed XML" },
        { "<root a=\"&bogus;\"/>", "it isn't well-formed XML" },
        { "<root a=\"&#0;\"/>", "it isn't well-formed XML" },
        { "<root/>junk", "it isn't well-formed XML" },
        { "<root/><!-- after --><?pi x?>\n", nullptr },
        { "<root/><!-- cut", "it isn't well-formed XML" },
        { "<root v=\"3e4444444444\"/>", "a number in it is out of range" },
        { "<root v=\" -1.5E+00012345678901\"/>", "a number in it is out of range" },
        { "<root v=\"1e999999999\" w=\"x1e4444444444\" z=\"e4444444444\"/>", nullptr },
        { "<root><?pi cut</root>", "it isn't well-formed XML" },
        { "<root base64:a=\"3.QUJD\" base64:b=\"no size\" c=\"-1.A\"/>", nullptr },
        { "<root base64:a=\"-1.A\"/>", "a binary value in it is out of range" },
        { "<root base64:a=\"3000000000.QUJD\"/>", "a binary value in it is out of range" },
        { "<root base64:a=\"5.QUJD\"/>", nullptr },
        { "<root base64:a=\"99.QUJD\"/>", "a binary value in it is out of range" },
        { "<root base64:a=\"&#45;1.A\"/>", "a binary value in it is out of range" },
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE (headAgrees (c.text)) << c.text.substring (0, 80);
        // A new string for each case, so a reason left by an earlier refusal can't be taken for
        // this one's.
        juce::String reason;
        const auto root = parsePlainXml (c.text, &reason);
        if (c.reason == nullptr)
        {
            EXPECT_NE (root, nullptr) << c.text.substring (0, 80);
            EXPECT_TRUE (reason.isEmpty());
        }
        else
        {
            EXPECT_EQ (root, nullptr) << c.text.substring (0, 80);
            EXPECT_EQ (reason, c.reason) << c.text.substring (0, 80);
        }
    }
}

/** Texts that once got past the depth screen or sent the framework's recursive parser into an
    endless loop or a stack overflow: each must give an answer, in a child with a time limit. */
TEST (PlainXml, HostileTextsEndInTimeWithoutCrashing)
{
    using juce::String;
    struct Case
    {
        const char* what;
        String text;
    };
    // A scan that took the quote in x' as the start of a value would skip to the next quote, after
    // the 300 nested elements, and count almost no depth. 300 is above the 256 levels allowed, so
    // the nesting matters if it is seen.
    const Case cases[] = {
        { "quote inside a tag hiding nesting",
          "<r><a b=x'>" + String::repeatedString ("<b>", 300) + String::repeatedString ("</b>", 300) + "'/></r>" },
        { "quote inside a tag hiding deep nesting", "<r><a ' >" + String::repeatedString ("<b>", 100000) + "'/></r>" },
        { "processing instruction before text", "<r><?x?>a</r>" },
        { "deep nesting", String::repeatedString ("<a>", 100000) },
    };
    for (const auto& c : cases)
    {
        // The parsing happens in the child, so a crash or a hang ends there and the loop can go on
        // to the next text. 20 is the time limit.
        const auto end = vlm::test::runInChild (
            [&]
            {
                juce::String reason;
                const auto root = parsePlainXml (c.text, &reason);
                // The hidden nesting is never read as an attribute value of one element.
                if (root != nullptr && root->getNumChildElements() == 1 && ! root->getChildElement (0)->isTextElement() &&
                    root->getChildElement (0)->getNumAttributes() > 0)
                    ::_exit (3);
            },
            20);
        EXPECT_TRUE (end.finished) << c.what << ": " << end.describe();
    }

    // What the child stored in its own reason doesn't come back to this process, so two of the
    // texts are parsed again here to see their outcome.
    juce::String reason;
    EXPECT_EQ (parsePlainXml (cases[0].text, &reason), nullptr);
    EXPECT_EQ (reason, "it isn't well-formed XML");
    const auto pi = parsePlainXml ("<r><?x?>a</r>", &reason);
    ASSERT_NE (pi, nullptr) << reason;
    // The text after the processing instruction must survive: the instruction is dropped without
    // taking its neighbour along.
    EXPECT_EQ (pi->getAllSubText(), "a");
}

TEST (PlainXml, TheHeadIsRefusedForEveryFaultDeepInsideTheDocument)
{
    // Each fault stands below the head, where the head reading builds nothing but must still look.
    const juce::String before (
        "<?xml version=\"1.0\"?>\r\n<root a=\"1\" b='two'>\r\n  <first x=\"1\">\r\n    <p v=\"1\"/>\r\n    ");
    // The two halves leave <root> and <first> open around the inserted text and close them again,
    // so a fault put between them lies inside the first child and everything after it is in order.
    const juce::String after ("\r\n  </first>\r\n  <second/>\r\n</root>\r\n");
    const auto deep = [] (int levels)
    { return juce::String::repeatedString ("<a>", levels) + juce::String::repeatedString ("</a>", levels); };
    // The loop includes its upper bound, so the element gets one attribute more than
    // maxXmlAttributes. The names x0, x1 and so on all differ, which keeps the check for repeated
    // attributes from answering first.
    std::string manyAttributes ("<p");
    for (int i = 0; i <= vlm::platform::maxXmlAttributes; ++i)
        manyAttributes += " x" + std::to_string (i) + "=\"1\"";
    manyAttributes += "/>";

    struct Case
    {
        juce::String inside;
        const char* reason; // nullptr: parses
    };
    // The inserted text starts two levels down, inside root and first, so deep (254) reaches the
    // 256 levels allowed and deep (255) reaches 257. &#51; is the digit 3, so that value is out of
    // range only once the reference is expanded. &#xd800; names a surrogate, which is no character
    // in XML.
    const Case cases[] = {
        { "<p v=\"2\"/>", nullptr },
        { "<p v=\"a &amp; b &#233; &#x2669;\" w='&quot;'/>text &lt; more<![CDATA[<x>]]><!-- note --><?pi ?>", nullptr },
        { deep (254), nullptr },
        { deep (255), "it is nested too deeply" },
        { "<p v=\"1\" v=\"2\"/>", "an element repeats an attribute" },
        { "<p v=\"1\" w='2' v='3'/>", "an element repeats an attribute" },
        { juce::String (manyAttributes), "an element has too many attributes" },
        { "<p v=\"3e4444444444\"/>", "a number in it is out of range" },
        { "<p v=\"&#51;e4444444444\"/>", "a number in it is out of range" },
        { "<p v=\"&bogus;\"/>", "it isn't well-formed XML" },
        { "<p base64:v=\"-1.A\"/>", "a binary value in it is out of range" },
        { "<p>&#xd800;</p>", "it isn't well-formed XML" },
        { "<p>&nope;</p>", "it isn't well-formed XML" },
        { "<p></q>", "it isn't well-formed XML" },
        { "<p>", "it isn't well-formed XML" },
        { "<p v=\"1\"w=\"2\"/>", "it isn't well-formed XML" },
        { "<p v=1/>", "it isn't well-formed XML" },
        { "<p v=\"1/>", "it isn't well-formed XML" },
        { "<!DOCTYPE p>", "it has a document type declaration" },
        { "<![CDATA[cut", "it isn't well-formed XML" },
        { "<!-- cut", "it isn't well-formed XML" },
        { "< p/>", "it isn't well-formed XML" },
    };
    for (const auto& c : cases)
    {
        const auto text = before + c.inside + after;
        EXPECT_TRUE (headAgrees (text)) << c.inside.substring (0, 60);
        juce::String reason;
        // headAgrees only shows that the two readings match; they could still both be wrong. This
        // call holds the head reading to the reason in the table.
        const auto head = parsePlainXmlHead (text, &reason);
        EXPECT_EQ (head == nullptr, c.reason != nullptr) << c.inside.substring (0, 60);
        EXPECT_EQ (reason, c.reason != nullptr ? c.reason : "") << c.inside.substring (0, 60);
    }

    // A fault after the root's first child, and one after the root.
    for (const auto* text : { "<root><first/><second a=\"1\" a=\"1\"/></root>", "<root><first/></root><x/>" })
    {
        EXPECT_TRUE (headAgrees (juce::String::fromUTF8 (text))) << text;
        // The head is already complete when either fault is met, and still nothing is returned: a
        // caller never gets the head of a document that is refused further on.
        EXPECT_EQ (parsePlainXmlHead (juce::String::fromUTF8 (text)), nullptr) << text;
    }
}

TEST (PlainXml, TheHeadHoldsTheRootAndItsFirstChildElementOnly)
{
    // Text, CDATA and a comment stand before the first element, so the head must pass over them
    // instead of taking the first node it meets. The nested element and the second child are there
    // to be left out.
    const auto head =
        parsePlainXmlHead ("<root a=\"1\">text<![CDATA[x]]><!-- c --><first b=\"&amp;\"><deep c=\"3\"/></first>"
                           "<second d=\"4\"/></root>");
    ASSERT_NE (head, nullptr);
    EXPECT_EQ (head->getStringAttribute ("a"), "1");
    ASSERT_EQ (head->getNumChildElements(), 1);
    const auto* first = head->getChildElement (0);
    EXPECT_EQ (first->getTagName(), "first");
    EXPECT_EQ (first->getStringAttribute ("b"), "&");
    EXPECT_EQ (first->getNumChildElements(), 0);

    const auto bare = parsePlainXmlHead ("<root a=\"1\"/>");
    ASSERT_NE (bare, nullptr);
    EXPECT_EQ (bare->getNumChildElements(), 0);

    // Text before the first element, text after it, and an element with content followed by
    // another: three shapes in which the whole tree holds nodes that the head lacks, and the two
    // must still count as agreeing.
    for (const auto* text : { "<root a=\"1\">text<first/></root>", "<root><first/>text</root>",
                              "<root><first><deep/></first><second/></root>" })
        EXPECT_TRUE (headAgrees (text)) << text;
}

TEST (PlainXml, ABinaryAttributeIsReadIntoATreeOnlyWithASizeItsTextCanHold)
{
    // The framework reserves the stated size before it decodes: -1 threw std::bad_alloc out of
    // the preset parser, and a large count took that many bytes.
    EXPECT_FALSE (vlm::platform::overstatesBinarySize ("a", "-1.A"));
    EXPECT_FALSE (vlm::platform::overstatesBinarySize ("base64:a", "-1 without a dot"));
    EXPECT_TRUE (vlm::platform::overstatesBinarySize ("base64:a", "-1.A"));
    EXPECT_TRUE (vlm::platform::overstatesBinarySize ("base64:a", "4294967297.A")); // wraps to 1
    EXPECT_TRUE (vlm::platform::overstatesBinarySize ("base64:a", "9.A"));          // more than its text holds
    // One character carries six bits, less than a byte, and a stated size of 1 still passes. The
    // bound is therefore a little generous, as in the table above, where 5 is accepted for four
    // characters that hold three bytes.
    EXPECT_FALSE (vlm::platform::overstatesBinarySize ("base64:a", "1.A"));
}

TEST (PlainXml, RefusesTextThatIsNotWellFormedUtf8)
{
    // A text cut inside a multi-byte character, an overlong form and a stray continuation byte.
    for (const char* bytes : { "<r a=\"\xe2\x99\"/>", "<r a=\"\xc1\x9b\"/>", "<r a=\"\xb3\"/>", "<r/>\xe2" })
    {
        // The length is passed in bytes, so the string is made from exactly these bytes, including
        // the lone lead byte at the end of the last text.
        const auto text = juce::String::fromUTF8 (bytes, (int) std::strlen (bytes));
        juce::String reason;
        EXPECT_EQ (parsePlainXml (text, &reason), nullptr) << bytes;
        // This reason is separate from the one for malformed markup, and both readings must give
        // it.
        EXPECT_EQ (reason, "it isn't UTF-8 text");
        EXPECT_EQ (parsePlainXmlHead (text, &reason), nullptr) << bytes;
        EXPECT_EQ (reason, "it isn't UTF-8 text");
    }
    // The length counts bytes, not characters: four for the first character, one for the space and
    // two for the last make 7.
    EXPECT_TRUE (vlm::platform::isWellFormedUtf8 ("\xf0\x9f\x8e\xb9 \xc3\xa9", 7));
    EXPECT_FALSE (vlm::platform::isWellFormedUtf8 ("\xed\xa0\x80", 3)); // a surrogate half
    EXPECT_FALSE (vlm::platform::isWellFormedUtf8 ("\xf4\x90\x80\x80", 4)); // above U+10FFFF
}

TEST (PlainXml, ReadsTextEntitiesAndCdataAsTheFrameworkDoes)
{
    const auto text = juce::String::fromUTF8 (
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root a='x&amp;&lt;&#233;&#x2669;' b=\"&quot;&apos;\">\r\n"
        "  <c>one &gt; two\r\nthree</c><![CDATA[<raw>]]><!-- skip --><d/>\n</root>");
    juce::String reason;
    const auto mine = parsePlainXml (text, &reason);
    ASSERT_NE (mine, nullptr) << reason;
    const auto theirs = juce::XmlDocument::parse (text);
    ASSERT_NE (theirs, nullptr);
    // The false means that the order of the attributes is not ignored, so it has to match the
    // framework's as well.
    EXPECT_TRUE (mine->isEquivalentTo (theirs.get(), false));
    // Checked against literal bytes too, because the comparison above would also hold if both
    // parsers expanded a reference in the same wrong way.
    EXPECT_EQ (mine->getStringAttribute ("a"), juce::String::fromUTF8 ("x&<\xc3\xa9\xe2\x99\xa9"));
}

TEST (PlainXml, AFileThatIsNotWellFormedUtf8IsNotRead)
{
    // The framework's conversion walked a character cut at the end of the bytes past their end.
    const auto file = juce::File::createTempFile (".xml");
    for (const std::string bytes : { "<r a=\"\xe2\x99", "<r/>\xc1\x9b", "<r/>\xb3" })
    {
        ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
        EXPECT_FALSE (vlm::platform::readRegularFile (file)) << bytes;
        juce::String reason;
        EXPECT_EQ (vlm::platform::parsePlainXmlFile (file, &reason), nullptr);
        // The bytes are refused while the file is being read, before there is any text to parse,
        // so the reason is about the file and not about UTF-8 or XML.
        EXPECT_EQ (reason, "the file can't be read");
    }
    const std::string withMark = "\xef\xbb\xbf<r a=\"\xc3\xa9\"/>";
    ASSERT_TRUE (file.replaceWithData (withMark.data(), withMark.size()));
    // The three bytes of the byte order mark are dropped, so the text begins at the first tag.
    EXPECT_EQ (vlm::platform::readRegularFile (file), juce::String::fromUTF8 ("<r a=\"\xc3\xa9\"/>"));
    file.deleteFile();
}

TEST (PlainXml, AFileIsReadWholeUpToTheLimitWhateverSizeItGave)
{
    const auto file = juce::File::createTempFile (".xml");
    const std::string hundred (100, 'x');
    ASSERT_TRUE (file.replaceWithData (hundred.data(), hundred.size()));
    // The limit is inclusive: 100 bytes pass with a limit of 100, and with 99 nothing is returned,
    // not even the part that would fit.
    EXPECT_EQ (vlm::platform::readRegularFile (file, 100), juce::String (hundred));
    EXPECT_FALSE (vlm::platform::readRegularFile (file, 99));

    ASSERT_TRUE (file.deleteFile() && file.create()); // the framework deletes a file written empty
    // An empty file gives an empty string, which is not the same as the missing value that stands
    // for a refusal.
    EXPECT_EQ (vlm::platform::readRegularFile (file), juce::String());
    file.deleteFile();

    // A regular file that gives its size as 0 and holds more: it is read until it ends, and
    // refused once it passes the limit.
    const juce::File status ("/proc/self/status");
    // Where the system has no such file, or gives it a real size, this part is skipped.
    if (status.existsAsFile() && status.getSize() == 0)
    {
        const auto text = vlm::platform::readRegularFile (status);
        ASSERT_TRUE (text);
        EXPECT_TRUE (text->startsWith ("Name:")) << text->substring (0, 40);
        EXPECT_GT (text->length(), 200);
        EXPECT_FALSE (vlm::platform::readRegularFile (status, 16));
    }
}

TEST (PlainXml, ReadsFilesAndSaysWhenThereIsNone)
{
    const auto file = juce::File::createTempFile (".xml");
    juce::String reason;
    // createTempFile only picks a free name and creates nothing, so at this point there is no file
    // to read.
    EXPECT_EQ (vlm::platform::parsePlainXmlFile (file, &reason), nullptr);
    EXPECT_EQ (reason, "the file doesn't exist");

    ASSERT_TRUE (file.replaceWithText (juce::String::fromUTF8 ("<root name=\"\xe2\x99\xa9\"/>")));
    const auto root = vlm::platform::parsePlainXmlFile (file, &reason);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getStringAttribute ("name"), juce::String::fromUTF8 ("\xe2\x99\xa9"));
    file.deleteFile();
}

TEST (Opener, MemoryOpenerRecordsWhatWasAskedAndIsUsedWhileSet)
{
    vlm::platform::MemoryOpener memory;
    vlm::platform::setOpener (&memory);
    EXPECT_TRUE (vlm::platform::opener().openFile (juce::File ("/tmp/x.pkg")));
    // accepts is only the answer handed back. The address is recorded even though the call returns
    // false, as the lists below show.
    memory.accepts = false;
    EXPECT_FALSE (vlm::platform::opener().openAddress ("https://example.com/velmora/whats-new"));
    vlm::platform::setOpener (nullptr);
    // Comparing addresses shows that the recording opener is out of use without asking the real
    // one to open anything.
    EXPECT_NE (&vlm::platform::opener(), &memory);

    ASSERT_EQ (memory.files().size(), 1u);
    EXPECT_EQ (memory.files()[0].getFullPathName(), "/tmp/x.pkg");
    ASSERT_EQ (memory.addresses().size(), 1u);
    EXPECT_EQ (memory.addresses()[0], "https://example.com/velmora/whats-new");
}
