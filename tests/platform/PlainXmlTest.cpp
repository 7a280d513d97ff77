#include "platform/PlainXml.h"
#include "platform/Opener.h"

#include <gtest/gtest.h>

using vlm::platform::parsePlainXml;

TEST (PlainXml, RefusesDocumentTypeDeclarationsAndDeepNesting)
{
    const auto deep = [] (int levels)
    { return juce::String::repeatedString ("<a>", levels) + juce::String::repeatedString ("</a>", levels); };
    struct Case
    {
        juce::String text;
        const char* reason; // nullptr: parses
    };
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
    };
    for (const auto& c : cases)
    {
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

TEST (PlainXml, ReadsFilesAndSaysWhenThereIsNone)
{
    const auto file = juce::File::createTempFile (".xml");
    juce::String reason;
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
    memory.accepts = false;
    EXPECT_FALSE (vlm::platform::opener().openAddress ("https://example.com/velmora/whats-new"));
    vlm::platform::setOpener (nullptr);
    EXPECT_NE (&vlm::platform::opener(), &memory);

    ASSERT_EQ (memory.files().size(), 1u);
    EXPECT_EQ (memory.files()[0].getFullPathName(), "/tmp/x.pkg");
    ASSERT_EQ (memory.addresses().size(), 1u);
    EXPECT_EQ (memory.addresses()[0], "https://example.com/velmora/whats-new");
}
