/*
 * Checks three places where the program asks the machine for something: where its files go, what
 * time it is and which version a host bundle has. The first two are redirected for the length of a
 * test and must give the real answers again afterwards; the third reads a property list from a
 * temporary bundle.
 */
#include "platform/HostClock.h"
#include "platform/HostEnvironment.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vlm;

TEST (Paths, OverrideMovesEveryPathUnderTheRootAndBack)
{
    // Taken before the override, to be compared once the inner scope has ended and folders has
    // been destroyed.
    const auto machine = platform::paths();
    {
        const test::ScopedUserFolders folders;
        const auto p = platform::paths();
        for (const auto& f : { p.settingsFile, p.logFile, p.documentsFolder, p.cacheFolder, p.applicationsFolder })
            EXPECT_TRUE (f.isAChildOf (folders.root())) << f.getFullPathName();
        EXPECT_EQ (p.settingsFile.getFileName(), "settings.xml");
        EXPECT_EQ (p.logFile.getFileName(), "Velmora.log");
    }
    EXPECT_EQ (platform::paths().settingsFile, machine.settingsFile);
}

TEST (HostClock, ManualClockReplacesAndRestoresTheSystemClock)
{
    platform::setManualClockNs (1'000);
    // The manual clock gets its value first, so it already reads 1000 when hostNowNs starts to use
    // it.
    platform::setClock (&platform::manualClockNs);
    EXPECT_EQ (hostNowNs(), 1'000);
    platform::advanceManualClockNs (500);
    EXPECT_EQ (hostNowNs(), 1'500);
    platform::setClock (nullptr);
    const auto a = hostNowNs();
    const auto b = hostNowNs();
    EXPECT_GT (a, 1'000'000);
    // Two readings may be equal, but the later one must not be smaller.
    EXPECT_GE (b, a);
}

TEST (HostEnvironment, ReadsTheShortVersionOfABundle)
{
    const test::TempFolder temp;
    const auto bundle = temp / "MainStage.app";
    bundle.getChildFile ("Contents").createDirectory();
    bundle.getChildFile ("Contents/Info.plist").replaceWithText (
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>CFBundleName</key><string>MainStage</string>"
        "<key>CFBundleShortVersionString</key><string>3.7.1</string></dict></plist>");
    EXPECT_EQ (platform::SystemHostEnvironment::readShortVersion (bundle), "3.7.1");

    // A non-text value or a missing file reads as no version.
    bundle.getChildFile ("Contents/Info.plist").replaceWithText (
        "<plist><dict><key>CFBundleShortVersionString</key><integer>3</integer></dict></plist>");
    // No version is an empty string, so a caller can't tell a missing bundle from one whose
    // version isn't text.
    EXPECT_EQ (platform::SystemHostEnvironment::readShortVersion (bundle), "");
    EXPECT_EQ (platform::SystemHostEnvironment::readShortVersion (temp / "Missing.app"), "");
}
