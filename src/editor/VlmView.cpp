#include "editor/VlmView.h"

#include "editor/LookStack.h"
#include "model/Preferences.h"
#include "platform/WindowLayer.h"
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
    viewport.setViewedComponent (&list, false);
    list.onKey = [this] (const juce::KeyPress& key) { return listKey (key); };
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

    addAndMakeVisible (lane);
    lane.chosenSlots = [this] { return chosenSlots(); };
    lane.keyPreHandler = [this] (const juce::KeyPress& key) { return keyForAnotherWindow (key); };
    laneTools.showHistory = false;

    addChildComponent (*tempoCard);
    tempoCard->onClosed = [this] { list.grabKeyboardFocus(); };

    addMouseListener (&outsideClick, true);

    setSize (kWidth, kHeight);

    chosen.reset();
    chosen.set (0);
    anchorSlot = 0;
    focusSlot (0, false);

    startTimerHz (kPollHz);
}

VlmView::~VlmView()
{
    juce::PopupMenu::dismissAllActiveMenus();
    // The name box losing the focus while it goes must not close a rename into members that
    // are already gone.
    nameBox.onFocusLost = nullptr;
    nameBox.onTextChange = nullptr;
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
    if (auto* host = keysHost.get())
        host->removeKeyListener (&windowKeys);
    stopTimer();
    processor.dropUndoView (this);
    processor.flushStateChanged();
    vlm::looks::remove (looks);
}

int VlmView::slotCount() const
{
    return juce::jlimit (1, vlm::kMaxSlots, processor.getSlotCount());
}

int VlmView::clampSlot (int slot) const
{
    return juce::jlimit (0, slotCount() - 1, slot);
}

uint32_t VlmView::startedCount() const
{
    return (uint32_t) (processor.getLastStarted() >> 32);
}

void VlmView::claimUndoView()
{
    vlm::undo::View view;
    view.focused = focusedSlot;
    view.chosen = chosen;
    processor.takeUndoView (view, this);
}

//==============================================================================
void VlmView::timerCallback()
{
    // The host-save notice: in full screen by the lane, and by an open tempo window.
    if (auto* home = sizer.homeCopy)
    {
        const auto saves = home->getHostSaves();
        if (saves != savesSeen && savesSeen != -1)
        {
            if (sizer.isFullScreen && sizer.isFullScreen())
                lane.say ("The save reached MainStage.", false);
            if (tempoCard->isVisible())
                tempoCard->tempoEditor().say ("The save reached MainStage.", false);
        }
        savesSeen = saves;
    }

    const auto count = slotCount();
    if (count != shownCount)
    {
        putDown();
        layOutRows();
        for (int i = count; i < vlm::kMaxSlots; ++i)
            chosen.reset ((size_t) i);
        if (focusedSlot < count)
            showChosen();
        else
        {
            chosen.reset();
            chosen.set ((size_t) (count - 1));
            anchorSlot = count - 1;
            focusSlot (count - 1, false);
        }
    }

    refreshSignButtons();
    followTrigger();
    refreshRows();

    const auto revision = vlm::mac::revision.load (std::memory_order_relaxed);
    if (revision != macRevisionSeen)
    {
        macRevisionSeen = revision;
        for (auto& row : rows)
            row->repaint();
    }

    const auto enabled = processor.getSlotSettings (focusedSlot).enabled;
    if (dot.getToggleState() != enabled)
        dot.setToggleState (enabled, juce::dontSendNotification);

    if (++flushTicks >= kTicksPerFlush)
    {
        flushTicks = 0;
        processor.flushStateChanged();
    }

    const auto loads = processor.getLoadRevision();
    if (loads != stateLoadsSeen)
    {
        stateLoadsSeen = loads;
        if (chosen.count() > 1)
        {
            const auto keep = clampSlot (focusedSlot);
            chosen.reset();
            chosen.set ((size_t) keep);
            anchorSlot = keep;
            focusSlot (keep, false);
        }
    }

    lane.refresh();
    laneTools.refresh();

    const auto status = processor.getOutputStatus();
    const auto live = processor.isOutputLive();
    if (status != outputStatus || live != outputLive)
    {
        outputStatus = status;
        outputLive = live;
        repaint (footerArea);
    }
}

void VlmView::refreshRows()
{
    const auto y = viewport.getViewPositionY();
    const auto h = viewport.getHeight();
    const auto from = std::max (y / kRowHeight - 4, 0);
    const auto to = std::min ((y + h) / kRowHeight + 5, shownCount);
    for (int i = from; i < to; ++i)
        rows[(size_t) i]->refresh();
}

void VlmView::parentHierarchyChanged()
{
    if (getParentComponent() != nullptr)
    {
        hadParent = true;
        if (! isTimerRunning())
        {
            savesSeen = -1;
            triggerSeen = startedCount();
            startTimerHz (kPollHz);
        }
    }
    else if (hadParent)
        stopTimer();

    auto* top = getTopLevelComponent();
    auto* target = top == this ? nullptr : top;
    if (target == keysHost.get())
        return;
    if (auto* old = keysHost.get())
        old->removeKeyListener (&windowKeys);
    keysHost = target;
    if (target != nullptr)
        target->addKeyListener (&windowKeys);
}

VlmView* VlmView::findView (juce::Component* root)
{
    if (root == nullptr)
        return nullptr;
    if (auto* view = dynamic_cast<VlmView*> (root))
        return view;
    for (auto* child : root->getChildren())
        if (auto* view = findView (child))
            return view;
    return nullptr;
}

std::optional<bool> VlmView::keyForAnotherWindow (const juce::KeyPress& key)
{
    auto* window = vlm::ui::keyEventWindow();
    if (window == nullptr)
        return std::nullopt;
    VlmView* found = nullptr;
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
    {
        auto* peer = juce::ComponentPeer::getPeer (i);
        if (vlm::ui::windowOfView (peer->getNativeHandle()) != window)
            continue;
        if (auto* view = findView (&peer->getComponent()))
        {
            if (found != nullptr && found != view)
                return std::nullopt;
            found = view;
        }
    }
    if (found == nullptr || found == this)
        return std::nullopt;
    juce::Component::unfocusAllComponents();
    auto* peer = found->getPeer();
    return peer != nullptr && peer->handleKeyPress (key);
}

bool VlmView::keyPressed (const juce::KeyPress& key)
{
    if (const auto other = keyForAnotherWindow (key))
        return *other;
    claimUndoView();

    const auto mods = key.getModifiers();
    const auto isKey = [&key] (char c) {
        return key.getKeyCode() == c ||
               key.getKeyCode() == juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) c);
    };
    // On Linux Command is Ctrl, so only Shift and Alt count against it.
    const auto commandF = mods.isCommandDown() && ! mods.isShiftDown() && ! mods.isAltDown() && isKey ('F');
    if (! commandF || ! sizer.isFullScreen || ! sizer.setFullScreen)
        return false;
    if (auto* peer = getPeer())
        if (vlm::ui::hostTextHasKeys (peer->getNativeHandle()))
            return false;
    sizer.setFullScreen (! sizer.isFullScreen());
    return true;
}
