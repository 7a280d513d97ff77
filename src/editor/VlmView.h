#pragma once

#include "curve_view/GridEditor.h"
#include "curve_view/LaneTools.h"
#include "curve_view/PanelChips.h"
#include "curve_view/TempoCard.h"
#include "editor/MainLayout.h"
#include "editor/SlotList.h"
#include "editor/SlotRow.h"
#include "editor/SlotViewport.h"
#include "model/SlotCopy.h"
#include "editor/DeskPicker.h"
#include "editor/NotePicker.h"
#include "presets/ChosenFilesReader.h"
#include "presets/Library.h"
#include "processor/VlmProcessor.h"
#include "state/UndoEdits.h"
#include "browser/PresetBrowser.h"
#include "platform/FileDialogs.h"
#include "ui_kit/ConfirmPanel.h"
#include "ui_kit/HeaderBar.h"
#include "ui_kit/LabelMenu.h"
#include "ui_kit/LabelToggle.h"
#include "ui_kit/LockButton.h"
#include "ui_kit/MenuChip.h"
#include "ui_kit/MiniButton.h"
#include "ui_kit/PowerDot.h"
#include "ui_kit/Segmented.h"
#include "ui_kit/SignButton.h"
#include "ui_kit/SignatureField.h"
#include "ui_kit/TooltipHost.h"
#include "ui_kit/ValueField.h"
#include "ui_kit/VlmLookAndFeel.h"
#include "update_ui/ReportPanel.h"
#include "update_ui/UpdateUi.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

/** The main view of one copy, laid out at 1100 x 604 and scaled by its window. It owns every
    widget of the editor, mirrors the copy into them with a 30 Hz poll while it has a parent, and
    keeps the slot selection. Message thread only. */
class VlmView : public juce::Component, public juce::Timer
{
public:
    /** The window's hooks, filled by the editor; all empty in a view no editor hooked up. */
    struct WindowSizer
    {
        std::function<float()> getZoom;
        std::function<float()> fitZoom;
        std::function<void (float)> setZoom;
        float zoomLimits[2] { 0.75f, 2.0f };
        std::function<bool()> isFullScreen;
        std::function<void (bool)> setFullScreen;
        std::function<float()> maxZoom;
        VlmProcessor* homeCopy = nullptr;
        std::function<void (VlmProcessor&)> showCopy;
    };

    explicit VlmView (VlmProcessor& processor);
    ~VlmView() override;

    static constexpr int kWidth = 1100;
    static constexpr int kHeight = 604;
    static constexpr int kPollHz = 30;
    static constexpr int kTicksPerFlush = 10;
    static constexpr int kRowHeight = 38;

    //==============================================================================
    // Members in the order they are built; the destructor takes them down in reverse.
    WindowSizer sizer;
    VlmProcessor& processor;
    vlm::ui::VlmLookAndFeel looks;
    vlm::ui::SlotViewport viewport;
    vlm::ui::SlotList list;
    std::array<std::unique_ptr<vlm::ui::SlotRow>, 256> rows;
    vlm::ui::SignButton addButton { true }, removeButton { false };

    int focusedSlot = 0;
    std::bitset<256> chosen;
    uint32_t triggerSeen = 0;
    int anchorSlot = 0;
    std::vector<int> carried;
    int grabLoads = 0;
    int grabbedRow = 0;
    float ghostGrab = 0.0f;
    int shownCount = -1;
    bool chosenEditOpen = false;
    bool switchStepOpen = false;

    fwk::ui::PowerDot dot;

    //==============================================================================
    // Field panel and names (VlmViewFields.cpp, VlmViewPanel.cpp, VlmViewMenus.cpp,
    // VlmViewNames.cpp).
    fwk::ui::HeaderBar header;
    std::unique_ptr<juce::ParameterAttachment> dotAttachment;
    juce::TextEditor nameBox;
    vlm::ui::ValueField triggerField { "Trigger" }, ccField { "CC" }, channelField { "Channel" },
        startField { "Start" }, endField { "End" };
    bool ccIsNrpn = false;
    vlm::ui::LabelMenu messageMenu, triggerMenu;
    vlm::ui::Segmented timeMode;
    vlm::ui::ValueField lengthField { "Length" }, tempoField { "Tempo" };
    vlm::ui::LabelToggle mainStageToggle { "MAINSTAGE",
                                           "Tempo: MainStage's, as it changes. Click to use this slot's own.",
                                           "Tempo: this slot's own. Click to use MainStage's." };
    vlm::ui::TempoChip tempoChip;
    vlm::ui::BeatChip beatChip;
    vlm::ui::StartsOnChip startsOnChip;
    juce::String tempoShown; // what the polling last composed for the Tempo field
    vlm::ui::SignatureField signatureField;
    vlm::ui::Segmented curveShape;
    std::vector<int> namedSlots; // the chosen slots the name box was last armed for
    juce::String nameBase;       // the text the box showed when armed or a rename last closed
    juce::String nameApplied;    // the text last applied to the slots

    /** field + " on Slot " + number for one slot, field + " on " + count + " Slots" for more. */
    static juce::String onSlots (const juce::String& field, const std::vector<int>& slots);

    /** Points the whole panel at the focused slot. */
    void bindSlot();
    /** Binds the CC field to the NRPN Number (typing only) or the CC Number, as ccIsNrpn says. */
    void bindCcBox();
    /** Opens one step watching the field of every chosen slot, unless one is open already. */
    void startChosenEdit (vlm::Field field, const juce::String& stepName);
    void endChosenEdit();
    /** Copies the field of `fromSlot` to the other chosen slots, skipping program-change fields. */
    void spread (vlm::Field field, int fromSlot);
    /** One named step setting the plain value on every chosen slot (or one slot). */
    void setOnChosen (vlm::Field field, float plainValue, const juce::String& fieldName);
    void setOnSlot (int slot, vlm::Field field, float plainValue, const juce::String& fieldName);
    /** Opens typing in the next field of the Tab cycle that can take it, else focuses the list. */
    void tabFrom (juce::Component* from, bool backwards);
    void fillMessageMenu (juce::PopupMenu& menu);
    void showMessageMenu();
    void fillTriggerMenu (juce::PopupMenu& menu);
    void showTriggerMenu();
    /** Opens the tempo window for the focused slot beside the Tempo field. */
    void openTempo();
    /** Closes the tempo window keeping what was typed, or opens it for the focused slot. */
    void toggleTempo();
    /** Closes the tempo window keeping what was typed; nothing when it is closed. */
    void closeTempo();
    juce::Rectangle<int> tempoCardArea() const;
    int cardLeft (juce::Rectangle<int> anchor, int width) const;
    /** Sets every chosen slot's Message kind (fans cleared) as one step. */
    void chooseMessage (vlm::SlotMessage kind);
    /** The Curve selector's segment for every chosen slot as one step; DRAWN keeps the ramp. */
    void chooseCurve (int segment);
    /** The power dot's click: the focused slot's new state on every chosen slot. */
    void switchFromDot();

    // The pickers these menus open (VlmViewPickers.cpp).
    void openDeskPicker();
    void openCcPicker (bool programChange);
    void openNotePicker();

    // The name box.
    void applyName();
    juce::String chosenName() const;
    void showName (const juce::String& text);
    void layOutNameBox();
    /** Arms the name box for the chosen slots when they differ from the armed ones. */
    void armNameBox();
    void endNameTyping (bool keep);

    /** One polling pass at once after an edit. It is not a tick of the timer: the host is still
        told of changes on every tenth tick of the timer alone. */
    void pollNow();

    void buildHeader();
    void buildFieldPanel();
    void layOutFields();
    // End of the field panel and names.
    //==============================================================================

    std::unique_ptr<vlm::ui::TempoCard> tempoCard;
    vlm::ui::GridEditor lane;
    vlm::ui::LaneTools laneTools;
    int macRevisionSeen = -1;
    int savesSeen = -1;
    juce::String outputStatus;
    bool outputLive = false;
    int flushTicks = 0;
    juce::Rectangle<int> listArea, panelArea, footerArea, nameBoxArea, consoleCaptionArea;
    int stateLoadsSeen = -1;
    bool hadParent = false;
    fwk::ui::TooltipHost tooltips;

    //==============================================================================
    // Layout and painting.
    void resized() override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void layOutFooter();
    void layOutCopyChip();
    juce::Rectangle<float> footerStatusArea() const;
    /** Sizes the list for the slot count and places the rows; sets shownCount. */
    void layOutRows();
    /** The last layout (for the views' areas and tests). */
    const MainLayout& layout() const noexcept { return places; }

    //==============================================================================
    // Polling, keys and overlays (VlmViewPolling.cpp, VlmViewKeys.cpp, VlmViewFooter.cpp).
    /** One polling pass: mirrors the copy into every widget, writing and repainting only what
        changed. Message thread. */
    void timerCallback() override;
    void parentHierarchyChanged() override;
    bool keyPressed (const juce::KeyPress& key) override;
    /** A value when the key belonged to another plug-in window (that window's result). */
    std::optional<bool> keyForAnotherWindow (const juce::KeyPress& key);
    /** The header's preset name and modified mark; re-reads the preset file only when the id
        changed or the state was replaced. */
    void showPreset();
    /** Both lock buttons mirror the processor's lock flags. */
    void showLocks();
    /** The console chip's text; lays the footer out again when it changed. */
    void showConsole();
    /** Name editors and library browsers close on a press outside them (VlmViewBrowsers.cpp). */
    void dismissBrowsersOutside (const juce::MouseEvent& e);

    vlm::ui::Segmented outputMode, thruMode;
    vlm::ui::LockButton thruLock { "MIDI Thru" }, outputLock { "Output" };
    vlm::ui::MenuChip consoleChip;
    /** The copy's presets, over the user's library folder (tests point the per-user folders at a
        temporary place). */
    vlm::presets::Library presetLibrary { vlm::presets::Library::Kind::presets };
    std::unique_ptr<VlmProcessor::Contents> presetContents;
    juce::String shownPresetId, shownPresetName;
    bool presetDirty = true;
    bool presetModified = false;
    int presetTicks = 0;
    bool ccShowsDesk = false, ccClickOpensPicker = false, triggerShowsNotes = false;
    // The steps of one pass of one poll, in order (VlmViewPolling.cpp).
    void pollHistory();
    void pollSaves();
    void pollSlotCount();
    void pollSettingsRevision();
    void pollName();
    void pollStateLoads();
    void pollSlotFields();
    void pollMessage (const vlm::SlotSettings& settings);
    void pollTempo (const vlm::SlotSettings& settings);
    void pollLane (const vlm::SlotSettings& settings);
    void pollEnabling (const vlm::SlotSettings& settings);
    void pollFooter();
    void makeFooter();
    /** Drops a value typed in the field panel, so an undo key acts on what was there before. */
    void cancelTypingForHistory();
    // End of polling, keys and overlays.

    //==============================================================================
    // Footer, copies and settings (VlmViewFooter.cpp, VlmViewConsoleMenus.cpp, VlmViewCopies.cpp,
    // VlmViewSettings.cpp). Every menu here is built afresh when it opens and shown
    // asynchronously; its items hold only a weak reference to the view.

    /** The port menu from the Output selector's PORT segment. */
    void showOutputPortMenu();
    /** Fills the port menu: the header, "Velmora port" and every destination. */
    void fillOutputPortMenu (juce::PopupMenu& menu);
    /** The console menu from the console chip. */
    void showConsoleMenu();
    /** The console menu with any component as its target (the console picker's). */
    void showDeskMenu (juce::Component& target);
    /** Appends the console menu's four entries: console, its channel, "Send to" and whether
        this device controls the console. */
    void addDeskMenus (juce::PopupMenu& menu);
    void deskChosen (int console);
    void deskChannelChosen (int channel);
    void deskPortChosen (const vlm::PortRef& ref);
    void outputPortChosen (const vlm::PortRef& ref);

    /** The copy chip in the header and the name box that lies over it while the user names the
        shown copy. */
    vlm::ui::MenuChip copyChip;
    juce::TextEditor copyNameBox;
    /** How many times showCopyName ran since the last naming ended. */
    int copyNameTicks = 0;
    /** One unique name per copy, in the same order. */
    static std::vector<juce::String> copyNames (const std::vector<VlmProcessor*>& copies);
    void fillCopyMenu (juce::PopupMenu& menu);
    void showCopyMenu();
    /** Opens the name box over the chip with the copy's given name, all selected. */
    void beginCopyName();
    /** Shows the chip exactly while the name box is hidden and refreshes its text every eighth
        call; the polling calls it first on every pass. */
    void showCopyName();
    /** Closes the name box, storing the trimmed text when `commit` and it changed. */
    void endCopyName (bool commit);
    void makeCopyChip();
    /** A press anywhere in the view outside the open name box stores the name. */
    void closeCopyNameOutside (const juce::MouseEvent& e);

    /** The header's settings tool: the settings menu, the tool lit while it is open. */
    void showSettingsMenu();
    void fillSettingsMenu (juce::PopupMenu& menu);
    /** Opens the bundled user guide, else the online one; logs what happened when the PDF did
        not open. */
    static void openGuide();
    /** Where the guide lies inside a plug-in bundle. */
    static juce::File guideIn (const juce::File& bundle);
    void makeSettings();

    /** The bug-report and feature-request card, and the update notice and cards over the
        process's update service; all hidden until asked for. */
    /** Built once the view's look is the default, since both measure texts as they are built. */
    std::unique_ptr<vlm::ui::ReportPanel> reportPanel;
    std::unique_ptr<fwk::update_ui::Ui> updates;
    /** What a report includes: versions, the copy's and the user's settings, the log's tail. */
    vlm::ui::ReportPanel::Details reportDetails() const;
    /** Re-places the update notice and lights the settings badge while a newer version is known. */
    void showUpdates();
    /** Sizes, places and shows or hides the update notice in its header space. */
    void placeUpdateNotice();
    // End of footer, copies and settings.

    //==============================================================================
    // Selection, drag and move (VlmViewSelection.cpp).
    std::vector<int> chosenSlots() const;
    void selectSlot (int slot);
    void focusSlot (int slot, bool keepLaneView);
    void showChosen();
    void scrollToSelected();
    void clickSlot (int row, juce::ModifierKeys mods);
    void stepSlot (int delta, bool extend);
    void selectAllSlots();
    /** Adds one slot after the last as one "Add Slot" step, chosen and focused alone. */
    void addSlotAtEnd();
    /** Removes the chosen slots as one step named from the verb ("Remove Slot 3", "Cut 4 Slots");
        the slot that moved into the first removed place, or the new last slot, is chosen and
        focused. Nothing happens to the copy's last slot. */
    void removeChosen (const juce::String& verb);
    /** The "+" button is live below the slot limit, "−" while there is more than one slot. */
    void refreshSignButtons();
    void switchStarted (int slot, bool on);
    void switchEnded (int slot);
    void grabSlot (int row);
    void carrySlots (float y);
    void dropSlots (int row, float y, bool dragged, bool wasClick);
    void putDown();
    void liftGhost();
    void liftChosen (bool lifted);
    int dropBefore (float y) const;
    void moveChosen (int gap);
    void followTrigger();
    bool followHeld() const;
    /** Claims the copy's undo selection for this view (mouse entry, keys, being shown). */
    void claimUndoView();

    //==============================================================================
    // Slot commands, clipboard and undo stepping (VlmViewCommands.cpp, VlmViewSlotMenu.cpp,
    // VlmViewHistory.cpp).

    /** What may be open over the view. Undo and redo wait while any of them says yes, and the
        slot keys leave the key to it while a card or picker shows. Each card and picker sets
        its own when it joins the view; an empty one reads as not showing. */
    struct OpenOverlays
    {
        std::function<bool()> consolePicker, triggerNotesPicker, confirmationCard, reportCard, updateCard, whatsNewCard;
        /** A value field or the signature field is being dragged. */
        std::function<bool()> fieldDragged;
        /** The presets browser shows and took the keyboard focus into its own fields. */
        std::function<bool()> presetsBrowserTakesFocus;
        /** The automations browser shows; it follows the slot that undo or redo focused. */
        std::function<void (int slot)> automationsBrowserFollow;
    };
    OpenOverlays overlays;

    /** The slot clipboard becomes the chosen slots, in list order, without library marks. */
    void copySlots();
    /** copySlots, then removes the chosen slots as "Cut ..." */
    void cutSlots();
    /** The clipboard's slots after the last chosen slot, as one "Paste ..." step. */
    void pasteSlots();
    /** Copies of the chosen slots after the last of them, as one "Duplicate ..." step. */
    void duplicateSlots();
    bool canPasteSlots() const;
    /** Inserts before `position`, chooses what went in (the first focused) and tells the lane
        when the list was full. The caller holds the undo step. */
    void insertCopies (int position, const std::vector<vlm::SlotCopy>& copies);
    /** Inserts before `position` and lays out the rows: how many went in. No selection change,
        no message. */
    int insertSlotsAt (int position, const std::vector<vlm::SlotCopy>& copies);
    /** The whole automation of the slot (clamped) onto the curve clipboard. */
    void copyCurveOf (int slot);
    /** The curve clipboard's whole automation into every chosen slot, as one step. */
    void pasteCurve();
    /** The slot menu over the row, shown at the mouse; its items come from slotMenu. */
    void showSlotMenu (int row);
    /** Chooses the row's slot alone unless it is chosen, then builds the slot menu for it. */
    juce::PopupMenu slotMenu (int row);
    /** The slot list's keys: whether the key was taken. */
    bool slotKey (const juce::KeyPress& key);
    /** Undo (true) or redo, said by `sayer`; refused while stepBlockedBy gives a reason. */
    void stepHistory (bool undo, vlm::ui::GridEditor& sayer);
    /** The reason a card or picker gives while it shows over the view; empty when none does. */
    juce::String overlayShowing() const;
    /** Why undo and redo must wait now; empty when they need not. */
    juce::String stepBlockedBy() const;
    /** Shows the selection a step stored; the lane keeps its view when the slot it followed,
        known by `focusedToken`, is focused again. */
    void showStep (const vlm::undo::View& view, bool structural, uint32_t focusedToken);
    /** The header bar's Undo and Redo: through the lane, then the keyboard focus goes back. */
    void stepFromHeader (bool undo);
    /** Closes every typing editor without keeping what was typed, and the chosen-slots step. */
    void endAllTyping();
    /** Whether a value field or the signature field is being dragged. */
    bool fieldBeingDragged() const;
    /** Copies of the chosen slots in list order, their library marks cleared. */
    std::vector<vlm::SlotCopy> copiesOfChosen() const;

    /** verb + " Slot " + number for one slot, verb + " " + count + " Slots" for more. */
    static juce::String slotsStep (const juce::String& verb, const std::vector<int>& slots);
    static juce::String switchStep (const std::vector<int>& slots, bool on);

    /** Where the drop line shows in the list (0 = hidden), and the ghost's top. */
    int dropLineY = 0;
    bool dropLineShown = false;
    int ghostTop = 0;
    bool ghostShown = false;

    /** Finds the first main view in a component tree, the component itself first. */
    static VlmView* findView (juce::Component* root);

    //==============================================================================
    // Preset and automation glue (VlmViewLibrary.cpp, VlmViewBrowsers.cpp, VlmViewImport.cpp).
    // The presets library is `presetLibrary` above, which the header's preset name reads too.
    vlm::presets::Library automationLibrary { vlm::presets::Library::Kind::automations };
    /** Built by makeLibraryGlue, once the view's look is the default: the browsers set their
        fonts as they are made. */
    std::unique_ptr<fwk::ui::PresetBrowser> presetBrowser, automationBrowser;
    vlm::ui::MiniButton libraryButton { "LIBRARY" }, saveButton { "SAVE" };
    vlm::ui::ConfirmPanel confirm;
    /** The last import or export dialog; it answers even when dropped, and so after the view went. */
    std::shared_ptr<vlm::platform::FileDialog> chooser;
    /** A dialog is open: import and export wait, and the files menu shows them disabled. */
    bool chooserOpen = false;
    /** Reads the chosen files off the message thread; while it reads, Import waits as it does
        for an open dialog. Stops with the view, dropping what it read. */
    vlm::presets::ChosenFilesReader importReader;
    /** The refusal lines and the count of items that came in, of the import in progress. */
    juce::StringArray pendingRefusals;
    int pendingImported = 0;
    /** Moves on every opening and every closing of a browser; a late focus step of an opening
        runs only while it is unchanged. */
    int browserOpenings = 0;
    /** Asks about a pack whose folder exists: the browser's own menu (promptImportConflict) unless
        this is set, as tests do to answer without a menu on screen. */
    std::function<void (fwk::ui::PresetBrowser&, const juce::String& name,
                        std::function<void (fwk::ui::PresetBrowser::ImportChoice)>)>
        askImportConflict;

    /** Builds the buttons, browsers and question card and sets their callbacks (constructor). */
    void makeLibraryGlue();
    void layOutLibraryGlue();

    /** Loads at once, or asks first when the copy holds unsaved changes. */
    void loadPreset (const juce::String& id);
    /** Replaces the copy's state with the preset; nothing happens when it cannot be read. */
    void loadPresetNow (const juce::String& id);
    /** The question's message, from the copy's Output and MIDI Thru locks. */
    juce::String loadQuestion() const;
    /** The header's chevrons over the listed presets, wrapping; an unlisted id starts at an end. */
    void stepPreset (int delta);
    /** Saves the copy into the folder of its preset; false when nothing was written. */
    bool savePreset (const fwk::params::preset::Meta& meta);
    /** The automation into every chosen slot as one undo step. */
    void loadFromLibrary (const juce::String& id);
    /** Saves the focused slot's automation into the folder of its mark. */
    bool saveToLibrary (const fwk::params::preset::Meta& meta);

    void openBrowser (fwk::ui::PresetBrowser& browser, bool saveForm);
    void closeBrowser (fwk::ui::PresetBrowser& browser, bool focusList);
    void closeBrowsers (bool focusList);
    /** Opens a hidden browser on its list, closes a visible one (focus to the slot list). */
    void toggleBrowser (fwk::ui::PresetBrowser& browser);
    /** The header's browse mark and the LIBRARY button follow the browsers' visibility. */
    void showBrowsersOpen();
    /** The browser's rows, folders, current id and default author from its library. */
    void refreshRows (fwk::ui::PresetBrowser& browser);
    juce::String currentIdFor (const fwk::ui::PresetBrowser& browser) const;
    /** The copy's preset id, or "f:Init" when it has none. */
    juce::String currentPresetId() const;
    /** Slot marks (automations) or the preset id follow an entry that moved. */
    void renamedId (const fwk::ui::PresetBrowser& browser, const juce::String& oldId, const juce::String& newId);
    void wireBrowser (fwk::ui::PresetBrowser& browser);
    vlm::presets::Library& libraryOf (const fwk::ui::PresetBrowser& browser);
    /** The ids a folder change keeps in step: the preset id, or every slot's mark. */
    juce::StringArray idsInStep (const fwk::ui::PresetBrowser& browser) const;
    /** Repaints the browser and its list and updates its description pane. */
    void repaintBrowser (fwk::ui::PresetBrowser& browser);
    /** The first visible card of the browser, else its search field. */
    static juce::Component& focusTargetOf (fwk::ui::PresetBrowser& browser);
    /** The question card closed: the open browser, else the slot list takes the keyboard. */
    void focusAfterQuestion();
    /** The presets browser shows: its name or search field takes the keyboard (true). */
    bool focusPresetsBrowser();

    /** Import, Export Folder as Pack and Show in Finder for one library. */
    void fillFilesMenu (vlm::presets::Library& library, juce::PopupMenu& menu);
    void importFiles();
    /** Starts reading the chosen files; installChosen takes over when they are read. */
    void importChosen (const juce::Array<juce::File>& files);
    /** Installs the read files in their order, collects refusals and conflicts, then asks. */
    void installChosen (const std::vector<vlm::presets::ImportReading>& readings);
    /** Asks about each pack whose folder exists, one after another (the bool: automations). */
    void resolvePackCollisions (std::vector<std::pair<vlm::presets::ImportReading, bool>> conflicts, size_t index);
    /** Installs the pack of one conflict as answered, from the reading the import made, then
        asks about the next. */
    void conflictAnswered (const std::vector<std::pair<vlm::presets::ImportReading, bool>>& conflicts, size_t index,
                           fwk::ui::PresetBrowser::ImportChoice choice);
    void exportPack (vlm::presets::Library& library, const juce::String& folder);
    // End of the preset and automation glue.
    // Pickers: the console, CC and program picker, the trigger-note picker and the question
    // asked when several picks go to slots (VlmViewPickers.cpp, VlmViewPickAnswers.cpp).
    vlm::ui::DeskPicker deskPicker;
    vlm::ui::NotePicker notePicker;
    /** The open console picker picks CCs or programs on the plain-MIDI pseudo-console. */
    bool deskPickerCcMode = false;

    /** Builds the cards as hidden children and wires their callbacks; once, from the constructor. */
    void buildPickers();
    /** Covers the view with the cards and places an open card under its anchor again. */
    void layOutPickers();
    /** The card under an anchor field: 800 wide, right of the slot list, inside the view. */
    juce::Rectangle<int> pickerArea (const juce::Component& anchor, int maxHeight) const;
    /** The identity tokens of slot indices (0 for an index above 255). */
    std::vector<uint32_t> tokensOf (const std::vector<int>& slots) const;
    /** The existing slots, ascending, whose token is in the list. */
    std::vector<int> slotsOf (const std::vector<uint32_t>& tokens) const;
    void applyPicks (const std::vector<int>& slots, const std::vector<vlm::desks::Pick>& picks, bool ccMode);
    /** Writes picks into the slots the tokens still name: one pick as one step, several after a
        question. Picks the console does not have are skipped. */
    void applyPicksTo (const std::vector<uint32_t>& tokens, const std::vector<vlm::desks::Pick>& picks, bool ccMode);
    /** Keeps an open console picker on the copy's console and channel (the console menu's choice
        and the concert's console followed by the poll both land here). */
    void deskPickerFollowCopy();
    /** The desk picks are applied to, or null without a console outside CC mode. */
    const vlm::desks::Desk* pickDesk (bool ccMode) const;
    /** The MIDI channel a slot's targets use: its own in CC mode, else the console's. */
    int pickChannel (int slot, bool ccMode) const;
    /** The question for several picks, and its two answers. */
    void askAboutPicks (const std::vector<uint32_t>& tokens, const std::vector<vlm::desks::Pick>& picks, bool ccMode);
    void fanPicks (const std::vector<uint32_t>& tokens, const std::vector<vlm::desks::Pick>& picks,
                   const vlm::desks::Desk& desk, bool ccMode);
    void picksEach (const std::vector<uint32_t>& tokens, const std::vector<vlm::desks::Pick>& picks,
                    const vlm::desks::Desk& desk, bool ccMode);
    /** The set as the trigger notes of the slots the tokens still name, as one step. */
    void applyNotesTo (const std::vector<uint32_t>& tokens, const vlm::NoteSet& notes);
    // End of pickers.
    //==============================================================================

private:
    struct WindowKeys : juce::KeyListener
    {
        explicit WindowKeys (VlmView& v)
            : view (v)
        {
        }
        bool keyPressed (const juce::KeyPress& key, juce::Component*) override { return view.keyPressed (key); }
        VlmView& view;
    };
    struct OutsideClick : juce::MouseListener
    {
        explicit OutsideClick (VlmView& v)
            : view (v)
        {
        }
        void mouseEnter (const juce::MouseEvent&) override { view.claimUndoView(); }
        void mouseDown (const juce::MouseEvent& e) override { view.dismissBrowsersOutside (e); }
        VlmView& view;
    };

    int slotCount() const;
    int clampSlot (int slot) const;
    void refreshRows();
    uint32_t startedCount() const;

    // What the selection shows in the rows and the list (VlmViewRows.cpp).
    void makeRows();
    void markRows();
    void showDropLine();
    void moveGhost();
    void dropGhost();
    void takeGhostPictures();
    int ghostHeight() const;

    float pressInRow = 0.0f; // where the grabbed row was pressed, from its top
    int pictures = 0;        // rows pictured in the ghost

    MainLayout places;
    OutsideClick outsideClick { *this };
    WindowKeys windowKeys { *this };
    juce::WeakReference<juce::Component> keysHost;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VlmView)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VlmView)
};
