/*
 * Holds the choice made on a picker card as one current pick plus a sorted set of values for
 * either its number or its target, which getPicks() expands into one pick per value. open() loads
 * that state, setPick() and clickNumber() change it, and finish() hands it out once and drops the
 * callbacks. The desk is kept as a pointer and not owned, so it must outlive its use here.
 * Whatever changes the pick or the visible grid also has to keep the set, its target flag and the
 * anchor in step, mostly through pickOnly().
 */
#include "editor/DeskPicker.h"

#include "consoles/FootSentences.h"
#include "editor/PickerCard.h"

#include <algorithm>

namespace vlm::ui
{

namespace
{

constexpr int kProgramKind = static_cast<int> (vlm::SlotMessage::programChange);
constexpr int kMostPicked = 128;

} // namespace

DeskPicker::DeskPicker()
{
    setVisible (false);
    setWantsKeyboardFocus (true);
    // The field gets its font when the card opens: the owner's look may not be in place yet.
    quickEntry.addListener (this);
    addAndMakeVisible (quickEntry);
    addAndMakeVisible (done);
    addAndMakeVisible (changeConsole);
    done.onClick = [this] { pressDone(); };
    changeConsole.onClick = [this]
    {
        // The stored function is looked up at the click, so the button follows whatever the latest
        // open() installed.
        if (changeConsoleFunction)
            changeConsoleFunction (changeConsole);
    };
}

DeskPicker::~DeskPicker()
{
    quickEntry.removeListener (this);
}

// Null without a desk or with an index outside its strips; the helpers below build on this test,
// so they can be called at any time.
const vlm::desks::Strip* DeskPicker::currentStrip() const
{
    if (desk == nullptr || pick.strip < 0 || pick.strip >= (int) desk->stripCount)
        return nullptr;

    return &desk->strips[pick.strip];
}

const vlm::desks::Control* DeskPicker::currentControl() const
{
    const auto* strip = currentStrip();

    if (strip == nullptr || pick.control < 0 || pick.control >= (int) strip->controlCount)
        return nullptr;

    return &strip->controls[pick.control];
}

bool DeskPicker::isProgramControl() const
{
    const auto* control = currentControl();
    return control != nullptr && control->kind == kProgramKind;
}

bool DeskPicker::hasTargets() const
{
    const auto* control = currentControl();
    return control != nullptr && control->targetCount > 0;
}

bool DeskPicker::isBankPart() const
{
    return isProgramControl() && programPart > 0;
}

int DeskPicker::bankOfPart() const
{
    return programPart == 1 ? pick.bankMsb : pick.bankLsb;
}

int DeskPicker::currentValue() const
{
    // Bank values start at -1 while grid cells start at 1, hence the shift: bank 0 is cell 2 and
    // bank 127 is cell 129. clickNumber() subtracts the same 2.
    if (isBankPart())
        return bankOfPart() + 2;

    return showTargets ? pick.target : pick.number;
}

// There is no bank case here, unlike in currentValue(); clickNumber() writes banks itself and
// returns before reaching this.
void DeskPicker::setCurrentValue (int value)
{
    if (showTargets)
        pick.target = value;
    else
        pick.number = value;
}

void DeskPicker::open (const Desk& newDesk, int newChannel, const std::vector<Pick>& picks, juce::Rectangle<int> bounds,
                       DoneFunction onDone, ChangeConsoleFunction onChangeConsole)
{
    desk = &newDesk;
    channel = newChannel;
    const bool firstValid = ! picks.empty() && vlm::desks::isValid (newDesk, picks.front());
    pick = firstValid ? picks.front() : Pick {};

    card = bounds;
    doneFunction = std::move (onDone);
    changeConsoleFunction = std::move (onChangeConsole);

    stripOffset = gridOffset = controlOffset = 0;
    programPart = 0;
    // hasTargets() reads the desk and pick set above, and pickOnly() then reads showTargets and
    // programPart, so this order matters.
    showTargets = hasTargets();
    pickOnly();

    // Several picks come back as a set only if all are valid and differ in nothing but number, or
    // nothing but target, within strip, control, number and target. Any other mix leaves just the
    // first pick.
    if (firstValid && picks.size() >= 2)
    {
        const auto allValid =
            std::all_of (picks.begin(), picks.end(), [&] (const Pick& p) { return vlm::desks::isValid (newDesk, p); });
        const auto share = [&] (auto same)
        { return allValid && std::all_of (picks.begin(), picks.end(), [&] (const Pick& p) { return same (p); }); };

        const bool numbers =
            share ([&] (const Pick& p)
                   { return p.strip == pick.strip && p.control == pick.control && p.target == pick.target; });
        const bool targets =
            ! numbers &&
            share ([&] (const Pick& p)
                   { return p.strip == pick.strip && p.control == pick.control && p.number == pick.number; });

        if (numbers || targets)
        {
            picked.clear();
            for (const auto& p : picks)
                picked.push_back (numbers ? p.number : p.target);

            // The set stays sorted and free of duplicates: clickNumber() searches it by halves and
            // setDesk() takes its ends as minimum and maximum. Numbers 3, 1, 3 become 1, 3, and
            // the current number becomes 1.
            std::sort (picked.begin(), picked.end());
            picked.erase (std::unique (picked.begin(), picked.end()), picked.end());
            if ((int) picked.size() > kMostPicked)
                picked.resize (kMostPicked);

            // The grid must be chosen before setCurrentValue(), which writes to the target or the
            // number according to it.
            showTargets = targets;
            pickedTargets = showTargets;
            setCurrentValue (picked.front());
            anchor = picked.front();
        }
    }

    changeConsole.setVisible (! newDesk.plainMidi);
    pickerCard::styleField (quickEntry, {});
    showHint();
    // Clearing without a notification keeps the empty text from being read as an entry.
    quickEntry.setText ({}, false);
    setVisible (true);
    resized();
    keepInView();
    toFront (true);
    // JUCE expects a component to be on screen before it grabs the focus.
    if (isShowing())
        quickEntry.grabKeyboardFocus();
    repaint();
}

void DeskPicker::setDesk (const Desk& newDesk, int newChannel)
{
    // Judged before the desk is replaced, so an unusable pick is reset and not carried over.
    const bool keep = vlm::desks::isValid (newDesk, pick);
    desk = &newDesk;
    channel = newChannel;

    if (! keep)
    {
        pick = {};
        programPart = 0;
        stripOffset = gridOffset = controlOffset = 0;
        showTargets = hasTargets();
        pickOnly();
    }
    else
    {
        // A set made on the old console may hold numbers this console's strip lacks.
        const int limit = pickedTargets ? (hasTargets() ? currentControl()->targetCount : 1) : currentStrip()->count;
        // As the set is sorted, checking its two ends covers all of it. With 3 and 40 picked and a
        // strip of 32, the set shrinks to the current value.
        if (! picked.empty() && (picked.front() < 1 || picked.back() > limit))
            pickOnly();
    }

    changeConsole.setVisible (! newDesk.plainMidi);
    showHint();
    keepInView();
    repaint();
}

void DeskPicker::place (juce::Rectangle<int> bounds)
{
    card = bounds;
    // Called by hand because the layout follows the card rectangle, and moving that does not
    // resize the component.
    resized();
    keepInView();
    repaint();
}

void DeskPicker::finish (bool apply)
{
    // The callback moves to a local and runs last, after the card is hidden and its members are
    // cleared. It may therefore call open() again without its new callbacks being wiped.
    auto taken = std::move (doneFunction);
    const auto picks = getPicks();
    // A moved-from std::function has an unspecified state, so it is emptied explicitly for
    // hasDone() to be right.
    doneFunction = nullptr;
    changeConsoleFunction = nullptr;
    setVisible (false);

    if (onClosed)
        onClosed();
    else if (auto* parent = getParentComponent(); parent != nullptr && parent->isShowing())
        parent->grabKeyboardFocus();

    if (apply && taken)
        taken (picks);
}

void DeskPicker::close()
{
    finish (false);
}

void DeskPicker::pressDone()
{
    finish (true);
}

std::vector<DeskPicker::Pick> DeskPicker::getPicks() const
{
    if (desk == nullptr)
        return {};

    // Program changes have no set; program and both banks sit in the single pick.
    if (isProgramControl() || picked.empty())
        return { pick };

    std::vector<Pick> picks;
    picks.reserve (picked.size());

    // Each value replaces one field in a copy of the pick: numbers 2 and 5 give two picks with the
    // same strip, control and target.
    for (int value : picked)
    {
        auto p = pick;
        (pickedTargets ? p.target : p.number) = value;
        picks.push_back (p);
    }

    return picks;
}

juce::String DeskPicker::getFootText() const
{
    if (desk == nullptr)
        return {};

    const auto picks = getPicks();
    const auto* control = currentControl();
    return juce::String::fromUTF8 (vlm::desks::labelOfMany (*desk, picks).c_str()) + "\n" +
           vlm::desks::sendsOfPicks (*desk, channel, picks) + " " +
           juce::String (vlm::desks::lawSentence (control != nullptr ? control->scale : vlm::desks::Scale::level));
}

void DeskPicker::search (const juce::String& text)
{
    quickEntry.setText (text, false);
    // The text was set without a notification, so the handler is called directly and the entry is
    // read before this returns.
    textEditorTextChanged (quickEntry);
}

void DeskPicker::showProgramTab (int part)
{
    if (! isProgramControl())
        return;

    programPart = juce::jlimit (0, 2, part);
    gridOffset = 0;
    keepInView();
    repaint();
}

void DeskPicker::pickOnly()
{
    const int value = currentValue();
    picked = { value };
    pickedTargets = showTargets;
    anchor = value;
}

void DeskPicker::setPick (Pick next, bool keepSet)
{
    if (desk == nullptr || next.strip < 0 || next.strip >= stripCount())
        return;

    const auto& strip = desk->strips[next.strip];
    if (next.control >= 0 && next.control < (int) strip.controlCount)
    {
        // The target is fitted to the new control before the validity test: target 9 becomes 6 on
        // a control with 6 targets, and 1 on a control with none.
        const int targets = strip.controls[next.control].targetCount;
        next.target = targets > 0 ? juce::jlimit (1, targets, next.target) : 1;
    }

    if (! vlm::desks::isValid (*desk, next) || next == pick)
        return;

    const bool stripChanged = next.strip != pick.strip;
    const bool controlChanged = next.control != pick.control;

    if (stripChanged)
    {
        gridOffset = controlOffset = 0;
        programPart = 0;
    }

    const bool targets = strip.controls[next.control].targetCount > 0;
    // A newly chosen control with targets opens on its targets, while a change within the same
    // control leaves the visible grid as it is.
    if (! targets)
        showTargets = false;
    else if (stripChanged || controlChanged)
    {
        showTargets = true;
        gridOffset = 0;
    }

    pick = next;

    // A set of numbers survives a change of control on the same strip, but a set of targets
    // survives only on the same control. The pick then takes the set's lowest value, overriding
    // the one passed in.
    if (stripChanged)
        pickOnly();
    else if (keepSet && picked.size() >= 2 && ! pickedTargets)
        pick.number = picked.front();
    else if (keepSet && ! controlChanged && picked.size() >= 2 && pickedTargets)
        pick.target = picked.front();
    else
        pickOnly();

    showHint();
    keepInView();
    repaint();
}

void DeskPicker::clickNumber (int cell, juce::ModifierKeys modifiers)
{
    if (desk == nullptr || cell < 1 || cell > gridCells())
        return;

    if (isProgramControl())
    {
        if (programPart == 0)
            pick.number = cell;
        else
            (programPart == 1 ? pick.bankMsb : pick.bankLsb) = cell - 2;

        keepInView();
        repaint();
        return;
    }

    const bool shift = modifiers.isShiftDown();
    const bool command = modifiers.isCommandDown();

    if ((shift || command) && gridCells() <= kMostPicked)
    {
        // A set made on the other grid is dropped first, so the click extends from this grid's
        // current value.
        if (pickedTargets != showTargets)
            pickOnly();

        // The anchor stays put during a range: from anchor 3, cell 7 gives 3 to 7 and cell 5 then
        // gives 3 to 5.
        if (shift)
        {
            picked.clear();
            for (int v = std::min (cell, anchor); v <= std::max (cell, anchor); ++v)
                picked.push_back (v);
        }
        else
        {
            const auto at = std::lower_bound (picked.begin(), picked.end(), cell);

            if (at != picked.end() && *at == cell)
            {
                // The last value cannot be removed, which keeps picked.front() below valid.
                if (picked.size() > 1)
                    picked.erase (at);
            }
            else if ((int) picked.size() < kMostPicked)
            {
                picked.insert (at, cell);
                anchor = cell;
            }
        }

        setCurrentValue (picked.front());
        repaint();
        return;
    }

    setCurrentValue (cell);
    // A set belonging to the other grid is kept, so with numbers 1 to 4 picked, clicking target 3
    // aims all four at it.
    if (pickedTargets == showTargets)
        pickOnly();

    keepInView();
    repaint();
}

void DeskPicker::showHint()
{
    juce::String hint = "Quick Entry: in 5 fader, dca 1 mute, in 5 send aux 3";

    // The wording depends on the desk and the control, so open(), setDesk() and setPick() call
    // this after changing them.
    if (desk != nullptr && desk->plainMidi)
        hint = isProgramControl() ? "Quick Entry: program 12, msb 1" : "Quick Entry: cc 20";

    quickEntry.setTextToShowWhenEmpty (hint, quickEntry.hintColour);
    quickEntry.repaint();
}

void DeskPicker::resized()
{
    const auto x = card.getX(), y = card.getY(), w = card.getWidth(), h = card.getHeight();
    pickerCard::placeField (quickEntry, { x + 16, y + 12, 300, 32 });
    // Both buttons end 16 short of the card's right edge: 144 - 128 here and 126 - 110 below.
    changeConsole.setBounds (x + w - 144, y + 12, 128, 32);
    done.setBounds (x + w - 126, y + h - 49, 110, 32);
}

} // namespace vlm::ui
