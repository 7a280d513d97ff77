/*
 * Turns a right click into commands in three steps: menuTarget reads the point, segment and paste
 * position under the mouse, menuEntries lists the lines that fit them, and popupOf folds that list
 * into nested JUCE menus. The id picked goes to menuChoice together with the same target, so a
 * choice acts on what was clicked when the menu opened. The ids tie menuEntries to menuChoice, so
 * a change in one needs the same change in the other. menuTarget can replace the selection, so it
 * has to run before menuEntries counts the selected points.
 */
#include "curve_view/GridEditor.h"

#include "curve_view/Clipboard.h"
#include "curve_view/LaneTools.h"
#include "ui_kit/MenuHeader.h"
#include "processor/VlmProcessor.h"

#include <cmath>

// The context menu: a flat list of lines built from the editor's state, so that tests read what
// it offers and dispatch its ids without showing it, and a popup made from that list.
namespace vlm::ui
{
namespace
{
using Entry = GridEditor::MenuEntry;
using Kind = Entry::Kind;

// The index is the shape number stored in a curve point: it becomes id 100 + index here and is
// cast to fwk::dsp::UnitCurve in menuChoice. Reordering the names would therefore apply a
// different shape from the one shown.
const char* const kShapeNames[] = { "Linear", "Exponential",           "Logarithmic",           "S-Curve",
                                    "Bend",   "Exponential, reversed", "Logarithmic, reversed", "Hold" };

// The index plus 300 is the id, and menuChoice casts it back to vlm::shapes::Linked, so the order
// here has to follow that enum.
const char* const kLinkedNames[] = { "Ramp Up from the Curve", "Ramp Down from the Curve", "Ramp Up to the Curve",
                                     "Ramp Down to the Curve", "ADSR from and to the Curve" };

// The tiny excess over 999 lets a sum that rounding has pushed just past 999 still count as
// allowed.
constexpr double kLongest = 999.000000001;
// Lies just under the float nearest to 0.1, which is about 0.1000000015 as a double, so a length
// that lands on that float still passes the >= test.
constexpr double kShortest = 0.10000000049011612;

// The id and enabled flag keep their defaults; the callers that need others, such as the Insert
// Shape submenu, set them afterwards.
Entry line (Kind kind, const juce::String& text = {})
{
    Entry e;
    e.kind = kind;
    e.text = text;
    return e;
}

Entry entry (int id, const juce::String& text, bool enabled, const char* shortcut = nullptr, bool ticked = false)
{
    Entry e;
    e.id = id;
    e.text = text;
    e.enabled = enabled;
    // The shortcuts hold UTF-8 bytes beyond ASCII, which juce::String takes correctly through
    // fromUTF8 but not through its plain char constructor.
    e.shortcut = shortcut != nullptr ? juce::String::fromUTF8 (shortcut) : juce::String();
    e.ticked = ticked;
    return e;
}

/** An item with that id, text and enabled flag, and the shortcut text shown at its right. */
juce::PopupMenu::Item menuItem (int id, const juce::String& text, bool enabled, const char* shortcut)
{
    juce::PopupMenu::Item item (text);
    item.itemID = id;
    item.isEnabled = enabled;
    // popupOf passes the raw text of a string, which is not null when there is no shortcut but
    // empty, so both cases are tested.
    if (shortcut != nullptr && *shortcut != 0)
        item.shortcutKeyDescription = juce::String::fromUTF8 (shortcut);
    return item;
}

/** The popup of a flat list from `at` to its end or the end marker of its submenu. */
juce::PopupMenu popupOf (const std::vector<Entry>& entries, std::size_t& at)
{
    juce::PopupMenu menu;
    while (at < entries.size())
    {
        // The position is shared with the nested calls by reference. For the list submenu, A, end,
        // B the outer call takes entry 0, the nested call reads 1 and 2 and returns with the
        // position at 3, and the outer call goes on with B.
        const auto& e = entries[at++];
        switch (e.kind)
        {
        case Kind::item:
        {
            auto item = menuItem (e.id, e.text, e.enabled, e.shortcut.toRawUTF8());
            item.isTicked = e.ticked;
            menu.addItem (item);
            break;
        }
        case Kind::header:
            fwk::ui::addMenuHeader (menu, e.text);
            break;
        case Kind::separator:
            menu.addSeparator();
            break;
        case Kind::columnBreak:
            menu.addColumnBreak();
            break;
        case Kind::shapes:
            for (juce::PopupMenu::MenuItemIterator it (LaneTools::shapeMenu (e.id, std::nullopt, false)); it.next();)
                menu.addItem (it.getItem());
            break;
        case Kind::submenu:
        {
            auto sub = popupOf (entries, at);
            menu.addSubMenu (e.text, sub, e.enabled);
            break;
        }
        // Closes the innermost open submenu. An end marker without a submenu before it would cut
        // the top menu short at that place.
        case Kind::end:
            return menu;
        }
    }
    return menu;
}
} // namespace

GridEditor::MenuTarget GridEditor::menuTarget (juce::Point<float> at, bool shiftHeld)
{
    MenuTarget target;
    const auto clip = displayed();
    const auto x = pxToX (at.x);
    // Segments include their left point and exclude their right one, so a click exactly on a
    // shared position belongs to the segment that starts there. Two points at the same x enclose
    // nothing and are passed over.
    for (int k = 0; k + 1 < (int) clip.size(); ++k)
        if (x >= clip.points[(std::size_t) k].x && x < clip.points[(std::size_t) k + 1].x)
        {
            target.segment = k;
            break;
        }
    // A point that is already selected keeps the whole selection, so the commands reach the group;
    // an unselected one becomes the sole selection. A pinned point is not made the target, which
    // leaves the lines for the segment.
    const auto hit = findTarget (at);
    if (hit.kind == HitKind::point && hit.index >= 0 && ! pinned (hit.index))
    {
        target.point = hit.index;
        if (! selection.test ((std::size_t) hit.index))
        {
            selection.reset();
            selection.set ((std::size_t) hit.index);
            redraw();
        }
    }
    // Shift skips the snapping. The clamp comes last, so a snapped position is also kept within 0
    // to 1.
    target.pasteAt = std::clamp (shiftHeld ? x : snapX (x, false), 0.0, 1.0);
    return target;
}

std::vector<GridEditor::MenuEntry> GridEditor::menuEntries (const MenuTarget& target) const
{
    std::vector<Entry> out;
    const auto clip = displayed();
    const auto count = (int) clip.size();
    const auto n = numSelected();
    // This changes the wording alone: the lines that use it are enabled by the number of points in
    // the whole clip.
    const juce::String sfx = n > 0 ? " Selection" : " Drawing";
    const auto tempoLayer = layer == Layer::tempo;

    if (target.point >= 0)
    {
        out.push_back (line (Kind::header, n >= 2 ? "Selected Points" : "Point"));
        out.push_back (entry (15, juce::String::fromUTF8 ("Edit Value\xe2\x80\xa6"), true));
        out.push_back (entry (16, juce::String::fromUTF8 ("Edit Position\xe2\x80\xa6"), true));
        out.push_back (line (Kind::separator));
    }
    else if (target.segment >= 0 && target.segment + 1 < count)
    {
        const auto segments = (int) segmentsWith (clip, target.segment).count();
        out.push_back (line (Kind::header, segments >= 2 ? juce::String (segments) + " Selected Segments" : "Segment"));
        // The shape of a segment is stored in its left point. With several segments selected, the
        // tick still shows the shape of the clicked one.
        const auto current = clip.points[(std::size_t) target.segment].shape;
        for (int k = 0; k < 8; ++k)
            out.push_back (entry (100 + k, kShapeNames[k], true, nullptr, current == k));
        out.push_back (line (Kind::separator));
    }

    out.push_back (entry (1, ("Undo " + processor.getUndoName()).trimEnd(), processor.canUndo(), "\xe2\x8c\x98Z"));
    out.push_back (
        entry (2, ("Redo " + processor.getRedoName()).trimEnd(), processor.canRedo(), "\xe2\x87\xa7\xe2\x8c\x98Z"));
    out.push_back (line (Kind::separator));
    const auto& board = clipboard();
    // Points copied from a tempo curve can be pasted into a tempo curve alone, and those of other
    // curves likewise stay apart. A copied whole curve has another kind and is served by id 10.
    const auto pastable =
        board.kind == Clipboard::copiedPoints && ! board.points.empty() && board.fromTempo == tempoLayer;
    out.push_back (entry (3, "Cut", n > 0, "\xe2\x8c\x98X"));
    // The literal is split because C is a hex digit: joined to the bytes before it, it would be
    // read as part of the last \x escape. D and A below need the same split, while X, Z and V do
    // not.
    out.push_back (entry (4, "Copy", n > 0,
                          "\xe2\x8c\x98"
                          "C"));
    out.push_back (entry (5, "Paste Here", pastable));
    out.push_back (entry (6, "Duplicate", n > 1,
                          "\xe2\x8c\x98"
                          "D"));
    out.push_back (entry (7, "Delete", n > 0, "\xe2\x8c\xab"));
    out.push_back (line (Kind::separator));
    out.push_back (entry (8, "Select All", count > 0,
                          "\xe2\x8c\x98"
                          "A"));
    out.push_back (line (Kind::separator));
    out.push_back (entry (11, "Invert" + sfx, count >= 2));
    out.push_back (entry (12, "Reverse" + sfx, count >= 2));
    out.push_back (entry (13, "Quantize" + sfx + " to Grid", count >= 3 && snapStepX() > 0.0));
    out.push_back (entry (14, "Simplify" + sfx, count >= 3));

    if (! tempoLayer)
    {
        const auto mode = settings.timeMode;
        const auto seconds = mode == (int) vlm::TimeMode::seconds;
        const juce::String unit = seconds ? "Second" : mode == (int) vlm::TimeMode::beats ? "Beat" : "Bar";
        // menuChoice works out the same 5 or 4 from the time mode, so the label and the action
        // have to be changed together.
        const auto step = seconds ? 5 : 4;
        const auto d = settings.duration;
        out.push_back (line (Kind::submenu, "Length, Keeping Timing"));
        // With a length of 996 beats, adding 1 gives 997 and is enabled, while adding 4 gives 1000
        // and is greyed out. With 4 beats, removing 1 leaves 3, but removing 4 would leave 0,
        // below the shortest length.
        out.push_back (entry (17, "Add 1 " + unit, d + 1.0 <= kLongest));
        out.push_back (entry (18, "Add " + juce::String (step) + " " + unit + "s", d + step <= kLongest));
        out.push_back (entry (19, "Remove 1 " + unit, d - 1.0 >= kShortest));
        out.push_back (entry (20, "Remove " + juce::String (step) + " " + unit + "s", d - step >= kShortest));
        out.push_back (line (Kind::end));

        const auto slots = processor.getSlotCount();
        const auto shown = ghostToken == 0 ? -1 : processor.slotOfToken (ghostToken, slots);
        out.push_back (line (Kind::submenu, "Show Behind"));
        out.push_back (entry (21, "Nothing", true, nullptr, shown < 0));
        // The limit of 256 keeps the ids within 400 to 655, the range menuChoice accepts. The id
        // carries the slot index and the text counts from one, so index 2 has id 402 and reads
        // "3".
        for (int i = 0; i < slots && i < 256; ++i)
        {
            if (i == slot)
                continue;
            auto text = juce::String (i + 1);
            const auto name = processor.getSlotName (i);
            if (name.isNotEmpty())
                text << "   " << name;
            out.push_back (entry (400 + i, text, true, nullptr, shown == i));
        }
        out.push_back (line (Kind::end));
    }

    out.push_back (line (Kind::separator));
    auto insert = line (Kind::submenu, "Insert Shape");
    // Greying out the submenu itself is enough, since popupOf hands this flag to addSubMenu; the
    // lines inside stay enabled.
    insert.enabled = canInsertShape();
    out.push_back (insert);
    auto pictures = line (Kind::shapes);
    pictures.id = 200;
    out.push_back (pictures);
    out.push_back (line (Kind::columnBreak));
    out.push_back (line (Kind::header, "Joining the Curve"));
    for (int j = 0; j < 5; ++j)
        out.push_back (entry (300 + j, kLinkedNames[j], true));
    out.push_back (line (Kind::end));
    out.push_back (line (Kind::separator));

    out.push_back (entry (9, tempoLayer ? "Copy Tempo Curve" : "Copy Curve", true,
                          "\xe2\x87\xa7\xe2\x8c\x98"
                          "C"));
    juce::String pasteCurveText = "Paste Tempo Curve";
    if (! tempoLayer)
    {
        // Without a chosenSlots callback the paste counts as going into one slot.
        const auto targets = chosenSlots ? (int) chosenSlots().size() : 1;
        pasteCurveText = targets >= 2 ? "Paste Curve into " + juce::String (targets) + " Slots" : "Paste Curve";
    }
    out.push_back (entry (10, pasteCurveText,
                          board.kind == (tempoLayer ? Clipboard::wholeTempoCurve : Clipboard::wholeAutomation),
                          "\xe2\x87\xa7\xe2\x8c\x98V"));
    return out;
}

void GridEditor::menuChoice (int id, const MenuTarget& target)
{
    const auto step = settings.timeMode == (int) vlm::TimeMode::seconds ? 5.0 : 4.0;
    switch (id)
    {
    case 1:
        undo();
        return;
    case 2:
        redo();
        return;
    case 3:
        cut();
        return;
    case 4:
        copy();
        return;
    case 5:
        // paste() is given no position, so the marker has to be moved to the clicked place before
        // the call.
        marker = target.pasteAt;
        paste();
        return;
    case 6:
        duplicate();
        return;
    case 7:
        deleteSelected();
        return;
    case 8:
        selectAll();
        return;
    case 9:
        copyCurve();
        return;
    case 10:
        pasteCurve();
        return;
    case 11:
        invert();
        return;
    case 12:
        reverse();
        return;
    case 13:
        quantizeToGrid();
        return;
    case 14:
        simplifyDrawing();
        return;
    case 15:
        editPoint (target.point, false);
        return;
    case 16:
        editPoint (target.point, true);
        return;
    case 17:
        changeLengthKeepingTiming (1.0);
        return;
    case 18:
        changeLengthKeepingTiming (step);
        return;
    case 19:
        changeLengthKeepingTiming (-1.0);
        return;
    case 20:
        changeLengthKeepingTiming (-step);
        return;
    case 21:
        setGhost (-1);
        return;
    default:
        break;
    }
    // Ids of 200 and up hold a shape and a flag in pairs: 205 gives shape 2 with the flag set, and
    // 204 the same shape without it, so 200 to 217 cover nine shapes. An id outside these ranges
    // does nothing.
    if (id >= 100 && id <= 107)
        setSegmentShape (target.segment, (fwk::dsp::UnitCurve) (id - 100));
    else if (id >= 200 && id <= 217)
        insertShape ((vlm::shapes::Shape) ((id - 200) / 2), (id - 200) % 2 == 1);
    else if (id >= 300 && id <= 304)
        insertLinked ((vlm::shapes::Linked) (id - 300));
    else if (id >= 400 && id < 400 + 256)
        setGhost (id - 400);
}

void GridEditor::showMenu (juce::Point<float> at)
{
    if (! editable())
        return;
    // Shift is read as the menu opens, because by the time of the choice the key may be up again.
    const auto target = menuTarget (at, juce::ModifierKeys::getCurrentModifiers().isShiftDown());
    const auto entries = menuEntries (target);
    std::size_t from = 0;
    auto menu = popupOf (entries, from);
    // The menu is asynchronous and may outlive the editor; the safe pointer turns null when the
    // component is deleted, and the callback then does nothing. An id of 0 is JUCE's result for a
    // menu closed without a choice.
    juce::Component::SafePointer<GridEditor> self (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withMousePosition(),
                        [self, target] (int id)
                        {
                            if (id == 0 || self == nullptr)
                                return;
                            self->menuChoice (id, target);
                        });
}

} // namespace vlm::ui
