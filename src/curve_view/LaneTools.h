#pragma once

#include "curve_editor/Shapes.h"
#include "ui_kit/MiniButton.h"
#include "ui_kit/Segmented.h"
#include "ui_kit/SignButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace vlm::ui
{

class GridEditor;

/** The toolbar that drives one curve editor: history buttons, the select, pencil and shape tools,
    the every-value switch, the snap grid, zoom and FIT. A plain class: it owns its controls and
    places them in the parent its owner gives it, in the parent's coordinates. It fills the
    editor's `onToolChanged` and `onViewChanged` hooks and never removes them, so the owner keeps
    it alive as long as the editor. Message thread only. */
class LaneTools
{
public:
    LaneTools (GridEditor& editor, juce::Component& parent);
    ~LaneTools();

    /** Snap names in seconds or musical units, with that choice selected; TRIPLET and DOTTED
        show only when musical. */
    void setMusical (bool musical);
    /** Gives the editor the stored snap choices and the TRIPLET and DOTTED states. */
    void applySnap();
    /** The owner's 30 Hz poll: which tools show, history enabling, ALL VALUES' state. */
    void refresh();
    /** SHAPE's caption and the tool buttons' on states. */
    void showStampShape();
    /** The zoom buttons' and FIT's enabling. */
    void showZoom();
    /** DRAW's tooltip naming the pencil mode. */
    void showPencilTip();
    void showShapeMenu();
    void showPencilMenu();
    void layOutToolbar (juce::Rectangle<int> row);
    void layOutSnapRow (juce::Rectangle<int> row);
    /** The "Snap" and "Zoom" captions, in the parent's graphics. */
    void paintLabels (juce::Graphics& g) const;

    /** The shape popup: rising shapes (ids baseId + 2 * shape) in one column, falling ones
        (baseId + 1 + 2 * shape) in the next, each under a picture header. */
    static juce::PopupMenu shapeMenu (int baseId, std::optional<vlm::shapes::Shape> current, bool falling);
    /** The pencil menu: a section header and the four modes, ids mode + 1, the current one ticked. */
    static juce::PopupMenu pencilMenu();
    /** What a shape menu result does (ids from base 1); ids of 0 or less do nothing. */
    static void applyShapeResult (GridEditor& editor, int id);
    /** What a pencil menu result does: ids 1 to 4 store the mode and switch the pencil on. */
    static void applyPencilResult (GridEditor& editor, int id);

    bool isMusical() const noexcept { return musical; }
    juce::Rectangle<int> toolbarArea() const noexcept { return toolbar; }
    juce::Rectangle<int> snapRowArea() const noexcept { return snapRow; }

    MiniButton undoButton { "UNDO" };
    MiniButton redoButton { "REDO" };
    MiniButton clearButton { "CLEAR" };
    MiniButton selectButton { "SELECT" };
    MiniButton drawButton { "DRAW" };
    MiniButton shapeButton { "SHAPE" };
    MiniButton allValuesButton { "ALL VALUES" };
    Segmented snapSelector;
    MiniButton tripletButton { "TRIPLET" };
    MiniButton dottedButton { "DOTTED" };
    SignButton zoomOutButton { false };
    SignButton zoomInButton { true };
    MiniButton fitButton { "FIT" };
    GridEditor& editor;
    juce::Rectangle<int> zoomLabelArea;
    int musicalSnap = 2;
    int secondsSnap = 3;
    bool musical = true;
    /** UNDO and REDO may show; the main view clears it, as its header carries them. */
    bool showsHistory = true;

private:
    void wire();
    void setVisibleIfChanged (juce::Component& c, bool visible);

    juce::Rectangle<int> toolbar, snapRow;

    JUCE_DECLARE_NON_COPYABLE (LaneTools)
};

} // namespace vlm::ui
