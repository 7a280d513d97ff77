#pragma once

#include "editor/EditorFixture.h"
#include "editor/MenuRows.h"
#include "editor/VlmView.h"
#include "model/VlmLog.h"
#include "platform/FileDialogs.h"
#include "platform/Opener.h"
#include "platform/Paths.h"
#include "presets/AutomationFiles.h"
#include "presets/PresetFiles.h"
#include "processor/VlmProcessor.h"

/** The main view with a scripted file dialog and opener, and conflict questions that wait for the
    test's answer: the fixture of the import and export tests. */
namespace vlm::test::library_import
{
using vlm::test::makeCopy;
using Choice = fwk::ui::PresetBrowser::ImportChoice;

inline juce::String wrapped (const juce::ValueTree& content, const juce::String& name,
                             const juce::String& plugin = "Velmora")
{
    fwk::params::preset::Meta meta;
    meta.name = name;
    return fwk::params::preset::wrap (content, meta, plugin, 3);
}

inline juce::String automationText (const juce::String& name)
{
    vlm::presets::Automation a;
    a.mode = 2;
    a.duration = 4.0f;
    a.signature = 2;
    a.clip = vlm::test::clipOf ({ 0.0f, 64.0f, 127.0f });
    return wrapped (vlm::presets::automationTree (a), name);
}

class LibraryImport : public vlm::test::EditorTest
{
protected:
    LibraryImport()
    {
        vlm::platform::setFileDialogs (&dialogs);
        vlm::platform::setOpener (&opener);
        makeView();
        outside = folders.root().getChildFile ("Elsewhere");
        outside.createDirectory();
    }
    ~LibraryImport() override
    {
        view.reset();
        vlm::platform::setOpener (nullptr);
        vlm::platform::setFileDialogs (nullptr);
    }

    /** A fresh view whose conflict questions wait in `questions`. */
    void makeView()
    {
        view.reset();
        view = std::make_unique<VlmView> (*copy);
        view->askImportConflict = [this] (fwk::ui::PresetBrowser& browser, const juce::String& name,
                                          std::function<void (Choice)> answer) {
            questions.push_back ({ &browser, name, std::move (answer) });
        };
    }

    juce::File fileOutside (const juce::String& name, const juce::String& text)
    {
        const auto file = outside.getChildFile (name);
        EXPECT_TRUE (file.replaceWithText (text));
        return file;
    }

    juce::String presetText (const juce::String& name, const juce::String& plugin = "Velmora")
    {
        return wrapped (copy->presetState(), name, plugin);
    }

    /** The presets library's user folder "Live" holding the preset "A". */
    void liveHoldsA()
    {
        auto& library = view->presetLibrary;
        ASSERT_TRUE (library.createFolder ("Live"));
        ASSERT_TRUE (library.saveUser ("A", presetText ("A"), "Live").isNotEmpty());
    }

    /** A pack file of the library's folder, written outside the library under `fileName`. */
    juce::File packOf (vlm::presets::Library& library, const juce::String& folder, const juce::String& fileName)
    {
        const auto text = library.exportPackXml (folder);
        EXPECT_TRUE (text.isNotEmpty());
        return fileOutside (fileName, text);
    }

    /** Imports through the scripted open dialog, and waits until the files are read and the
        import has run. */
    void importThroughDialog (const juce::Array<juce::File>& files)
    {
        view->importFiles();
        ASSERT_EQ (dialogs.waiting(), 1);
        dialogs.answer (files);
        ASSERT_TRUE (vlm::test::runUntil ([this] { return ! view->importReader.busy(); }));
    }

    /** The refusal notice showing on a browser: its title, then its lines. */
    static juce::StringArray noticeOf (fwk::ui::PresetBrowser& browser)
    {
        if (! browser.noticeCard.isVisible())
            return {};
        auto lines = juce::StringArray::fromLines (browser.noticeCard.body);
        lines.insert (0, browser.noticeCard.title);
        return lines;
    }

    /** Answers the oldest waiting conflict question, asked on `browser`, with the menu item the
        user would pick (the browser's own mapping of menu results). */
    bool answerConflict (fwk::ui::PresetBrowser& browser, Choice choice)
    {
        if (questions.empty() || questions.front().browser != &browser)
            return false;
        auto question = std::move (questions.front());
        questions.erase (questions.begin());
        const int menuResult = choice == Choice::Cancel ? 0 : (int) choice + 1;
        question.answer (fwk::ui::PresetBrowser::choiceFor (menuResult));
        return true;
    }

    struct Question
    {
        fwk::ui::PresetBrowser* browser;
        juce::String name;
        std::function<void (Choice)> answer;
    };
    std::vector<Question> questions;

    vlm::platform::ScriptedFileDialogs dialogs;
    vlm::platform::MemoryOpener opener;
    std::unique_ptr<VlmProcessor> copy = makeCopy();
    std::unique_ptr<VlmView> view;
    juce::File outside;
};
} // namespace vlm::test::library_import
