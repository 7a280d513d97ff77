/*
 * Joins the preset library and the automation library to the view through two browsers of the same
 * type. A preset load replaces the whole state, after a question if there are unsaved changes,
 * while an automation load goes into the chosen slots as one undo step. Saving wraps the state or
 * the focused slot's automation as text, writes it and records the new id in the processor. Those
 * ids tell the browsers what is current and tell stepping where to start. makeLibraryGlue has to
 * run before the rest, since it creates both browsers.
 */
#include "editor/PanelTexts.h"
#include "editor/VlmView.h"

#include "presets/AutomationFiles.h"
#include "presets/PresetFiles.h"
#include "processor/VlmProcessor.h"

// Loading, stepping through and saving presets and automations from the main view.

namespace
{
const juce::String kInitId { "f:Init" };

fwk::params::preset::Meta metaOf (const juce::String& name, const juce::String& author, const juce::StringArray& tags,
                                  const juce::String& desc)
{
    fwk::params::preset::Meta meta;
    meta.name = name;
    meta.author = author;
    meta.tags = tags;
    meta.desc = desc;
    return meta;
}
} // namespace

// A processor without a preset id counts as being on Init, so stepping and the browser have an
// entry to start from.
juce::String VlmView::currentPresetId() const
{
    const auto id = processor.getPresetId();
    return id.isEmpty() ? kInitId : id;
}

// The two browsers share their code, so the address tells which one asks. Presets have one current
// id for the whole plugin copy, automations one for each slot.
juce::String VlmView::currentIdFor (const fwk::ui::PresetBrowser& browser) const
{
    if (&browser == automationBrowser.get())
        return processor.getMark (focusedSlot);
    return currentPresetId();
}

// Builds the question from the two locks, so that it promises just what the load will change. With
// Output locked alone, the first sentence ends in "and sets MIDI Thru." and the last one says that
// Output is locked and stays as it is.
juce::String VlmView::loadQuestion() const
{
    const auto outputLocked = processor.isOutputLocked();
    const auto thruLocked = processor.isThruLocked();

    juce::String text ("It replaces every slot's settings, names and drawings");
    if (outputLocked && thruLocked)
        text << ".";
    else if (outputLocked)
        text << ", and sets MIDI Thru.";
    else if (thruLocked)
        text << ", and sets Output and its port.";
    else
        text << ", and sets Output, its port and MIDI Thru.";

    text << " This copy has changes that aren't saved in a preset, and a load can't be undone.";

    if (outputLocked && thruLocked)
        text << " Output and MIDI Thru are locked, so they stay as they are.";
    else if (outputLocked || thruLocked)
        text << (outputLocked ? " Output" : " MIDI Thru") << " is locked, so it stays as it is.";
    return text;
}

void VlmView::loadPreset (const juce::String& id)
{
    showPreset();
    if (! presetModified)
    {
        loadPresetNow (id);
        return;
    }

    // An id that isn't in the list still gets a question, with this wording in place of a name.
    juce::String name ("this preset");
    for (const auto& entry : presetLibrary.entries)
        if (entry.id == id)
        {
            name = entry.name;
            break;
        }

    // The answer arrives after this function has returned. The pointer turns null if the view is
    // gone by then, and the id is captured by value because the caller's string may not last.
    juce::Component::SafePointer<VlmView> view (this);
    confirm.ask (
        "Load " + name + "?", loadQuestion(), "YES, LOAD IT",
        [view, id]
        {
            if (view != nullptr)
                view->loadPresetNow (id);
        },
        true);
}

void VlmView::loadPresetNow (const juce::String& id)
{
    // A load replaces the whole state and clears the history: it is no undo step, which is why
    // the question above comes first.
    if (! processor.loadPreset (presetLibrary.wrapperFor (id), id))
        return;

    // The revision made by this load is noted as seen here, since the view is brought up to date
    // right below.
    stateLoadsSeen = processor.getLoadRevision();
    presetDirty = true;
    // The rows are laid out for the loaded slot count before the same slot number is selected
    // again, which shows its new contents.
    layOutRows();
    selectSlot (focusedSlot);

    if (presetBrowser->isVisible())
    {
        presetBrowser->currentId = id;
        repaintBrowser (*presetBrowser);
    }
    showPreset();
}

// Moves through the library in list order and wraps at both ends. It goes through loadPreset, so
// unsaved changes still bring up the question.
void VlmView::stepPreset (int delta)
{
    const auto& entries = presetLibrary.entries;
    if (entries.empty())
        return;

    const auto count = (int) entries.size();
    const auto current = currentPresetId();
    // This start holds if the current preset isn't in the list: forwards begins at the first
    // entry, backwards at the last.
    int target = delta >= 1 ? 0 : count - 1;
    for (int i = 0; i < count; ++i)
        if (entries[(size_t) i].id == current)
        {
            // The remainder of a negative number is negative in C++, so the count is added and the
            // remainder taken again. From entry 0 of 5 with delta -1: -1, then 4, which is the
            // last entry.
            target = ((i + delta) % count + count) % count;
            break;
        }
    loadPreset (entries[(size_t) target].id);
}

// Writes the current state as a user preset and returns false if that fails. The author, the mark
// and the browser change after the file is written, so a failed save leaves them as they were and
// the browser open.
bool VlmView::savePreset (const fwk::params::preset::Meta& meta)
{
    using vlm::presets::Library;
    const auto text = fwk::params::preset::wrap (processor.presetState(), meta, Library::kPlugin, Library::kVersion);
    // A preset goes back into the folder of the preset it came from.
    const auto folder = Library::folderOf (processor.getPresetId());
    const auto newId = presetLibrary.saveUser (meta.name, text, folder);
    if (newId.isEmpty())
        return false;

    presetLibrary.setDefaultAuthor (meta.author);
    processor.setPresetMark (newId, meta.name.trim());
    presetDirty = true;
    refreshRows (*presetBrowser);
    closeBrowser (*presetBrowser, true);
    showPreset();
    return true;
}

void VlmView::loadFromLibrary (const juce::String& id)
{
    // An entry that can't be read as an automation ends here, before a step is opened, so no empty
    // step is left behind.
    const auto automation = vlm::presets::automationOf (automationLibrary.wrapperFor (id));
    if (! automation.has_value())
        return;

    const auto slots = chosenSlots();
    // The whole load is one step, named after its reach: three slots give "Load Automation into 3
    // Slots".
    processor.beginStep (slots.size() == 1 ? juce::String ("Load Automation")
                                           : "Load Automation into " + juce::String ((int) slots.size()) + " Slots");
    std::vector<int> unchanged;
    for (const auto slot : slots)
    {
        // Suppose slots 1, 4 and 6 are chosen and 4 already holds this automation. Slots 1 and 6
        // are loaded and marked inside the step, and 4 waits for its mark until the step is
        // closed.
        if (processor.loadAutomation (slot, *automation, nullptr))
            processor.setMark (slot, id);
        else
            unchanged.push_back (slot);
    }
    processor.endStep();
    // A slot that already held this automation is marked without an undo record.
    for (const auto slot : unchanged)
        processor.setMark (slot, id);

    automationBrowser->currentId = id;
    repaintBrowser (*automationBrowser);
    lane.refresh();
    laneTools.refresh();
}

// Saves the focused slot's automation, even with several slots chosen. The file goes into the
// folder named by that slot's mark, and the slot takes the new id once the file is written.
bool VlmView::saveToLibrary (const fwk::params::preset::Meta& meta)
{
    using vlm::presets::Library;
    const auto automation = processor.getAutomation (focusedSlot);
    const auto text = fwk::params::preset::wrap (vlm::presets::automationTree (automation), meta, Library::kPlugin,
                                                 Library::kVersion);
    const auto folder = Library::folderOf (processor.getMark (focusedSlot));
    const auto newId = automationLibrary.saveUser (meta.name, text, folder);
    if (newId.isEmpty())
        return false;

    automationLibrary.setDefaultAuthor (meta.author);
    processor.setMark (focusedSlot, newId);
    refreshRows (*automationBrowser);
    closeBrowser (*automationBrowser, true);
    return true;
}

// Keeps the stored ids in line with a library entry whose id has changed. Without this the
// processor would go on pointing at an id that no longer exists. Several slots can carry the same
// automation, so all marks with the old id are renamed, while there is just one preset id to
// compare.
void VlmView::renamedId (const fwk::ui::PresetBrowser& browser, const juce::String& oldId, const juce::String& newId)
{
    if (oldId == newId)
        return;
    if (&browser == automationBrowser.get())
    {
        processor.renameMarks (oldId, newId);
        return;
    }
    if (processor.getPresetId() == oldId)
        processor.setPresetMark (newId, processor.getPresetName());
    presetDirty = true;
}

// Creates both browsers and connects them, the header and the buttons to the functions above. The
// callbacks capture the view itself, which works because their holders are its own members.
void VlmView::makeLibraryGlue()
{
    presetBrowser = std::make_unique<fwk::ui::PresetBrowser>();
    automationBrowser = std::make_unique<fwk::ui::PresetBrowser>();

    header.onPreviousPreset = [this] { stepPreset (-1); };
    header.onNextPreset = [this] { stepPreset (+1); };
    header.onBrowsePresets = [this] { toggleBrowser (*presetBrowser); };
    // True opens the browser for saving. The browse button toggles instead, so a second click
    // closes it.
    header.onSavePreset = [this] { openBrowser (*presetBrowser, true); };

    libraryButton.setComponentID ("library");
    saveButton.setComponentID ("saveToLibrary");
    libraryButton.onClick = [this] { toggleBrowser (*automationBrowser); };
    saveButton.onClick = [this] { openBrowser (*automationBrowser, true); };
    for (auto* button : { &libraryButton, &saveButton })
    {
        // A click on these buttons leaves the keyboard focus where it was.
        button->setWantsKeyboardFocus (false);
        button->setMouseClickGrabsKeyboardFocus (false);
        addAndMakeVisible (*button);
    }

    automationBrowser->setNoun ("automation", "automations");
    for (auto* browser : { presetBrowser.get(), automationBrowser.get() })
    {
        wireBrowser (*browser);
        addChildComponent (*browser);
    }

    presetBrowser->onLoad = [this] (const juce::String& id) { loadPreset (id); };
    presetBrowser->onSave = [this] (const juce::String& name, const juce::String& author, const juce::StringArray& tags,
                                    const juce::String& desc)
    { return savePreset (metaOf (name, author, tags, desc)); };
    // The folder has to be worked out as in savePreset, or the warning would be about a different
    // file from the one written.
    presetBrowser->onWouldReplace = [this] (const juce::String& name)
    { return presetLibrary.wouldReplace (name, vlm::presets::Library::folderOf (processor.getPresetId())); };
    automationBrowser->onLoad = [this] (const juce::String& id) { loadFromLibrary (id); };
    automationBrowser->onSave = [this] (const juce::String& name, const juce::String& author,
                                        const juce::StringArray& tags, const juce::String& desc)
    { return saveToLibrary (metaOf (name, author, tags, desc)); };
    // The slot is read when the question is asked, so it follows the focus, as saveToLibrary does.
    automationBrowser->onWouldReplace = [this] (const juce::String& name) {
        return automationLibrary.wouldReplace (name, vlm::presets::Library::folderOf (processor.getMark (focusedSlot)));
    };

    // Added after the browsers, so the question lies in front of them.
    addChildComponent (confirm);
    confirm.onClose = [this] { focusAfterQuestion(); };

    overlays.confirmationCard = [this] { return confirm.isVisible(); };
    overlays.presetsBrowserTakesFocus = [this] { return focusPresetsBrowser(); };
    // Moves the current entry along when another slot is shown. A browser that isn't on screen is
    // left alone.
    overlays.automationsBrowserFollow = [this] (int slot)
    {
        if (! automationBrowser->isShowing())
            return;
        automationBrowser->currentId = processor.getMark (slot);
        repaintBrowser (*automationBrowser);
    };
}

// Hidden browsers get their bounds too, so they are in place when opened. The question covers the
// whole view.
void VlmView::layOutLibraryGlue()
{
    libraryButton.setBounds (places.libraryButton);
    saveButton.setBounds (places.saveButton);
    presetBrowser->setBounds (places.presetsBrowser);
    automationBrowser->setBounds (places.automationsBrowser);
    confirm.setBounds (getLocalBounds());
}
