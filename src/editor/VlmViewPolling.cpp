/*
 * Brings the widgets in line with the processor on each timer pass. Changes to the slot list come
 * first, since they can move the selection that later steps read; the focused slot's fields
 * follow, fed from one copy of its settings. Most steps remember what they last showed, in the
 * view or in the widget, and stop when it still matches. The preset title and the note to the host
 * about unsaved changes run on slower tick counters of their own.
 */
#include "editor/PanelTexts.h"
#include "editor/VlmView.h"

#include "curve_view/LengthReadout.h"
#include "model/NoteTexts.h"
#include "model/Preferences.h"
#include "model/ValueTexts.h"
#include "processor/VlmProcessor.h"

// The view never listens to the processor: it polls it 30 times a second. Every write below is
// compared with what the widget holds first, so an idle pass writes nothing and repaints nothing.

namespace
{
// At 30 passes a second this is just under four preset checks a second.
constexpr int kTicksPerPreset = 8;
constexpr float kDimmed = 0.38f;

/** Sets a member of a widget and repaints the widget, only when the value changes. */
template <typename Value> void put (juce::Component& widget, Value& member, const Value& value)
{
    if (member == value)
        return;
    member = value;
    widget.repaint();
}

/** Enabled at full strength, or disabled and dimmed. setEnabled and setAlpha act only on change. */
void setLive (juce::Component& widget, bool live)
{
    widget.setEnabled (live);
    widget.setAlpha (live ? 1.0f : kDimmed);
}

bool isNrpnKind (int kind)
{
    // Both NRPN kinds count as one, so changing between them does not rebind the CC box.
    return kind == (int) vlm::SlotMessage::nrpn || kind == (int) vlm::SlotMessage::nrpn14;
}
} // namespace

// The order matters: pollSlotCount runs before refreshRows and pollName so that neither reads a
// slot that is gone, and pollStateLoads runs before showPreset and pollSlotFields so that both see
// the state after a load.
void VlmView::timerCallback()
{
    showCopyName();
    pollHistory();
    pollSaves();
    pollSlotCount();
    refreshSignButtons();
    followTrigger();
    refreshRows();
    pollSettingsRevision();
    pollName();

    const auto enabled = processor.getSlotSettings (focusedSlot).enabled;
    // Sent without notification, so that showing the state is not taken for a click on the dot.
    if (dot.getToggleState() != enabled)
        dot.setToggleState (enabled, juce::dontSendNotification);

    // The host hears about unsaved changes three times a second at most.
    if (++flushTicks >= kTicksPerFlush)
    {
        flushTicks = 0;
        processor.flushStateChanged();
    }

    pollStateLoads();
    if (++presetTicks >= kTicksPerPreset)
    {
        presetTicks = 0;
        showPreset();
    }

    pollSlotFields();
    pollFooter();
    showConsole();
    deskPickerFollowCopy();
    showUpdates();
}

void VlmView::pollHistory()
{
    const auto canUndo = processor.canUndo();
    const auto canRedo = processor.canRedo();
    if (canUndo == header.canUndo && canRedo == header.canRedo)
        return;
    header.canUndo = canUndo;
    header.canRedo = canRedo;
    header.repaint();
}

void VlmView::pollSaves()
{
    // Only the editor's own copy counts the host's saves, whichever copy is shown. The first
    // pass after a start only takes the count, so an old save is never announced.
    auto* home = sizer.homeCopy;
    if (home == nullptr)
        return;
    const auto saves = home->getHostSaves();
    // With savesSeen at -1 and a count of 5, the first pass only stores 5; a later count of 6 is
    // announced.
    if (saves != savesSeen && savesSeen != -1)
    {
        const auto text = juce::String ("The save reached MainStage.");
        // isFullScreen is a callback that may be unset, so it is tested before it is called.
        if (sizer.isFullScreen && sizer.isFullScreen())
            lane.say (text, false);
        if (tempoCard->isVisible())
            tempoCard->tempoEditor().say (text, false);
    }
    savesSeen = saves;
}

// Follows slots being added or removed. If the list shrinks from 10 to 6 with slot 4 focused, the
// focus stays and slots 6 and up leave the selection; with slot 8 focused, slot 5 alone becomes
// chosen, anchor and focus. Counts on at least one slot being left.
void VlmView::pollSlotCount()
{
    const auto count = slotCount();
    if (count == shownCount)
        return;
    putDown();
    layOutRows();
    for (int i = count; i < vlm::kMaxSlots; ++i)
        chosen.reset ((size_t) i);
    if (focusedSlot < count)
    {
        showChosen();
        return;
    }
    chosen.reset();
    chosen.set ((size_t) (count - 1));
    anchorSlot = count - 1;
    focusSlot (count - 1, false);
}

void VlmView::refreshRows()
{
    // The visible rows and a few either side, so progress shows at 30 Hz without touching the rest.
    const auto y = viewport.getViewPositionY();
    const auto h = viewport.getHeight();
    // If rows were 40 high, a view 200 high scrolled to 400 would show rows 10 to 14 and refresh 6
    // to 19. Both ends are held inside the list.
    const auto from = std::max (y / kRowHeight - 4, 0);
    const auto to = std::min ((y + h) / kRowHeight + 5, shownCount);
    for (int i = from; i < to; ++i)
        rows[(size_t) i]->refresh();
}

void VlmView::pollSettingsRevision()
{
    // Middle-C octave, pencil mode and sends-to-console change how every row reads.
    const auto revision = vlm::mac::revision.load (std::memory_order_relaxed);
    if (revision == macRevisionSeen)
        return;
    macRevisionSeen = revision;
    // Takes in the rows out of view too, which refreshRows does not reach.
    for (auto& row : rows)
        row->repaint();
}

void VlmView::pollName()
{
    // Never under the user's typing.
    if (nameBox.hasKeyboardFocus (true))
        return;
    const auto name = chosenName();
    if (nameBox.getText() == name)
        return;
    nameBox.setText (name, juce::dontSendNotification);
    // Both must move with the text. Otherwise applyName would take a name that came from the
    // processor for the user's typing and write it back as a rename.
    nameBase = name;
    nameApplied = name;
}

void VlmView::pollStateLoads()
{
    const auto loads = processor.getLoadRevision();
    if (loads == stateLoadsSeen)
        return;
    stateLoadsSeen = loads;
    // A load can change the preset's contents while its id stays the same, so the id alone would
    // not show it.
    presetDirty = true;
    if (chosen.count() <= 1)
        return;
    // After a load the chosen numbers stand for the loaded slots, not the ones the user picked, so
    // a multiple choice shrinks to the focused slot, clamped to the list.
    const auto keep = clampSlot (focusedSlot);
    chosen.reset();
    chosen.set ((size_t) keep);
    anchorSlot = keep;
    focusSlot (keep, false);
}

// Reads the focused slot's settings once and passes them to the four pollers below, so that they
// all work from the same values.
void VlmView::pollSlotFields()
{
    const auto settings = processor.getSlotSettings (focusedSlot);

    put (timeMode, timeMode.selected, (int) settings.timeMode);
    put (curveShape, curveShape.selected, vlm::panel::curveSegment (settings.curve));

    const auto suffix = vlm::panel::lengthSuffix (settings.timeMode, settings.duration);
    if (lengthField.suffix != suffix)
    {
        // The new suffix is followed by a forced refresh, since the pass over the fields further
        // down does not force one.
        lengthField.suffix = suffix;
        lengthField.refresh (true);
    }

    pollMessage (settings);

    const auto notes = processor.getTriggerNotes (focusedSlot);
    const auto showsNotes = notes.size() >= 2;
    // The click is swapped only when the slot crosses between one note and several. With two or
    // more it opens the note picker; an empty function takes it away again. The text is set on
    // every pass, because the notes can change while there are still several.
    if (showsNotes != triggerShowsNotes)
    {
        triggerShowsNotes = showsNotes;
        juce::Component::SafePointer<VlmView> self (this);
        triggerField.setFixedClick (showsNotes ? std::function<void()> (
                                                     [self]
                                                     {
                                                         if (self != nullptr)
                                                             self->openNotePicker();
                                                     })
                                               : std::function<void()>());
    }
    triggerField.setFixedText (showsNotes ? vlm::notes::shortText (notes) : juce::String());

    put (mainStageToggle, mainStageToggle.on, settings.followsHostTempo);
    put (beatChip, beatChip.unit, (vlm::BeatUnit) settings.beatUnit);
    put (startsOnChip, startsOnChip.grid, (vlm::StartGrid) settings.startGrid);
    beatChip.slot = focusedSlot;
    startsOnChip.slot = focusedSlot;

    pollTempo (settings);

    // Comes after pollMessage and pollTempo, which can rebind the CC box or change a field's text.
    for (auto* field : { &triggerField, &ccField, &channelField, &startField, &endField, &lengthField, &tempoField })
        field->refresh (false);
    signatureField.refresh();

    pollLane (settings);
    pollEnabling (settings);
}

void VlmView::pollMessage (const vlm::SlotSettings& settings)
{
    const auto kind = vlm::panel::shownMessageKind (settings);
    const auto nrpn = isNrpnKind (kind);
    // Rebinds the box only on a change to or from NRPN, not on every pass.
    if (nrpn != ccIsNrpn)
    {
        ccIsNrpn = nrpn;
        bindCcBox();
    }

    const auto label = processor.getDeskLabel (focusedSlot);
    const auto deskIndex = processor.getDeskIndex();
    const auto showsDesk = vlm::panel::showsConsoleTarget (label, deskIndex);
    const auto caption = vlm::panel::caption (label, deskIndex, kind);
    put (ccField, ccField.caption, caption);
    put (messageMenu, messageMenu.caption, caption);

    // The fan's label is asked for only when the slot has a fan.
    juce::String fan;
    // A console target goes before the fan, whose label then stays empty.
    if (! showsDesk && processor.getFanSize (focusedSlot) > 0)
        fan = processor.getFanLabel (focusedSlot);
    const auto opensPicker = vlm::panel::ccClickOpensPicker (kind, fan);

    // The click has three forms: the console picker, the CC picker, or none. It is rebuilt only
    // when one of the two flags flips.
    if (showsDesk != ccShowsDesk || opensPicker != ccClickOpensPicker)
    {
        // Must be worked out before ccShowsDesk is overwritten, or the layout would never follow
        // the change.
        const auto deskChanged = showsDesk != ccShowsDesk;
        ccShowsDesk = showsDesk;
        ccClickOpensPicker = opensPicker;
        juce::Component::SafePointer<VlmView> self (this);
        // Stays empty when neither case holds, which clears the fixed click.
        std::function<void()> click;
        if (showsDesk)
            click = [self]
            {
                if (self != nullptr)
                    self->openDeskPicker();
            };
        else if (opensPicker)
            click = [self]
            {
                if (self != nullptr)
                    self->openCcPicker (false);
            };
        ccField.setFixedClick (std::move (click));
        // A console target widens the CC field over the Channel field.
        if (deskChanged)
            resized();
    }

    ccField.setFixedText (vlm::panel::ccFixedText (settings, kind, showsDesk, label, fan));
    messageMenu.tooltip = vlm::panel::messageTooltip (settings, kind, showsDesk);
}

void VlmView::pollTempo (const vlm::SlotSettings& settings)
{
    const auto musical = settings.timeMode != (int) vlm::TimeMode::seconds;
    const auto tempo = vlm::panel::shownTempo (settings, processor.getHostTempo());
    // A slot timed in seconds has no tempo end to ask for, so its chip never shows as automated.
    const auto end = musical ? processor.getTempoEnd (focusedSlot) : std::optional<float>();

    put (tempoChip, tempoChip.automated, end.has_value());
    put (tempoChip, tempoChip.windowOpen, tempoCard->isVisible());

    const auto arrow = vlm::panel::tempoArrow (end, tempo);
    // One key stands for host following, arrow and tempo together, so a single comparison decides
    // whether the field needs new text.
    const auto key = vlm::panel::tempoKey (settings.followsHostTempo, arrow, tempo);
    if (key == tempoShown)
        return;
    tempoShown = key;
    // While the slot follows the host, the tempo and arrow are a fixed text; otherwise that text
    // is empty and the field shows its own value with the arrow as suffix.
    tempoField.setFixedText (settings.followsHostTempo ? vlm::trimmedNumber (tempo) + arrow : juce::String());
    tempoField.suffix = arrow;
    tempoField.refresh (true);
}

void VlmView::pollLane (const vlm::SlotSettings& settings)
{
    const auto musical = settings.timeMode != (int) vlm::TimeMode::seconds;
    if (laneTools.isMusical() != musical)
        laneTools.setMusical (musical);
    lane.refresh();
    laneTools.refresh();

    auto readout = vlm::ui::lengthReadout (processor, focusedSlot);
    const auto deskIndex = processor.getDeskIndex();
    // The pick is tested against the current console's tables step by step, since it may name a
    // strip or control this console lacks. In that case the readout simply goes without the
    // console part.
    if (const auto pick = processor.getDeskPick (focusedSlot);
        pick.has_value() && deskIndex >= 0 && deskIndex < vlm::desks::kNumDesks)
    {
        const auto strips = vlm::desks::stripsOf (vlm::desks::kDesks[(size_t) deskIndex]);
        if (pick->strip >= 0 && pick->strip < (int) strips.size())
        {
            const auto controls = vlm::desks::controlsOf (strips[(size_t) pick->strip]);
            if (pick->control >= 0 && pick->control < (int) controls.size())
            {
                // The tail belongs at the very end: after the glyph if there is one, otherwise
                // straight onto the first part.
                const auto tail = vlm::panel::readoutConsoleTail (processor.getDeskLabel (focusedSlot),
                                                                  controls[(size_t) pick->control].scale);
                (readout.hasGlyph ? readout.after : readout.before) += tail;
            }
        }
    }
    lane.setReadout (readout);
}

void VlmView::pollEnabling (const vlm::SlotSettings& settings)
{
    const auto program = settings.message == vlm::kProgramChangeKind;
    const auto drawn = settings.curve == (int) vlm::CurveKind::drawn;
    const auto musical = settings.timeMode != (int) vlm::TimeMode::seconds;
    const auto dash = program ? juce::String::fromUTF8 ("\xe2\x80\x94") : juce::String();

    // A program change has no start or end value to show, so both fields get a dash; any other
    // kind clears it again.
    startField.setFixedText (dash);
    endField.setFixedText (dash);
    // Only a drawn curve disables start and end, as its shape comes from the drawing. A program
    // change disables the curve choice instead.
    setLive (startField, ! drawn);
    setLive (endField, ! drawn);
    setLive (curveShape, ! program);
    // The widgets have different types, so the list needs the casts to one common pointer type.
    for (juce::Component* widget : { (juce::Component*) &tempoField, (juce::Component*) &mainStageToggle,
                                     (juce::Component*) &beatChip, (juce::Component*) &signatureField })
        setLive (*widget, musical);
    // While the tempo card is open the chip stays live even for a slot in seconds.
    setLive (tempoChip, musical || tempoCard->isVisible());
}

void VlmView::showPreset()
{
    const auto id = vlm::panel::presetIdOrInit (processor.getPresetId());
    // The preset file is read again only when the id moved or the whole state was replaced.
    if (presetDirty || id != shownPresetId)
    {
        shownPresetId = id;
        presetDirty = false;
        presetContents = processor.contentsOf (presetLibrary.wrapperFor (id));
    }

    // Stays unset when the library has no entry with this id; presetTitle then has the stored name
    // and the id to go by.
    std::optional<juce::String> entryName;
    for (const auto& entry : presetLibrary.entries)
        if (entry.id == id)
        {
            entryName = entry.name;
            break;
        }

    const auto name = vlm::panel::presetTitle (processor.getPresetName(), entryName, id);
    if (name != shownPresetName)
    {
        shownPresetName = name;
        header.presetName = name;
        header.repaint();
    }

    // Compared afresh on each call, as an edit changes the answer without moving the id. A preset
    // whose contents could not be had counts as modified.
    const auto modified = presetContents == nullptr || ! processor.holds (*presetContents);
    if (modified != presetModified)
    {
        presetModified = modified;
        header.modified = modified;
        header.repaint();
    }
}
