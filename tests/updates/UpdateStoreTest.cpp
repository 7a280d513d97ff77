#include "updates/UpdateStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace fwk::updates;

namespace
{
void expectDefaults (const UpdateChecker::Store& store)
{
    EXPECT_TRUE (store.getAutomatic());
    EXPECT_EQ (store.getNextCheck(), 0);
    EXPECT_EQ (store.getNewer(), "");
    EXPECT_EQ (store.getSequence(), 0);
}

/** Whether this process can write into a folder whose write permission was removed (root can). */
bool permissionsBind (const juce::File& folder)
{
    const auto probe = folder.getChildFile ("probe");
    const bool wrote = probe.replaceWithText ("x");
    probe.deleteFile();
    return ! wrote;
}
} // namespace

TEST (UpdateStore, MissingCorruptAndForeignFilesReadAsDefaults)
{
    vlm::test::TempFolder temp;
    const auto file = temp / "state/updates.xml";
    expectDefaults (fileStore (file));

    file.getParentDirectory().createDirectory();
    for (const auto* text :
         { "not xml at all", "<other automatic=\"0\" nextCheck=\"5\" sequence=\"9\"/>",
           "<?xml version=\"1.0\"?><!DOCTYPE fwkUpdates [<!ENTITY a \"0\">]><fwkUpdates automatic=\"&a;\"/>",
           "<fwkUpdates automatic=\"0\"",
           // A sequence that does not read exactly makes the whole file damaged.
           "<fwkUpdates automatic=\"0\" sequence=\"99999999999999999999\"/>",
           "<fwkUpdates automatic=\"0\" sequence=\"9007199254740992\"/>",
           "<fwkUpdates automatic=\"0\" sequence=\"12abc\"/>", "<fwkUpdates automatic=\"0\" sequence=\"-1\"/>",
           "<fwkUpdates automatic=\"0\" sequence=\"\"/>", "<fwkUpdates nextCheck=\"5\" sequence=\"x\"/>" })
    {
        ASSERT_TRUE (file.replaceWithText (text));
        expectDefaults (fileStore (file));
    }

    ASSERT_TRUE (file.replaceWithText ("<fwkUpdates sequence=\"9007199254740991\"/>"));
    EXPECT_EQ (fileStore (file).getSequence(), 9007199254740991);
    ASSERT_TRUE (file.replaceWithText ("<fwkUpdates sequence=\"99999999999999999999\"/>"));
    fileStore (file).setSequence (5);
    EXPECT_EQ (fileStore (file).getSequence(), 5);

    // A foreign root is replaced at the next set by one holding only that attribute.
    ASSERT_TRUE (file.replaceWithText ("<other sequence=\"9\"/>"));
    fileStore (file).setNextCheck (42);
    const auto root = juce::XmlDocument::parse (file);
    ASSERT_NE (root, nullptr);
    EXPECT_TRUE (root->hasTagName ("fwkUpdates"));
    EXPECT_EQ (root->getNumAttributes(), 1);
    EXPECT_EQ (root->getStringAttribute ("nextCheck"), "42");
}

TEST (UpdateStore, ValuesRoundTripThroughTheFileAndEveryGetRereadsIt)
{
    vlm::test::TempFolder temp;
    const auto file = temp / "updates.xml";
    const auto store = fileStore (file);
    const auto copy = store; // copies share the state

    store.setAutomatic (false);
    store.setNextCheck (1700000000123);
    store.setNewer (juce::String::fromUTF8 ("{\"envelope\": \"\xe2\x99\xa9 <&>\"}"));
    store.setSequence (12);
    EXPECT_FALSE (copy.getAutomatic());
    EXPECT_EQ (copy.getNextCheck(), 1700000000123);
    EXPECT_EQ (copy.getNewer(), juce::String::fromUTF8 ("{\"envelope\": \"\xe2\x99\xa9 <&>\"}"));
    EXPECT_EQ (copy.getSequence(), 12);

    const auto root = juce::XmlDocument::parse (file);
    ASSERT_NE (root, nullptr);
    EXPECT_TRUE (root->hasTagName ("fwkUpdates"));
    EXPECT_EQ (root->getStringAttribute ("automatic"), "0");
    EXPECT_TRUE (file.loadFileAsString().startsWith ("<?xml"));

    // Another process changed the file: the next get sees it.
    // (A sequence that does not read exactly makes the file damaged: see the defaults test.)
    ASSERT_TRUE (file.replaceWithText ("<fwkUpdates automatic=\"yes\" nextCheck=\"12abc\"/>"));
    EXPECT_TRUE (store.getAutomatic()); // on unless exactly "0"
    EXPECT_EQ (store.getNextCheck(), 12);
    EXPECT_EQ (store.getSequence(), 0);

    store.setNewer ({});
    EXPECT_TRUE (juce::XmlDocument::parse (file)->hasAttribute ("newer"));
    EXPECT_EQ (store.getNewer(), "");
}

TEST (UpdateStore, SequenceIsNeverLowered)
{
    vlm::test::TempFolder temp;
    for (const auto& file : { temp / "updates.xml", juce::File() })
    {
        const auto store = fileStore (file);
        store.setSequence (10);
        store.setSequence (9);
        store.setSequence (0);
        store.setSequence (-5);
        EXPECT_EQ (store.getSequence(), 10);
        store.setSequence (11);
        EXPECT_EQ (store.getSequence(), 11);
    }
}

TEST (UpdateStore, EmptyPathKeepsEverythingInMemory)
{
    vlm::test::ScopedUserFolders folders;
    const auto store = fileStore ({});
    expectDefaults (store);
    store.setAutomatic (false);
    store.setNextCheck (5);
    store.setNewer ("text");
    EXPECT_FALSE (store.getAutomatic());
    EXPECT_EQ (store.getNextCheck(), 5);
    EXPECT_EQ (store.getNewer(), "text");
    EXPECT_EQ (folders.root().findChildFiles (juce::File::findFilesAndDirectories, true).size(), 0);
    expectDefaults (fileStore ({})); // a second store starts afresh
}

TEST (UpdateStore, FailedWritesStayPendingForThisProcess)
{
    vlm::test::TempFolder temp;
    const auto folder = temp / "locked";
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("updates.xml");
    ASSERT_TRUE (file.replaceWithText ("<fwkUpdates sequence=\"4\" nextCheck=\"100\"/>"));
    ::chmod (folder.getFullPathName().toRawUTF8(), 0555);
    if (! permissionsBind (folder))
    {
        ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
        // Root ignores folder permissions; a plain file where the folder should be fails alike.
        folder.deleteRecursively();
        ASSERT_TRUE (folder.replaceWithText ("a file, not a folder"));
    }

    const auto store = fileStore (file);
    store.setAutomatic (false);
    EXPECT_FALSE (store.getAutomatic()); // switched off for the rest of the process
    store.setSequence (6);
    EXPECT_EQ (store.getSequence(), 6);
    store.setSequence (5); // pending values count when raising
    EXPECT_EQ (store.getSequence(), 6);
    EXPECT_TRUE (fileStore (file).getAutomatic()); // nothing reached the disk

    ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
    if (folder.existsAsFile())
    {
        folder.deleteFile();
        folder.createDirectory();
    }
    // A later set of the same name writes it; other pending values stay pending until theirs.
    store.setAutomatic (false);
    EXPECT_FALSE (fileStore (file).getAutomatic());
    EXPECT_LT (fileStore (file).getSequence(), 6);
    EXPECT_EQ (store.getSequence(), 6);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*.tmp").size(), 0);
}
