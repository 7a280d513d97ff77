/*
 * Builds the header and the panel of slot fields, and turns each edit into one undo step over the
 * chosen slots. A gesture runs in three parts: startChosenEdit opens a step and watches the
 * values, spread copies the focused slot's value to the other chosen slots on each change, and
 * endChosenEdit closes the step. Menus, chips and toggles have no gesture, so setOnChosen and
 * setOnSlot open and close a step in one call. bindSlot points the widgets at the focused slot and
 * has to run again whenever that slot changes; the callbacks read focusedSlot and the chosen slots
 * when they fire, so they need no rewiring.
 */
#include "editor/VlmView.h"

#include "model/ValueTexts.h"
#include "processor/SlotNames.h"
#include "processor/Version.h"
#include "processor/VlmProcessor.h"
#include "ui_kit/KitText.h"
#include "ui_kit/Theme.h"

namespace
{
constexpr const char* kFamily = "Segoe UI Variable Text";

/** The one binder of the panel's fields: the slot field a widget edits, its caption, the quiet
    writer and the hooks that make every gesture one step over the chosen slots. */
template <typename Widget> void bindField (VlmView& view, Widget& widget, vlm::Field field, const juce::String& caption)
{
    widget.caption = caption;
    // The callbacks hold the view by reference, so the widget must not call them once the view is
    // gone.
    widget.writer = [&view] (juce::RangedAudioParameter& parameter, float value)
    { view.processor.writeQuietly (parameter, value); };
    // The step's name is made when the gesture starts, so it counts the slots chosen at that
    // moment rather than at binding.
    widget.onEditStart = [&view, field, caption]
    { view.startChosenEdit (field, VlmView::onSlots (caption, view.chosenSlots())); };
    // By now the widget has written the focused slot's own value, and spread carries it to the
    // rest.
    widget.onChange = [&view, field] { view.spread (field, view.focusedSlot); };
    widget.onEditEnd = [&view] { view.endChosenEdit(); };
    widget.onTypingDone = [&view] { view.list.grabKeyboardFocus(); };
}
} // namespace

// Slot numbers are stored from 0 and shown from 1: "Trigger" with { 2 } gives "Trigger on Slot 3",
// and with { 0, 1, 4 } gives "Trigger on 3 Slots".
juce::String VlmView::onSlots (const juce::String& field, const std::vector<int>& slots)
{
    if (slots.size() == 1)
        return field + " on Slot " + juce::String (slots.front() + 1);
    return field + " on " + juce::String ((int) slots.size()) + " Slots";
}

//==============================================================================
void VlmView::buildHeader()
{
    header.brand = "Ferrowick";
    header.title = "Velmora";
    header.version = juce::String ("v") + vlm::kVersion;
    header.flags = fwk::ui::HeaderBar::undoRedoPart | fwk::ui::HeaderBar::settingsPart | fwk::ui::HeaderBar::presetPart;
    header.onUndo = [this] { stepFromHeader (true); };
    header.onRedo = [this] { stepFromHeader (false); };
    // A starting value for the two buttons; it is read once here and doesn't follow the history by
    // itself.
    header.canUndo = processor.canUndo();
    header.canRedo = processor.canRedo();
    header.setBeepBoopCog (true);
    header.capCentredText = true;
    header.brandSize = 10.2f;
    header.titleSize = 13.0f;
    header.versionSize = 10.4f;
    header.presetNameSize = 14.0f;
    addAndMakeVisible (header);
}

void VlmView::buildFieldPanel()
{
    const auto theme = fwk::ui::theme::current();

    nameBox.setComponentID ("slotName");
    nameBox.setFont (fwk::ui::text::font (kFamily, 13.5f, false));
    nameBox.setTextToShowWhenEmpty ("Name this slot", theme->textFaint);
    nameBox.setInputRestrictions (vlm::SlotNames::kMaxNameLength);
    nameBox.setMultiLine (false);
    nameBox.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    nameBox.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    nameBox.setColour (juce::TextEditor::textColourId, theme->text);
    nameBox.setColour (juce::TextEditor::focusedOutlineColourId, theme->focusRing);
    nameBox.setColour (juce::TextEditor::highlightColourId, theme->selection);
    nameBox.setColour (juce::CaretComponent::caretColourId, theme->accentBright);
    // The name is applied on each text change, not at Return. Return and Escape differ in the flag
    // they hand to endNameTyping.
    nameBox.onTextChange = [this] { applyName(); };
    nameBox.onReturnKey = [this] { endNameTyping (true); };
    nameBox.onEscapeKey = [this] { endNameTyping (false); };
    // Leaving the box closes the rename, so later typing starts a new one, and the last applied
    // name becomes the base for it.
    nameBox.onFocusLost = [this]
    {
        processor.endRename();
        nameBase = nameApplied;
    };
    addAndMakeVisible (nameBox);

    // signatureField has a type of its own and can't join this array of pointers, so it is handled
    // separately here and in the other loops over the fields.
    for (auto* field : { &triggerField, &ccField, &channelField, &startField, &endField, &lengthField, &tempoField })
        addAndMakeVisible (*field);
    addAndMakeVisible (signatureField);

    // bindField has to come first: the two assignments below replace the onEditStart and onChange
    // it sets, while its writer, onEditEnd and onTypingDone stay in use.
    bindField (*this, triggerField, vlm::Field::note, "Trigger");
    // Changing the trigger also clears the slots' note sets, so the notes are watched as well as
    // the values. watchNotes comes after startChosenEdit because that call opens the step.
    triggerField.onEditStart = [this]
    {
        const auto slots = chosenSlots();
        startChosenEdit (vlm::Field::note, onSlots ("Trigger", slots));
        processor.watchNotes (slots);
    };
    triggerField.onChange = [this]
    {
        // A typed or dragged Trigger Note replaces any note set.
        spread (vlm::Field::note, focusedSlot);
        for (const auto slot : chosenSlots())
            processor.clearTriggerNotes (slot);
    };
    triggerField.fixedTextReserve = 36.0f;
    bindField (*this, channelField, vlm::Field::ch, "Channel");
    bindField (*this, startField, vlm::Field::start, "Start");
    bindField (*this, endField, vlm::Field::end, "End");
    bindField (*this, lengthField, vlm::Field::len, "Length");
    bindField (*this, tempoField, vlm::Field::bpm, "Tempo");
    bindField (*this, signatureField, vlm::Field::sig, "Signature");

    // The box edits either of two parameters, and ccIsNrpn can change with each bindSlot.
    // bindField would fix the field and caption for good, so this box is wired by hand and asks
    // for the field at every use.
    const auto ccFieldNow = [this] { return ccIsNrpn ? vlm::Field::nrpn : vlm::Field::cc; };
    ccField.writer = [this] (juce::RangedAudioParameter& parameter, float value)
    { processor.writeQuietly (parameter, value); };
    ccField.onEditStart = [this, ccFieldNow]
    { startChosenEdit (ccFieldNow(), onSlots (ccIsNrpn ? "NRPN" : "CC", chosenSlots())); };
    ccField.onChange = [this, ccFieldNow] { spread (ccFieldNow(), focusedSlot); };
    ccField.onEditEnd = [this] { endChosenEdit(); };
    ccField.onTypingDone = [this] { list.grabKeyboardFocus(); };

    for (auto* field : { &triggerField, &ccField, &channelField, &startField, &endField, &lengthField, &tempoField })
        field->onTab = [this, field] (bool backwards) { tabFrom (field, backwards); };
    signatureField.onTab = [this] (bool backwards) { tabFrom (&signatureField, backwards); };

    dot.onClick = [this] { switchFromDot(); };
    messageMenu.onClick = [this] { showMessageMenu(); };
    addAndMakeVisible (messageMenu);
    triggerMenu.caption = "Trigger";
    triggerMenu.onClick = [this] { showTriggerMenu(); };
    addAndMakeVisible (triggerMenu);
    // The stored value is the reverse of the toggle's state at the click: on writes 0, off writes
    // 1. pollNow then brings the panel up to date without waiting for the timer.
    mainStageToggle.onClick = [this]
    {
        setOnChosen (vlm::Field::tsrc, mainStageToggle.on ? 0.0f : 1.0f, "MainStage Tempo");
        pollNow();
    };
    addAndMakeVisible (mainStageToggle);

    tempoChip.setComponentID ("tempoChip");
    tempoChip.onClick = [this] { toggleTempo(); };
    addAndMakeVisible (tempoChip);
    beatChip.setComponentID ("beatChip");
    // A chip's pick goes to the chosen slots when the slot it showed is one of them, else to
    // that slot alone (the focus may have moved while its menu was open).
    const auto chipPicked = [this] (vlm::Field field, float value, int slot, const char* name)
    {
        // The slot was noted when the chip was showing it and may have gone since. The range is
        // checked before chosen.test, where a negative number would turn into a huge index.
        if (slot < 0 || slot >= slotCount())
            return;
        if (chosen.test ((size_t) slot))
            setOnChosen (field, value, name);
        else
            setOnSlot (slot, field, value, name);
        pollNow();
    };
    // chipPicked is a local of this method, so the handler keeps a copy; a reference would dangle
    // as soon as buildFieldPanel returned.
    beatChip.onChange = [chipPicked] (vlm::BeatUnit unit, int slot)
    { chipPicked (vlm::Field::beat, (float) unit, slot, "Beat"); };
    addAndMakeVisible (beatChip);
    tempoField.textInset = 27.0f;
    startsOnChip.setComponentID ("startsOnChip");
    startsOnChip.onChange = [chipPicked] (vlm::StartGrid grid, int slot)
    { chipPicked (vlm::Field::grid, (float) grid, slot, "Starts On"); };
    addAndMakeVisible (startsOnChip);

    // The segment's index is written as the parameter's value, so SECONDS is 0, BEATS 1 and BARS
    // 2. Reordering the labels would change what a stored value means.
    timeMode.labels = { "SECONDS", "BEATS", "BARS" };
    timeMode.onChange = [this] (int segment) { setOnChosen (vlm::Field::mode, (float) segment, "Time"); };
    addAndMakeVisible (timeMode);
    curveShape.labels = { "DRAWN", "LINEAR", "EXP", "LOG", "S-CURVE" };
    curveShape.setComponentID ("curve");
    curveShape.onChange = [this] (int segment) { chooseCurve (segment); };
    addAndMakeVisible (curveShape);
}

// Copies rectangles that are already worked out in places, so the layout has to be computed before
// this is called. Nothing is measured here.
void VlmView::layOutFields()
{
    header.setBounds (places.header);
    triggerField.setBounds (places.trigger);
    triggerMenu.setBounds (places.triggerMenu);
    startsOnChip.setBounds (places.startsOnChip);
    ccField.setBounds (places.cc);
    messageMenu.setBounds (places.messageMenu);
    channelField.setBounds (places.channel);
    channelField.setVisible (places.channelShown);
    startField.setBounds (places.start);
    endField.setBounds (places.end);
    tempoField.setBounds (places.tempo);
    signatureField.setBounds (places.signature);
    mainStageToggle.setBounds (places.mainStageToggle);
    beatChip.setBounds (places.beatChip);
    tempoChip.setBounds (places.tempoChip);
    timeMode.setBounds (places.timeMode);
    lengthField.setBounds (places.length);
    curveShape.setBounds (places.curve);
    layOutNameBox();
}

// Does the timer's work at once. flushTicks is put back afterwards, so an extra poll doesn't count
// as a timer tick: if it was 5 before the call, it is 5 after.
void VlmView::pollNow()
{
    const auto ticks = flushTicks;
    timerCallback();
    flushTicks = ticks;
}

//==============================================================================
void VlmView::bindSlot()
{
    // The rename belongs to the slot that was in focus until now, so it is closed before anything
    // is bound to the new one.
    processor.endRename();

    const auto slot = focusedSlot;
    // The old attachment goes first, so the dot stops following the previous slot even when the
    // new one has no such parameter.
    dotAttachment.reset();
    if (auto* on = processor.slotParameter (slot, vlm::Field::on))
    {
        dotAttachment = std::make_unique<juce::ParameterAttachment> (
            *on, [this] (float value) { dot.setToggleState (value >= 0.5f, juce::dontSendNotification); });
        // An attachment reports changes from here on; without this call the dot would keep the
        // previous slot's state until the parameter next moved.
        dotAttachment->sendInitialUpdate();
    }

    // Text the user is still typing isn't overwritten by the stored name.
    if (! nameBox.hasKeyboardFocus (true))
        showName (chosenName());

    triggerField.bind (processor.slotParameter (slot, vlm::Field::note), false);
    // The parser is given -1 as its answer for unreadable text, so note 0 still passes.
    triggerField.validator = [] (const juce::String& text) { return vlm::noteFromString (text, -1) >= 0; };

    // ccIsNrpn has to be set before bindCcBox, which picks the parameter from it. The 7-bit and
    // 14-bit NRPN kinds share one number field.
    const auto kind = (vlm::SlotMessage) processor.getSlotSettings (slot).message;
    ccIsNrpn = kind == vlm::SlotMessage::nrpn || kind == vlm::SlotMessage::nrpn14;
    bindCcBox();

    channelField.bind (processor.slotParameter (slot, vlm::Field::ch), false);
    startField.bind (processor.slotParameter (slot, vlm::Field::start), false);
    endField.bind (processor.slotParameter (slot, vlm::Field::end), false);
    lengthField.bind (processor.slotParameter (slot, vlm::Field::len), false);
    tempoField.bind (processor.slotParameter (slot, vlm::Field::bpm), false);

    // The suffix and the remembered tempo are emptied so that nothing from the previous slot stays
    // in the tempo box.
    tempoField.suffix = {};
    tempoField.refresh (true);
    tempoShown = {};

    signatureField.bind (processor.slotParameter (slot, vlm::Field::sig));

    // Polling comes last, when every field is bound to the new slot.
    pollNow();
}

// Relies on focusedSlot and ccIsNrpn being current, so set both before calling it.
void VlmView::bindCcBox()
{
    const auto field = ccIsNrpn ? vlm::Field::nrpn : vlm::Field::cc;
    ccField.bind (processor.slotParameter (focusedSlot, field), false);
    if (ccIsNrpn)
    {
        // Numbers past 16383 and the MSB/LSB form are read by the product's own parser.
        ccField.validator = [] (const juce::String& text) { return vlm::nrpnFromText (text, -1) >= 0; };
        ccField.typingOnly = true;
    }
}

//==============================================================================
void VlmView::startChosenEdit (vlm::Field field, const juce::String& stepName)
{
    // A second start during an open edit is ignored, which keeps the whole gesture in one step
    // under its first name.
    if (chosenEditOpen)
        return;
    chosenEditOpen = true;
    // The step is opened before the values are watched, here and in the two setters below.
    processor.beginStep (stepName);
    processor.watchValues (chosenSlots(), { field });
}

// Does nothing when no edit is open, so endAllTyping can call it without knowing whether a gesture
// was under way. Each beginStep made by startChosenEdit gets one endStep.
void VlmView::endChosenEdit()
{
    if (! chosenEditOpen)
        return;
    chosenEditOpen = false;
    processor.endStep();
}

// Carries one slot's value to the other chosen slots. With slots 1, 2 and 3 chosen and slot 2
// edited, 1 and 3 are written, except where holdsProgram is true for the field or the value
// already matches.
void VlmView::spread (vlm::Field field, int fromSlot)
{
    if (chosen.count() < 2)
        return;
    auto* from = processor.slotParameter (fromSlot, field);
    if (from == nullptr)
        return;
    // getValue gives the normalised value from 0 to 1, and that same form is compared and written
    // below, with no conversion to plain units.
    const auto value = from->getValue();
    for (const auto slot : chosenSlots())
    {
        if (slot == fromSlot || processor.holdsProgram (slot, field))
            continue;
        if (auto* to = processor.slotParameter (slot, field))
            if (to->getValue() != value)
                processor.writeQuietly (*to, value);
    }
}

// Takes a plain value such as a segment index, not the normalised one that spread uses. Slots for
// which holdsProgram is true are passed over, though the step's name still counts them.
void VlmView::setOnChosen (vlm::Field field, float plainValue, const juce::String& fieldName)
{
    // The slots are read once, so the name, the watched values and the writes all cover the same
    // set.
    const auto slots = chosenSlots();
    processor.beginStep (onSlots (fieldName, slots));
    processor.watchValues (slots, { field });
    for (const auto slot : slots)
        if (! processor.holdsProgram (slot, field))
            processor.setParam (slot, field, plainValue);
    processor.endStep();
}

// The one-slot form of setOnChosen, for a chip whose slot is no longer among the chosen ones. The
// selection is neither read nor changed.
void VlmView::setOnSlot (int slot, vlm::Field field, float plainValue, const juce::String& fieldName)
{
    processor.beginStep (onSlots (fieldName, { slot }));
    processor.watchValues ({ slot }, { field });
    if (! processor.holdsProgram (slot, field))
        processor.setParam (slot, field, plainValue);
    processor.endStep();
}
