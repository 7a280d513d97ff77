/*
 * Builds the main view around one copy, takes it down again and holds the small slot helpers both
 * rely on. The constructor pushes the look, creates and wires the widgets, then sizes the view,
 * selects slot 0 and starts the poll. The destructor silences callbacks and closes open undo steps
 * before the members go.
 */
#include "editor/VlmView.h"

#include "editor/LookStack.h"
#include "model/Preferences.h"
#include "processor/VlmProcessor.h"

VlmView::VlmView (VlmProcessor& p)
    : processor (p)
    , lane (p, 0)
    , laneTools (lane, *this)
    , tooltips (this, 700)
{
    // The look is the default before any of the view's texts are measured.
    vlm::looks::push (looks);

    tempoCard = std::make_unique<vlm::ui::TempoCard> (processor);
    triggerSeen = startedCount();
    setWantsKeyboardFocus (true);
    buildHeader();

    makeRows();
    // The false leaves ownership here: the list is a member, so the viewport must not delete it.
    viewport.setViewedComponent (&list, false);
    list.onKey = [this] (const juce::KeyPress& key) { return slotKey (key); };
    list.onFocusChange = [this] { repaint (viewport.getBounds()); };
    addAndMakeVisible (viewport);

    addButton.setComponentID ("addSlot");
    removeButton.setComponentID ("removeSlot");
    for (auto* button : { &addButton, &removeButton })
    {
        button->setWantsKeyboardFocus (false);
        addAndMakeVisible (*button);
    }
    addButton.onClick = [this] { addSlotAtEnd(); };
    removeButton.onClick = [this] { removeChosen ("Remove"); };

    dot.setWantsKeyboardFocus (false);
    dot.setClickingTogglesState (true);
    addAndMakeVisible (dot);
    buildFieldPanel();
    overlays.fieldDragged = [this] { return fieldBeingDragged(); };

    addAndMakeVisible (lane);
    lane.chosenSlots = [this] { return chosenSlots(); };
    lane.keyPreHandler = [this] (const juce::KeyPress& key) { return keyForAnotherWindow (key); };
    lane.historyHook = [this] (bool undo) { stepHistory (undo, lane); };
    laneTools.showsHistory = false;

    addChildComponent (*tempoCard);
    tempoCard->onClosed = [this] { list.grabKeyboardFocus(); };
    tempoCard->tempoEditor().historyHook = [this] (bool undo) { stepHistory (undo, tempoCard->tempoEditor()); };

    makeFooter();
    makeLibraryGlue();
    buildPickers();
    makeCopyChip();
    makeSettings();

    // With true, presses and mouse entries on nested children reach outsideClick too, not just
    // those on the view itself.
    addMouseListener (&outsideClick, true);

    // Sizing runs resized() at once, so the widgets it lays out must exist by now.
    setSize (kWidth, kHeight);

    chosen.reset();
    chosen.set (0);
    anchorSlot = 0;
    focusSlot (0, false);

    showPreset();
    startTimerHz (kPollHz);
}

VlmView::~VlmView()
{
    juce::PopupMenu::dismissAllActiveMenus();
    // Learning must not outlive the card that shows what is learned.
    notePicker.setLearning (false);
    // The name box losing the focus while it goes must not close a rename into members that
    // are already gone.
    nameBox.onFocusLost = nullptr;
    nameBox.onTextChange = nullptr;
    // A copy name being typed is stored, as a press elsewhere would store it.
    endCopyName (true);
    copyNameBox.onFocusLost = nullptr;
    // A step still open would outlive the view in the processor, so each flag that is set ends its
    // step here.
    if (chosenEditOpen)
    {
        chosenEditOpen = false;
        processor.endStep();
    }
    if (switchStepOpen)
    {
        switchStepOpen = false;
        processor.endStep();
    }
    removeMouseListener (&outsideClick);
    // The host is held weakly and may be gone already; if not, it must drop windowKeys before that
    // member dies.
    if (auto* host = keysHost.get())
        host->removeKeyListener (&windowKeys);
    stopTimer();
    processor.dropUndoView (this);
    processor.flushStateChanged();
    vlm::looks::remove (looks);
}

int VlmView::slotCount() const
{
    // The lower bound of 1 keeps clampSlot's range valid: a count of 0 becomes 1, so slot 5 clamps
    // to 0.
    return juce::jlimit (1, vlm::kMaxSlots, processor.getSlotCount());
}

int VlmView::clampSlot (int slot) const
{
    return juce::jlimit (0, slotCount() - 1, slot);
}

uint32_t VlmView::startedCount() const
{
    // The count is the upper 32 bits: 0x0000000300000007 gives 3.
    return (uint32_t) (processor.getLastStarted() >> 32);
}

void VlmView::claimUndoView()
{
    vlm::undo::View view;
    view.focused = focusedSlot;
    view.chosen = chosen;
    // Passing this marks the owner; the destructor hands the same pointer to dropUndoView.
    processor.takeUndoView (view, this);
}

