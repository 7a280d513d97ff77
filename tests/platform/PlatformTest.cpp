#include "platform/HostClock.h"
#include "platform/HostEnvironment.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vlm;

TEST (Paths, OverrideMovesEveryPathUnderTheRootAndBack)
{
    const auto machine = platform::paths();
    {
        const test::ScopedUserFolders folders;
        const auto p = platform::paths();
        for (const auto& f :
             { p.settingsFile, p.logFile, p.documentsFolder, p.cacheFolder, p.applicationsFolder, p.pluginBundle })
            EXPECT_TRUE (f.isAChildOf (folders.root())) << f.getFullPathName();
        EXPECT_EQ (p.settingsFile.getFileName(), "settings.xml");
        EXPECT_EQ (p.logFile.getFileName(), "Velmora.log");
    }
    EXPECT_EQ (platform::paths().settingsFile, machine.settingsFile);
}

TEST (Paths, TheBundleOfAPluginBinaryIsTheNearestBundleFolderAboveIt)
{
    const test::TempFolder temp;
    const auto vst3 = temp / "Plug-Ins/Velmora.vst3";
    const auto lv2 = temp / "lv2/Velmora.lv2";
    const auto app = temp / "Applications/MainStage 3.app";
    const auto plain = temp / "bin";
    for (const auto& folder :
         { vst3.getChildFile ("Contents/x86_64-linux"), lv2, app.getChildFile ("Contents/MacOS"), plain })
        ASSERT_TRUE (folder.createDirectory());

    struct Case
    {
        juce::File binary, bundle;
    };
    const Case cases[] = {
        { vst3.getChildFile ("Contents/x86_64-linux/Velmora.so"), vst3 }, // deep in a VST3 bundle
        { lv2.getChildFile ("Velmora.so"), lv2 },                         // beside the LV2 manifest
        { app.getChildFile ("Contents/MacOS/MainStage 3"), app },         // an application's executable
        { vst3, vst3 },                                                   // the bundle folder itself
        { plain.getChildFile ("editor_tests"), plain },                   // no bundle: its own folder
    };
    for (const auto& c : cases)
        EXPECT_EQ (platform::bundleContaining (c.binary), c.bundle) << c.binary.getFullPathName();
}

TEST (HostClock, ManualClockReplacesAndRestoresTheSystemClock)
{
    platform::setManualClockNs (1'000);
    platform::setClock (&platform::manualClockNs);
    EXPECT_EQ (hostNowNs(), 1'000);
    platform::advanceManualClockNs (500);
    EXPECT_EQ (hostNowNs(), 1'500);
    platform::setClock (nullptr);
    const auto a = hostNowNs();
    const auto b = hostNowNs();
    EXPECT_GT (a, 1'000'000);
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
    EXPECT_EQ (platform::SystemHostEnvironment::readShortVersion (bundle), "");
    EXPECT_EQ (platform::SystemHostEnvironment::readShortVersion (temp / "Missing.app"), "");
}
