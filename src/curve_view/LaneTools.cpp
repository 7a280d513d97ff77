/*
 * Turns clicks on a row of buttons into calls on one GridEditor and shows the editor's state back
 * on those buttons. Changes of tool and view arrive at once through the two hooks set in the
 * constructor, while undo availability and the shared every-value switch are picked up by
 * refresh(). Snap choices are kept here and handed over together by applySnap(). The pencil mode
 * and the every-value switch live in vlm::mac, outside the editor, so they are read again each
 * time they are shown. The layout also steers visibility: ALL VALUES gets empty bounds when there
 * is no room, and refresh() then hides it.
 */
#include "curve_view/LaneTools.h"

#include "curve_view/GridEditor.h"
#include "curve_view/ShapeMenu.h"
#include "model/Preferences.h"
#include "state/Settings.h"
#include "ui_kit/KitText.h"
#include "ui_kit/MenuHeader.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/ShowMenuFrom.h"

#include <array>
#include <cmath>

namespace vlm::ui
{
namespace
{
const char* const kFamily = "Segoe UI Variable Text";

const char* const kUndoIcon = "M5.5 2.8 L2.8 5.5 L5.5 8.2 M2.8 5.5 H9 Q11.3 5.5 11.3 7.9 T9 10.3 H6";
const char* const kRedoIcon = "M8.5 2.8 L11.2 5.5 L8.5 8.2 M11.2 5.5 H5 Q2.7 5.5 2.7 7.9 T5 10.3 H8";
const char* const kSelectIcon = "M4 2.2 L4 11 L6.2 8.8 L7.85 12.1 L8.95 11.55 L7.3 8.25 L10.05 8.25 Z";
const char* const kDrawIcon = "M2.5 11.5 L5.15 10.9 L11.93 4.13 L9.88 2.08 L3.1 8.85 Z M8.46 3.49 L10.51 5.54";

const char* const kEveryValueTip =
    "Show every point's value (where there's room). With this off, the first and last points show theirs, and so "
    "do the selected points and the one under the pointer. To see them all momentarily, hold Option with the "
    "pointer on the graph.";

// Indexed by the numeric value of vlm::shapes::Shape in showStampShape, so the order must follow
// that enum. layOutToolbar sizes the SHAPE button for "TRIANGLE", so a longer name needs a change
// there too.
constexpr std::array<const char*, 9> kShortNames { "LINE",     "EXP",    "LOG", "S-CURVE", "SINE",
                                                   "TRIANGLE", "SQUARE", "SAW", "STEPS" };

// For texts with escaped UTF-8 bytes, such as arrows and key symbols: juce::String's plain const
// char* constructor expects ASCII.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

// The text alone, rounded to whole pixels; the layout adds 22 px for the button's padding.
int captionWidth (const juce::String& text)
{
    return juce::roundToInt (fwk::ui::text::width (fwk::ui::text::font (kFamily, 10.0f, true), text));
}

/** A button's enabled state, with the pointing hand only while it acts; repaints on a change. */
template <typename Button> void setEnabled (Button& b, bool on)
{
    if (b.enabled == on)
        return;
    b.enabled = on;
    b.setMouseCursor (on ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    b.repaint();
}

// Returns early on an unchanged state, because refresh() calls it on each poll and would otherwise
// repaint all the time.
void setOn (MiniButton& b, bool on)
{
    if (b.on == on)
        return;
    b.on = on;
    b.repaint();
}

// Cuts from the row it is given, so successive calls walk to the right, and a call whose result is
// dropped makes a gap. When space runs out the piece shrinks: asking for 32 px with 20 left gives
// 20, and later pieces get zero width.
juce::Rectangle<int> takeLeft (juce::Rectangle<int>& row, int width)
{
    return row.removeFromLeft (std::min (width, row.getWidth()));
}
} // namespace

LaneTools::LaneTools (GridEditor& e, juce::Component& parent)
    : editor (e)
{
    undoButton.icon = juce::Drawable::parseSVGPath (kUndoIcon);
    redoButton.icon = juce::Drawable::parseSVGPath (kRedoIcon);
    selectButton.icon = juce::Drawable::parseSVGPath (kSelectIcon);
    drawButton.icon = juce::Drawable::parseSVGPath (kDrawIcon);
    undoButton.tooltip = utf8 ("Undo (\xe2\x8c\x98Z).");
    redoButton.tooltip = utf8 ("Redo (\xe2\x87\xa7\xe2\x8c\x98Z).");
    selectButton.tooltip = "Select (Esc).";
    allValuesButton.tooltip = kEveryValueTip;
    shapeButton.firesOnPress = true;
    // The click handlers in wire() read `on` as the state after the click, so these three depend
    // on being toggles.
    allValuesButton.toggle = tripletButton.toggle = dottedButton.toggle = true;
    snapSelector.naturalWidths = false;
    snapSelector.menuSegment = -1;

    // The order matters: the loop below adds the first seven hidden and the rest visible. A null
    // name leaves the component without an ID.
    const std::array<std::pair<juce::Component*, const char*>, 13> controls { { { &undoButton, "undo" },
                                                                                { &redoButton, "redo" },
                                                                                { &clearButton, "clear" },
                                                                                { &selectButton, "select" },
                                                                                { &drawButton, "draw" },
                                                                                { &shapeButton, "shape" },
                                                                                { &allValuesButton, "allValues" },
                                                                                { &snapSelector, nullptr },
                                                                                { &tripletButton, nullptr },
                                                                                { &dottedButton, nullptr },
                                                                                { &zoomOutButton, "zoomOut" },
                                                                                { &zoomInButton, "zoomIn" },
                                                                                { &fitButton, "zoomFit" } } };
    for (std::size_t i = 0; i < controls.size(); ++i)
    {
        auto* c = controls[i].first;
        if (controls[i].second != nullptr)
            c->setComponentID (controls[i].second);
        // A click must not take the keyboard focus away from the editor.
        c->setMouseClickGrabsKeyboardFocus (false);
        if (c != &snapSelector && c != &tripletButton && c != &dottedButton)
            c->setWantsKeyboardFocus (false);
        // Indices 0 to 6 are the editing tools, which stay hidden until refresh() finds the editor
        // editable.
        if (i < 7)
            parent.addChildComponent (c);
        else
            parent.addAndMakeVisible (c);
    }

    editor.onToolChanged = [this] { showStampShape(); };
    editor.onViewChanged = [this] { showZoom(); };
    wire();
    // The tool buttons get their first state here. The zoom buttons get theirs from layOutSnapRow,
    // which ends with showZoom().
    showStampShape();
    allValuesButton.on = vlm::mac::everyValue.load (std::memory_order_relaxed);
    // Fills the selector but doesn't touch the editor, which learns the snap choices when
    // applySnap() runs.
    setMusical (true);
}

LaneTools::~LaneTools() = default;

void LaneTools::wire()
{
    // One selector serves both unit systems, so the index goes to the choice of the current one.
    // The other keeps its value and comes back when setMusical switches over.
    snapSelector.onChange = [this] (int i)
    {
        (musical ? musicalSnap : secondsSnap) = i;
        applySnap();
    };
    // TRIPLET and DOTTED exclude each other: switching one on clears the other before applySnap()
    // sends them. Switching one off leaves both off.
    tripletButton.onClick = [this]
    {
        if (tripletButton.on)
            setOn (dottedButton, false);
        applySnap();
    };
    dottedButton.onClick = [this]
    {
        if (dottedButton.on)
            setOn (tripletButton, false);
        applySnap();
    };
    // Builds one handler for three editor actions from a member function pointer. The focus
    // returns to the editor so its keys keep working, and refresh() updates UNDO and REDO without
    // waiting for the next poll.
    const auto history = [this] (auto action)
    {
        return [this, action]
        {
            (editor.*action)();
            editor.grabKeyboardFocus();
            refresh();
        };
    };
    undoButton.onClick = history (&GridEditor::undo);
    redoButton.onClick = history (&GridEditor::redo);
    clearButton.onClick = history (&GridEditor::clearDrawing);
    // Selecting means having neither a stamp shape nor the pencil, so both are cleared. The lit
    // button isn't set here; showStampShape derives it from the same two fields.
    selectButton.onClick = [this]
    {
        editor.setStampShape (std::nullopt, false);
        editor.setPencil (false);
        editor.grabKeyboardFocus();
    };
    drawButton.onClick = [this]
    {
        editor.setPencil (! editor.pencil);
        editor.grabKeyboardFocus();
    };
    drawButton.onPopupClick = [this] { showPencilMenu(); };
    shapeButton.onClick = [this] { showShapeMenu(); };
    // The switch is shared, so the new state is stored outside the editor, and the editor is
    // repainted to show it.
    allValuesButton.onClick = [this]
    {
        vlm::mac::setEveryValue (allValuesButton.on);
        editor.repaint();
        editor.grabKeyboardFocus();
    };
    // Both zoom buttons keep the middle of the visible window as their centre, so a window of 0.2
    // to 0.6 zooms around 0.4.
    zoomOutButton.onClick = [this] { editor.zoomBy (0.5, (editor.viewStart + editor.viewEnd) / 2.0); };
    zoomInButton.onClick = [this] { editor.zoomBy (2.0, (editor.viewStart + editor.viewEnd) / 2.0); };
    fitButton.onClick = [this] { editor.setView (0.0, 1.0); };
}

//==============================================================================
void LaneTools::setMusical (bool isMusical)
{
    // Hiding TRIPLET and DOTTED doesn't clear them: applySnap() still sends their states in
    // seconds mode, and they reappear as they were.
    musical = isMusical;
    snapSelector.labels = GridEditor::snapNames (musical);
    snapSelector.selected = musical ? musicalSnap : secondsSnap;
    snapSelector.repaint();
    tripletButton.setVisible (musical);
    dottedButton.setVisible (musical);
}

// Sends both unit systems' choices whatever the mode; the editor's snapStepX passes them on along
// with its own time mode.
void LaneTools::applySnap()
{
    editor.setSnap (musicalSnap, secondsSnap, tripletButton.on, dottedButton.on);
}

void LaneTools::refresh()
{
    if (editor.editable())
    {
        undoButton.setVisible (showsHistory);
        redoButton.setVisible (showsHistory);
        for (auto* b : { &selectButton, &drawButton, &shapeButton, &clearButton })
            b->setVisible (true);
        // Empty bounds mean layOutToolbar found no room. Layout doesn't change visibility itself,
        // so a resize takes effect on this button at the next refresh().
        allValuesButton.setVisible (editor.layer == GridEditor::Layer::lane && ! allValuesButton.getBounds().isEmpty());
        setEnabled (undoButton, editor.canUndo());
        setEnabled (redoButton, editor.canRedo());
        showPencilTip();
    }
    else
        for (auto* b :
             { &undoButton, &redoButton, &selectButton, &drawButton, &shapeButton, &clearButton, &allValuesButton })
            b->setVisible (false);
    // Runs for a locked editor too, as the switch can be changed from elsewhere.
    setOn (allValuesButton, vlm::mac::everyValue.load (std::memory_order_relaxed));
}

// Reads the editor's stampShape, stampFalling and pencil and changes none of them, so it can be
// called at any time. A rising sine gives "SHAPE: SINE ↗".
void LaneTools::showStampShape()
{
    auto caption = juce::String ("SHAPE");
    if (const auto shape = editor.stampShape)
        caption = juce::String ("SHAPE: ") + kShortNames[(std::size_t) *shape % kShortNames.size()] +
                  utf8 (editor.stampFalling ? " \xe2\x86\x98" : " \xe2\x86\x97");
    // The caption and its repaint are skipped when the text is the same.
    if (shapeButton.caption != caption)
    {
        shapeButton.caption = caption;
        shapeButton.repaint();
    }
    setOn (shapeButton, editor.stampShape.has_value());
    setOn (drawButton, editor.pencil);
    setOn (selectButton, ! editor.stampShape && ! editor.pencil);
    showPencilTip();
}

void LaneTools::showPencilTip()
{
    static constexpr std::array<const char*, 4> kPencilNames { "freehand", "smooth", "lines on the grid",
                                                               "steps on the grid" };
    const auto mode = (int) vlm::mac::pencilMode.load (std::memory_order_relaxed);
    // A stored mode outside 0 to 3 reads as freehand, so the index stays within the table.
    drawButton.tooltip =
        juce::String ("Draw with the pencil: ") + kPencilNames[mode >= 0 && mode < 4 ? (std::size_t) mode : 0] + ".";
}

// The small tolerances absorb rounding in the window arithmetic: a span of 0.99995 counts as the
// full clip, so zoom out and FIT go off. With a minimum span of 0.01, zoom in stays on while the
// span is above 0.010001.
void LaneTools::showZoom()
{
    const auto span = editor.viewEnd - editor.viewStart;
    setEnabled (zoomOutButton, span < 0.9999);
    setEnabled (fitButton, span < 0.9999);
    setEnabled (zoomInButton, span > editor.minSpan() * 1.0001);
}

//==============================================================================
juce::PopupMenu LaneTools::pencilMenu()
{
    // Item ids start at 1 because JUCE reports 0 for a menu closed without a choice.
    static constexpr std::array<const char*, 4> kItems { "Freehand", "Smooth", "Lines on the grid",
                                                         "Steps on the grid" };
    const auto mode = (int) vlm::mac::pencilMode.load (std::memory_order_relaxed);
    const auto current = mode >= 1 && mode <= 3 ? mode : 0;
    juce::PopupMenu menu;
    fwk::ui::addMenuHeader (menu, "The pencil draws");
    for (int i = 0; i < 4; ++i)
        menu.addItem (i + 1, kItems[(std::size_t) i], true, i == current);
    return menu;
}

// Undoes the + 1 of pencilMenu: id 3 stores mode 2, lines on the grid. A dismissed menu leaves
// both the mode and the tool alone.
void LaneTools::applyPencilResult (GridEditor& editor, int id)
{
    if (id < 1 || id > 4)
        return;
    vlm::mac::setPencilMode ((vlm::mac::PencilMode) (id - 1));
    editor.setPencil (true);
}

// Reverses the ids of shapeMenu with base 1: id 6 gives index (6 - 1) / 2 = 2 and, being even,
// falling; id 5 gives the same index, rising. The menu encodes the enum value while this indexes
// kAll, so kAll must list the shapes in enum order.
void LaneTools::applyShapeResult (GridEditor& editor, int id)
{
    // Ids of 0 or less need their own test: integer division makes (0 - 1) / 2 equal 0, which
    // would pick the first shape for a dismissed menu.
    if (id <= 0 || (std::size_t) ((id - 1) / 2) >= vlm::shapes::kAll.size())
        return;
    editor.setStampShape (vlm::shapes::kAll[(std::size_t) ((id - 1) / 2)], id % 2 == 0);
    editor.grabKeyboardFocus();
}

void LaneTools::showPencilMenu()
{
    // The callback holds a weak pointer to the editor and not `this`, so a choice that arrives
    // after the editor is destroyed does nothing. The result handlers are static for the same
    // reason.
    showMenuFrom (drawButton, pencilMenu(), juce::PopupMenu::Options().withTargetComponent (&drawButton),
                  [weak = juce::Component::SafePointer<GridEditor> (&editor)] (int id)
                  {
                      if (auto* e = weak.getComponent())
                          applyPencilResult (*e, id);
                  });
}

void LaneTools::showShapeMenu()
{
    // Base 1 is what applyShapeResult decodes, so the two must stay in step.
    showMenuFrom (shapeButton, shapeMenu (1, editor.stampShape, editor.stampFalling),
                  juce::PopupMenu::Options().withTargetComponent (&shapeButton),
                  [weak = juce::Component::SafePointer<GridEditor> (&editor)] (int id)
                  {
                      if (auto* e = weak.getComponent())
                          applyShapeResult (*e, id);
                  });
}

juce::PopupMenu LaneTools::shapeMenu (int baseId, std::optional<vlm::shapes::Shape> current, bool falling)
{
    juce::PopupMenu menu;
    for (const auto down : { false, true })
    {
        if (down)
            menu.addColumnBreak();
        menu.addItem (MenuPictureHeader::item (down ? "Falling" : "Rising", 10.0f));
        for (const auto shape : vlm::shapes::kAll)
        {
            juce::PopupMenu::Item item (juce::String (vlm::shapes::nameOf (shape)) + (down ? " falling" : " rising"));
            // With base 1, shape value 2 gets id 5 when rising and 6 when falling.
            item.itemID = baseId + 2 * (int) shape + (down ? 1 : 0);
            // The item takes ownership of the component through its reference-counted pointer. An
            // empty `current` compares unequal to each shape, so none is marked.
            item.customComponent = new ShapeMenuItem (shape, down, current == shape && falling == down);
            menu.addItem (item);
        }
    }
    return menu;
}

//==============================================================================
void LaneTools::layOutToolbar (juce::Rectangle<int> row)
{
    toolbar = row;
    auto r = row;
    if (showsHistory)
    {
        undoButton.setBounds (takeLeft (r, 32));
        takeLeft (r, 4);
        redoButton.setBounds (takeLeft (r, 32));
        takeLeft (r, 16);
    }
    else
    {
        undoButton.setBounds ({});
        redoButton.setBounds ({});
    }
    selectButton.setBounds (takeLeft (r, 32));
    takeLeft (r, 4);
    drawButton.setBounds (takeLeft (r, 32));
    takeLeft (r, 4);
    // Sized for the longest caption, so the button keeps its width when the chosen shape changes.
    shapeButton.setBounds (takeLeft (r, captionWidth (utf8 ("SHAPE: TRIANGLE \xe2\x86\x98")) + 22));
    clearButton.setBounds (r.removeFromRight (std::min (std::max (32, captionWidth ("CLEAR")) + 22, r.getWidth())));

    const auto width = captionWidth ("ALL VALUES") + 22;
    const auto space = clearButton.getX() - shapeButton.getRight();
    // Asks for 16 px on both sides: a button 90 px wide needs a space of at least 122.
    if (space - 16 >= width + 16)
        allValuesButton.setBounds (shapeButton.getRight() + 16, row.getY(), width, row.getHeight());
    else
        allValuesButton.setBounds ({});
}

void LaneTools::layOutSnapRow (juce::Rectangle<int> row)
{
    snapRow = row;
    auto r = row;
    // Room for the "Snap" caption, which paintLabels draws 46 px left of the selector; the two
    // numbers must match.
    takeLeft (r, 46);
    snapSelector.setBounds (takeLeft (r, 336));
    takeLeft (r, 8);
    tripletButton.setBounds (takeLeft (r, 70).reduced (0, 3));
    takeLeft (r, 4);
    dottedButton.setBounds (takeLeft (r, 70).reduced (0, 3));

    // Starts from the full row again, so the zoom group hangs on the right edge regardless of the
    // snap group. The groups take 534 and 150 px, so they stay apart from a width of 684 upwards.
    auto right = row;
    fitButton.setBounds (right.removeFromRight (40).reduced (0, 3));
    right.removeFromRight (4);
    zoomInButton.setBounds (right.removeFromRight (28).reduced (0, 1));
    right.removeFromRight (4);
    zoomOutButton.setBounds (right.removeFromRight (28).reduced (0, 1));
    zoomLabelArea = right.removeFromRight (46);
    showZoom();
}

void LaneTools::paintLabels (juce::Graphics& g) const
{
    const auto snap = snapSelector.getBounds();
    drawLabel (g, "Snap", juce::Rectangle<int> (snap.getX() - 46, snap.getY(), 42, snap.getHeight()).toFloat(),
               juce::Justification::centredLeft);
    drawLabel (g, "Zoom", zoomLabelArea.toFloat(), juce::Justification::centredLeft);
}

} // namespace vlm::ui
