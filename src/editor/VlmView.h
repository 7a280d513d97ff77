#pragma once

#include "curve_view/GridEditor.h"
#include "curve_view/LaneTools.h"
#include "curve_view/TempoCard.h"
#include "editor/MainLayout.h"
#include "editor/SlotList.h"
#include "editor/SlotRow.h"
#include "editor/SlotViewport.h"
#include "model/SlotCopy.h"
#include "state/UndoEdits.h"
#include "ui_kit/PowerDot.h"
#include "ui_kit/SignButton.h"
#include "ui_kit/TooltipHost.h"
#include "ui_kit/VlmLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class VlmProcessor;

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
    // Polling and keys.
    void timerCallback() override;
    void parentHierarchyChanged() override;
    bool keyPressed (const juce::KeyPress& key) override;
    /** A value when the key belonged to another plug-in window (that window's result). */
    std::optional<bool> keyForAnotherWindow (const juce::KeyPress& key);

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
