/*
 * Imports preset, automation and pack files into the two libraries, and exports a folder as a
 * pack. An import passes through a chain of callbacks: the dialog answers importChosen, the reader
 * parses the files, installChosen installs what it can, and resolvePackCollisions asks about the
 * remaining conflicts one by one before it shows the refusals. Between these stages the state
 * lives in pendingRefusals and pendingImported. chooserOpen allows one dialog at a time, and the
 * callbacks hold weak pointers because the view may close while they wait.
 */
#include "editor/VlmView.h"

#include "model/VlmLog.h"
#include "platform/FileDialogs.h"
#include "platform/Opener.h"
#include "platform/Paths.h"
#include "presets/PresetFiles.h"

// The browsers' files menu: importing files and packs with their questions and refusal notice,
// exporting a folder as a pack, and showing the kind folder.

namespace
{
const juce::String kPackExtension { ".vlmpack" };

/** Writes an exported pack to the file the save dialog answered, with the pack extension. What
    went wrong, in one sentence; empty when the pack was written. */
juce::String writePack (const juce::File& chosen, const juce::String& text)
{
    // Whatever extension was typed is replaced, not added to: "Lead.txt" becomes "Lead.vlmpack",
    // and so does "Lead" alone.
    const auto target = chosen.withFileExtension (kPackExtension);
    // The dialog warned about the name it showed, not about the name the extension swap makes.
    if (target != chosen && target.exists())
    {
        vlm::log::write ("Export: " + target.getFullPathName() + " already exists; the pack was not written");
        return "A file named " + target.getFileName() + " is already there, so the pack wasn't saved.";
    }
    // Written as UTF-8 without a byte order mark and with CRLF line ends. JUCE writes to a
    // temporary file and then swaps it in, so a failed write doesn't leave half a pack under this
    // name.
    if (! target.replaceWithText (text, false, false, "\r\n"))
    {
        vlm::log::write ("Export: the pack could not be written to " + target.getFullPathName());
        return "The pack couldn't be saved as " + target.getFileName() + ".";
    }
    return {};
}
} // namespace

void VlmView::fillFilesMenu (vlm::presets::Library& library, juce::PopupMenu& menu)
{
    juce::Component::SafePointer<VlmView> view (this);
    // A plain pointer, used after the view has been found alive; the library therefore has to live
    // at least as long as the view.
    auto* lib = &library;

    menu.addItem ("Import" + juce::String::fromUTF8 ("\xe2\x80\xa6"), ! chooserOpen && ! importReader.busy(), false,
                  [view]
                  {
                      if (view != nullptr)
                          view->importFiles();
                  });

    // Brought up to date first, so the export list below matches what is there when the menu
    // opens.
    library.refresh();
    juce::PopupMenu exports;
    // Makes the action for one entry. The folder name is held by value, as the list it comes from
    // is gone when the user clicks.
    const auto exportItem = [view, lib] (const juce::String& folder)
    {
        return [view, lib, folder]
        {
            if (view != nullptr)
                view->exportPack (*lib, folder);
        };
    };
    // The empty folder name passed here stands for the entries that lie outside any folder.
    if (library.hasLoose())
        exports.addItem (library.kind == vlm::presets::Library::Kind::automations ? "Loose Automations"
                                                                                  : "Loose Presets",
                         exportItem ({}));
    for (const auto& folder : library.userFolderNames())
        if (library.hasPackEntries (folder))
            exports.addItem (folder, exportItem (folder));
    // Greyed out when there is nothing to export or a dialog is already open.
    menu.addSubMenu ("Export Folder as Pack", exports, exports.getNumItems() > 0 && ! chooserOpen);

    menu.addItem ("Show in Finder",
                  [view, lib]
                  {
                      if (view == nullptr)
                          return;
                      const auto folder = lib->kindFolder();
                      // The folder may not exist before something has been saved, and there would
                      // be nothing to reveal.
                      folder.createDirectory();
                      vlm::platform::opener().reveal (folder);
                  });
}

void VlmView::importFiles()
{
    // Tested again although the menu item was greyed out on the same condition, because a dialog
    // or a read may have begun since the menu was built.
    if (chooserOpen || importReader.busy())
        return;

    vlm::platform::OpenRequest request;
    request.title = "Import Presets, Automations or Packs";
    request.startFolder = vlm::platform::paths().desktopFolder;
    request.patterns = "*.vlmpreset;*.vlmcurve;*" + kPackExtension;
    request.severalFiles = true;

    chooserOpen = true;
    juce::Component::SafePointer<VlmView> view (this);
    chooser = vlm::platform::fileDialogs().open (request,
                                                 [view] (const juce::Array<juce::File>& files)
                                                 {
                                                     if (view == nullptr)
                                                         return;
                                                     // Cleared before the files are handled, and for a
                                                     // cancelled dialog too; otherwise no later import or
                                                     // export could open one.
                                                     view->chooserOpen = false;
                                                     view->importChosen (files);
                                                 });
}

void VlmView::importChosen (const juce::Array<juce::File>& files)
{
    // A cancelled dialog has nothing to read: its (empty) import ends at once.
    if (files.isEmpty())
    {
        // Going through installChosen with nothing also resets the pending refusals and count from
        // an earlier import.
        installChosen ({});
        return;
    }

    // Read and parsed once each, away from the message thread: a large pack costs a second or
    // more per parse, and the host's window would freeze that long.
    juce::Component::SafePointer<VlmView> view (this);
    importReader.start (files,
                        [view] (std::vector<vlm::presets::ImportReading> readings)
                        {
                            if (view != nullptr)
                                view->installChosen (readings);
                        });
}

// Installs what raises no question, and gathers conflicts and refusals for afterwards. Both counts
// add up over all files.
void VlmView::installChosen (const std::vector<vlm::presets::ImportReading>& readings)
{
    std::vector<std::pair<vlm::presets::ImportReading, bool>> conflicts;
    juce::StringArray refusals;
    int imported = 0;

    for (const auto& reading : readings)
    {
        const auto& file = reading.file;
        // Both libraries are offered each file, since a pack can hold both kinds. The flag stored
        // with a conflict tells whose it is, false for presets and true for automations, so one
        // pack can lead to two questions.
        const auto presets = presetLibrary.install (reading);
        const auto automations = automationLibrary.install (reading);
        if (presets.conflict)
            conflicts.emplace_back (reading, false);
        if (automations.conflict)
            conflicts.emplace_back (reading, true);

        // A file is refused when neither library took anything from it and neither has a question
        // open. A pack that gave three presets and no automations counts as imported.
        if (presets.installed == 0 && automations.installed == 0 && ! presets.conflict && ! automations.conflict)
        {
            // The preset library's reason wins when both gave one; the general sentence is used
            // when neither did.
            auto reason = presets.reason.isNotEmpty() ? presets.reason : automations.reason;
            if (reason.isEmpty())
                reason = file.hasFileExtension (kPackExtension) ? "it holds nothing Velmora can use"
                                                                : "it isn't a preset, an automation or a pack";
            refusals.add (fwk::params::preset::importRefusal (file, reason));
        }
        imported += presets.installed + automations.installed;
    }

    if (imported > 0)
    {
        refreshRows (*presetBrowser);
        refreshRows (*automationBrowser);
    }

    // Stored before the questions begin, because their answers arrive later, when the locals here
    // are gone.
    pendingRefusals = refusals;
    pendingImported = imported;
    resolvePackCollisions (std::move (conflicts), 0);
}

// Asks about the conflict at index and returns; conflictAnswered then calls this again with index
// + 1. With two conflicts it runs for 0, 1 and 2, and the last call goes on to the refusals.
void VlmView::resolvePackCollisions (std::vector<std::pair<vlm::presets::ImportReading, bool>> conflicts, size_t index)
{
    if (index < conflicts.size())
    {
        const auto& [reading, automations] = conflicts[index];
        auto& browser = automations ? *automationBrowser : *presetBrowser;
        // The question is shown inside the browser it concerns, so that one has to be open first.
        if (! browser.isVisible())
            openBrowser (browser, false);

        juce::Component::SafePointer<VlmView> view (this);
        // The list is copied into the callback, since this call's own copy is gone by the time the
        // user answers.
        auto answer = [view, conflicts, index] (fwk::ui::PresetBrowser::ImportChoice choice)
        {
            if (view != nullptr)
                view->conflictAnswered (conflicts, index, choice);
        };
        const auto name = reading.file.getFileNameWithoutExtension();
        // When this hook is set it takes the place of the browser's prompt; it is handed the same
        // callback and has to call it for the import to go on.
        if (askImportConflict)
            askImportConflict (browser, name, std::move (answer));
        else
            browser.promptImportConflict (name, std::move (answer));
        return;
    }

    if (pendingRefusals.isEmpty())
        return;
    // The notice appears in the automation browser if that one is open, otherwise in the preset
    // browser, which is opened if need be.
    auto& browser = automationBrowser->isVisible() ? *automationBrowser : *presetBrowser;
    if (! browser.isVisible())
        openBrowser (browser, false);
    browser.showImportRefusals (pendingRefusals, pendingImported);
    pendingRefusals.clear();
}

void VlmView::conflictAnswered (const std::vector<std::pair<vlm::presets::ImportReading, bool>>& conflicts,
                                size_t index, fwk::ui::PresetBrowser::ImportChoice choice)
{
    const auto& [reading, automations] = conflicts[index];
    auto& library = automations ? automationLibrary : presetLibrary;
    // Cancel writes nothing. Other choices are cast by number, so the values of ImportChoice and
    // Resolution have to stay in step.
    const auto written = choice == fwk::ui::PresetBrowser::ImportChoice::Cancel
                             ? 0
                             : library.installPack (reading, (fwk::params::preset::Resolution) (int) choice);
    if (written == 0)
    {
        pendingImported = 0;
    }
    else
    {
        // What the answer brought in came with this import, and the notice counts it.
        pendingImported += written;
        refreshRows (automations ? *automationBrowser : *presetBrowser);
    }
    // The chain goes on after Cancel as well, so declining one pack doesn't drop the questions
    // that follow it.
    resolvePackCollisions (conflicts, index + 1);
}

void VlmView::exportPack (vlm::presets::Library& library, const juce::String& folder)
{
    if (chooserOpen)
        return;
    // The pack is taken now: what the dialog answers later is written even when the view is gone.
    const auto text = library.exportPackXml (folder);
    // An empty text means there is nothing to export, so no dialog is opened.
    if (text.isEmpty())
        return;

    vlm::platform::SaveRequest request;
    request.title = "Export as a Pack";
    // Characters that file names can't hold are taken out of the proposed name: "A/B" is offered
    // as "AB.vlmpack".
    request.proposed = vlm::platform::paths().desktopFolder.getChildFile (
        juce::File::createLegalFileName (library.packNameFor (folder)) + kPackExtension);
    request.pattern = "*" + kPackExtension;
    request.warnBeforeOverwriting = true;

    chooserOpen = true;
    juce::Component::SafePointer<VlmView> view (this);
    auto answer = [view, text] (const juce::File& answered)
    {
        // Done before the test for a cancelled dialog, so that cancelling frees the chooser too.
        if (view != nullptr)
            view->chooserOpen = false;
        if (answered == juce::File())
            return;
        const auto problem = writePack (answered, text);
        // If the view is gone there is nowhere to show the problem, but writePack has already
        // written it to the log.
        if (problem.isNotEmpty() && view != nullptr)
            view->lane.say (problem, true);
    };
    chooser = vlm::platform::fileDialogs().save (request, std::move (answer));
}
