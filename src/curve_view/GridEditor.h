#pragma once

#include "consoles/DeskTable.h"
#include "curve_editor/Edits.h"
#include "curve_editor/NoteText.h"
#include "curve_editor/Shapes.h"
#include "curve_editor/SlotTiming.h"
#include "engine/AutomationClip.h"
#include "engine/UnitCurve.h"
#include "model/DrawnClip.h"
#include "model/SlotSettings.h"
#include "model/SlotTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class VlmProcessor;

namespace vlm::ui
{

/** The curve editor of one slot: the slot's automation in the main view's lane (layer `lane`),
    or its tempo curve in the tempo window (layer `tempo`).

    It keeps no slot data beyond a cache of what it last read: every edit is made on a copy of
    the displayed clip with the pure edits and written back through the processor, which records
    it for undo. Positions are clip units (0..1 of the slot's length), values lane units (0..127);
    on the tempo layer a lane value stands for a tempo share over the slot's tempo range.

    Owners fill the hooks and read the public state; everything runs on the message thread.
    `refresh` is the owner's 30 Hz poll: it compares before it stores and allocates nothing when
    nothing changed. */
class GridEditor : public juce::Component
{
public:
    enum class Layer : int
    {
        lane = 0,
        tempo = 1
    };

    /** The tempo context of a tempo-layer edit, frozen while a gesture runs. */
    struct TempoFrame
    {
        vlm::DrawnClip curve;   ///< the stored tempo curve, in shares
        vlm::TempoRange range;  ///< the slot's range
        double baseBpm = 120.0; ///< what share 1.0 stands for
        double slotTempo = 120.0;
        bool rebase = true; ///< the slot does not follow the host tempo
    };

    enum class HitKind : int
    {
        none = 0,
        point = 1,
        bend = 2,
        line = 3,
        area = 4,
        handle = 5
    };

    /** What lies under a pixel; the index is a point, a segment or a box handle, -1 for none. */
    struct Hit
    {
        HitKind kind = HitKind::none;
        int index = -1;

        bool operator== (const Hit&) const = default;
    };

    using Timing = vlm::timing::Timing;
    using Points = std::bitset<vlm::DrawnClip::kMaxPoints>;

    GridEditor (VlmProcessor& processor, Layer layer);
    /** The layer by its number (0 lane, anything else tempo). */
    GridEditor (VlmProcessor& processor, int layerNumber);
    ~GridEditor() override;

    //==============================================================================
    // Hooks the owner fills; an empty hook means the feature is absent.

    /** After the view window changed. */
    std::function<void()> onViewChanged;
    /** When set, undo and redo call it (true = undo) instead of the processor. */
    std::function<void (bool undo)> historyHook;
    /** Asked first by keyPressed: a value ends key handling with that result. */
    std::function<std::optional<bool> (const juce::KeyPress&)> keyPreHandler;
    /** The slots a whole-curve paste writes into; empty hook: this editor's slot. */
    std::function<std::vector<int>()> chosenSlots;
    /** The pencil or stamp tool changed. */
    std::function<void()> onToolChanged;

    /** The millisecond counter the status line lives by (juce's high-resolution counter unless a
        test sets another). */
    std::function<double()> clock;
    /** Whether Option is held over the editor now (Alt alone or with Shift, the pointer over the
        editor, unless a test sets another). */
    std::function<bool()> optionProbe;

    //==============================================================================
    // Slot

    /** Resets to a slot: no selection, marker or status, the whole clip in view, sessions closed. */
    void setSlot (int slot);
    /** Retargets quietly: selection and view window stay. */
    void followSlot (int slot);
    /** The poll: re-reads the slot's settings and curve, repaints only on change. */
    void refresh();

    //==============================================================================
    // Curve access

    /** The stored curve in lane units. */
    vlm::DrawnClip fetch() const;
    /** The clip on screen. */
    vlm::DrawnClip displayed() const;
    /** Writes a lane-unit clip with no undo entry of its own. */
    void store (const vlm::DrawnClip& clip);
    /** Writes a lane-unit clip as one undo entry. */
    void storeEdit (const vlm::DrawnClip& clip);
    /** The clip as the engine evaluates it: over 0..1, two linear ramp points when empty. */
    fwk::dsp::AutomationClip engineClip (const vlm::DrawnClip& clip) const;
    /** The tempo layer, or a lane whose Curve is Drawn. */
    bool editable() const noexcept;

    //==============================================================================
    // Tempo mapping

    double baseBpm() const;
    std::pair<vlm::TempoRange, double> tempoView() const;
    double bpmOf (double laneValue) const;
    double laneOf (double bpm) const;
    TempoFrame tempoFrame() const;
    /** A lane-unit clip in shares; points the user did not move keep their stored share exactly. */
    vlm::DrawnClip toShares (const vlm::DrawnClip& clip, const TempoFrame& frame) const;
    /** The first tempo point of a slot that follows the host: it is the host's tempo. */
    bool pinned (int index) const;
    /** The points an operation acts on. */
    Points scope() const;

    //==============================================================================
    // View and coordinates (local pixels)

    juce::Rectangle<float> plot() const;
    juce::Rectangle<float> overview() const;
    float xToPx (double x) const;
    double pxToX (float px) const;
    float vToPx (double v) const;
    double pxToV (float py) const;
    double overviewToX (float px) const;
    double minSpan() const;
    void setView (double start, double end);
    void zoomBy (double factor, double centreX);

    //==============================================================================
    // Snap

    static juce::StringArray snapNames (bool musical);
    void setSnap (int musical, int seconds, bool triplet, bool dotted);
    double snapStepX() const;
    double snapX (double x, bool bypass) const;
    double snapValue (double v) const;
    double valueStep() const;
    double gridBeat (int signature) const;
    Timing timing() const;

    //==============================================================================
    // Texts

    std::optional<vlm::desks::Scale> deskScale() const;
    juce::String valueText (double v) const;
    juce::String valueText (double v, const std::optional<vlm::desks::Scale>& scale) const;
    juce::String positionText (double x) const;
    juce::String typedPosition (double x) const;
    std::optional<double> positionFromText (const juce::String& text) const;
    juce::String fullText() const;
    double clipboardScale() const;

    //==============================================================================
    // Status line

    static constexpr int kStatusMs = 4000;

    void say (const juce::String& text, bool warning);
    void setOptionHeld (bool held);

    /** Whole curves on the process-wide curve clipboard, for the main view's slot commands.
        copyCurveOf puts any slot's whole automation there (a slot without a drawing gives its ramp);
        pasteCurveInto loads it into each listed slot as one step and returns how many it loaded,
        0 when the clipboard holds no whole automation or the list is empty. Message thread. */
    static void copyCurveOf (VlmProcessor& processor, int slot);
    static int pasteCurveInto (VlmProcessor& processor, const std::vector<int>& slots);
    /** The curve clipboard holds a whole automation. */
    static bool hasCurve();
    /** The curve clipboard holds anything. */
    static bool canPaste();

    //==============================================================================
    // Routes to the processor and commands

    void apply (const vlm::DrawnClip& clip);
    void commit();
    void beginGesture();
    void endGesture();
    void endRampStep();

    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;

    void select (int first, int last);
    void selectAll();
    void deselectAll();
    int numSelected() const;

    void copy();
    void cut();
    void paste();
    void duplicate();
    void deleteSelected();
    void invert();
    void reverse();
    void quantizeToGrid();
    void simplifyDrawing();
    void clearDrawing();
    void copyCurve();
    void pasteCurve();
    void changeLengthKeepingTiming (double delta);

    //==============================================================================
    // Typed values, keys and menu

    /** Opens the inline box on a point: its value, or its position when `position`. */
    void editPoint (int point, bool position);
    /** Closes the inline box; `commit` moves the selection to what was typed and reports it. */
    void endTyping (bool commit);
    /** Moves the selection by whole snap steps (or view hundredths) and value steps; `fine` is a
        sixteenth of the time step. */
    void nudge (int dxSteps, int dySteps, bool fine = false);
    /** Gives the segment, and every selected segment with it, the shape (Bend keeps its bend). */
    void setSegmentShape (int segment, fwk::dsp::UnitCurve shape);
    /** The key table's action for a key, after the pre-handler; whether it was consumed. */
    bool keyAction (const juce::KeyPress& key);
    /** A drag, box selection, stamp drag or pencil stroke runs. */
    bool busy() const noexcept;

    /** One line of the context menu, flat: submenus open and end with markers. */
    struct MenuEntry
    {
        enum class Kind : int
        {
            item,
            header,
            separator,
            submenu,     ///< opens a submenu with `text`; `enabled` covers all of it
            end,         ///< closes the innermost submenu
            shapes,      ///< the shape menu's pictures, ids 200 on
            columnBreak
        };

        Kind kind = Kind::item;
        int id = 0;
        juce::String text;
        juce::String shortcut;
        bool enabled = true;
        bool ticked = false;
    };

    /** What a context-menu press was over, kept for its choice. */
    struct MenuTarget
    {
        int segment = -1;      ///< the clicked segment, -1 for none
        int point = -1;        ///< the hit point, -1 when no point section shows
        double pasteAt = 0.0;  ///< where Paste Here puts the points
    };

    /** The press's target; a hit point that was not selected becomes the selection alone. */
    MenuTarget menuTarget (juce::Point<float> at, bool shiftHeld);
    /** The menu's lines for a target, in order. */
    std::vector<MenuEntry> menuEntries (const MenuTarget& target) const;
    /** Does what the item with that id does; unknown ids and 0 do nothing. */
    void menuChoice (int id, const MenuTarget& target);
    /** Builds the menu at a press and shows it; its choice arrives later through menuChoice. */
    void showMenu (juce::Point<float> at);
    /** The last closed inline box, hidden and detached: its own Return or focus callback may still
        be running when it closes, so it is freed when the next box opens or the editor goes. */
    std::unique_ptr<juce::TextEditor> closedBox;

    //==============================================================================
    // Drawing tools: the pencil and the shape stamp. Each finished stroke, stamp or inserted shape
    // is one undo step; every refusal is a status-line text and writes nothing.

    /** The stretch a stamp writes: `end` may pass 1 (the paste then cuts). */
    struct StampPlan
    {
        double start = 0.0;
        double end = 0.0;
        float from = 0.0f;
        float to = 0.0f;
        int cycles = 1;
    };

    /** Pencil on or off; either way the stamp is disarmed and running gestures end. */
    void setPencil (bool on);
    /** Records the stroke from `penAt` to p into the pixel columns; allocates nothing. */
    void penTo (juce::Point<float> p);
    /** Fits the recorded stroke in the pencil mode and pastes it; `free` (Shift) leaves the grid. */
    void finishStroke (bool free);
    /** Arms a shape (rising or falling), or disarms with none; the pencil goes off. */
    void setStampShape (std::optional<vlm::shapes::Shape> shape, bool falling);
    /** The stamp a release at p would make; `free` is Shift, `followDrag` Option (drags only). */
    StampPlan planStamp (juce::Point<float> p, bool dragged, bool free, bool followDrag) const;
    /** Writes the armed shape over the plan's stretch and reports it. */
    void stamp (const StampPlan& plan);
    /** The curve is drawn and the selection spans some time. */
    bool canInsertShape() const;
    /** Fills the selection's stretch with the shape over the selection's value band. */
    void insertShape (vlm::shapes::Shape shape, bool falling);
    /** Fills the selection's stretch with a shape that joins the curve on both sides. */
    void insertLinked (vlm::shapes::Linked kind);
    /** The stamp preview: the shape, and while dragging its dashed box. */
    void paintStampGhost (juce::Graphics& g, const StampPlan& plan, bool dragging) const;

    //==============================================================================
    // Hit testing (component pixels, on the displayed clip)

    Hit findTarget (juce::Point<float> p) const;
    /** Box handle i (0 left, 1 right, 2 top, 3 bottom, 4..7 the corners) when it applies. */
    std::optional<juce::Point<float>> getHandle (int i) const;
    juce::Rectangle<float> boxArea() const;
    bool boxShown() const;
    bool hasBendHandle (const vlm::DrawnClip& clip, int segment) const;
    juce::Point<float> bendHandle (const vlm::DrawnClip& clip, const fwk::dsp::AutomationClip& engine,
                                   int segment) const;
    std::optional<juce::Point<float>> getBendHandle (int segment) const;
    bool nearLine (const vlm::DrawnClip& clip, juce::Point<float> p) const;
    /** The segment and, when both its ends are selected, every segment with both ends selected. */
    Points segmentsWith (const vlm::DrawnClip& clip, int segment) const;
    /** The engine clip's value at x (0..1): its first value before, its last value after. */
    static double engineValueAt (const fwk::dsp::AutomationClip& clip, double x) noexcept;

    //==============================================================================
    // Painting

    /** The overview strip: the whole clip, the play position and the view window. */
    void paintOverview (juce::Graphics& g, const vlm::DrawnClip& shown) const;
    /** Shows that slot's curve behind this one (0 <= index < slot count), else none. */
    void setGhost (int slotIndex);
    /** "Behind: slot n" and its name, on the lane while another slot is shown behind. */
    juce::String ghostCaption() const;
    /** The curve behind, dashed; on the lane with its caption. */
    void paintGhost (juce::Graphics& g, juce::Rectangle<float> plotArea);

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void mouseMagnify (const juce::MouseEvent& event, float scale) override;

    //==============================================================================
    // Reading for owners and tests

    int getSlot() const noexcept { return slot; }
    int getLayer() const noexcept { return (int) layer; }
    int getViewResets() const noexcept { return viewResets; }
    /** The slot's length summary the lane reads out in its headline; repaints only when it changed. */
    void setReadout (const NoteText& text);
    const NoteText& getReadout() const noexcept { return headline; }
    int getRepaints() const noexcept { return repaints; }
    const juce::String& statusText() const noexcept { return status; }
    bool statusIsWarning() const noexcept { return statusWarning; }
    bool isTyping() const noexcept { return typingBox != nullptr || typing; }

    //==============================================================================
    // State (read by owners, painting and tests; changed through the functions above)

    VlmProcessor& processor;
    const Layer layer;
    int slot = 0;
    int snapMusical = 2;
    int snapSeconds = 3;
    std::optional<TempoFrame> gestureFrame;
    bool triplet = false;
    bool dotted = false;
    vlm::SlotSettings settings;
    vlm::DrawnClip stored;
    bool storedHasDrawing = false;
    float playProgress = -2.0f;
    int playValue = -2;
    bool everyValue = false;
    bool optionHeld = false;
    std::array<uint8_t, 256> labelSpots {};
    int labelCount = 0;
    Hit hover;
    Hit drag;
    int pressLoads = 0;
    juce::Point<float> pointer { -1.0f, -1.0f };
    std::unique_ptr<juce::TextEditor> typingBox;
    int typingIndex = -1;
    bool typingPosition = false;
    Points bendSet;
    std::array<float, 256> bendBase {};
    vlm::DrawnClip dragClip;
    vlm::DrawnClip dragStart;
    Points dragSelection;
    bool endsWarned = false;
    int dragPoint = -1;
    vlm::edits::Span boxSpan;
    Points selection;
    double marker = 0.0;
    juce::Point<float> pressAt;
    bool moved = false;
    bool rampStepOpen = false;
    bool boxSelecting = false;
    bool pointPressed = false;
    bool shiftAtPress = false;
    bool optionAtPress = false;
    bool wasSelected = false;
    int insertedPoint = -1;
    bool doublePress = false;
    bool boxMoved = false;
    Points selectionAtPress;
    bool gestureOpen = false;
    std::optional<vlm::shapes::Shape> stampShape; ///< the armed stamp shape; empty: the stamp is off
    bool stampFalling = false;
    bool stamping = false;
    bool pencil = false;
    bool stroking = false;
    std::vector<float> strokeColumns; ///< a lane value per plot pixel column, NaN where the pen has not been
    juce::Point<float> penAt;
    double stampAnchorX = 0.0;
    float stampAnchorValue = 0.0f;
    bool stampSized = false; ///< the last stamp was dragged: its width and height are remembered
    double stampWidth = 0.0;
    float stampHeight = 0.0f;
    double stampEnd = -1.0; ///< end of the last stamp, -1 when none since the shape was set
    float stampFrom = 0.0f;
    juce::Point<float> stampReleaseAt;
    uint32_t ghostToken = 0;
    juce::Rectangle<float> ghostCaptionArea;
    vlm::ui::NoteText headline;
    juce::String status;
    bool statusWarning = false;
    double statusUntil = 0.0;
    double viewStart = 0.0;
    double viewEnd = 1.0;
    bool overviewDrag = false;
    double overviewGrab = 0.0;

    //==============================================================================
    // Grid and point labels

    /** A point label as the last paint set it: the point, its text and its box in pixels. */
    struct PointLabel
    {
        int index = 0;
        juce::String text;
        juce::Rectangle<float> box;
    };

    /** The value grid, then the time grid, with their labels. */
    void paintGrid (juce::Graphics& g, juce::Rectangle<float> plotArea) const;
    /** The dragged point's boxed label, then the labels of the other points where they fit;
        rewrites labels, dragLabel, labelSpots and labelCount. */
    void paintPointLabels (juce::Graphics& g, const vlm::DrawnClip& shown, juce::Rectangle<float> plotArea);

    std::vector<PointLabel> labels;      ///< placed by the last paint, in placement order
    std::optional<PointLabel> dragLabel; ///< the dragged point's boxed label at the last paint
    // End of grid and point labels

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;

private:
    /** Repaints and counts it, so that tests see an idle poll repaint nothing. */
    void redraw();
    /** Applies a window already clamped; true when it changed. */
    bool takeWindow (vlm::timing::Window window);
    /** The stored curve read back after a write. */
    void readBack();
    /** The tempo curve of the slot mapped into lane units over a range. */
    static vlm::DrawnClip laneUnitsOf (const vlm::DrawnClip& shares, vlm::TempoRange range) noexcept;
    /** Whether the fields the editor shows agree. */
    static bool sameShown (const vlm::SlotSettings& a, const vlm::SlotSettings& b) noexcept;
    /** The settings as read now, their Tempo replaced by the base tempo. */
    vlm::SlotSettings readSettings() const;
    void paintMarker (juce::Graphics& g) const;
    void paintCurve (juce::Graphics& g, const vlm::DrawnClip& shown) const;
    void paintPlay (juce::Graphics& g, const vlm::DrawnClip& shown) const;
    void paintBendHandles (juce::Graphics& g, const vlm::DrawnClip& shown) const;
    void paintPoints (juce::Graphics& g, const vlm::DrawnClip& shown) const;
    void paintBox (juce::Graphics& g) const;
    /** The hover dot and the box-selection band; the position and value the readout reports. */
    std::optional<std::pair<double, double>> paintHover (juce::Graphics& g, const vlm::DrawnClip& shown) const;
    void paintReadout (juce::Graphics& g, double x, double v) const;

    /** Undo (true) or redo through the hook, else the processor, and says what happened. */
    void stepHistory (bool back);
    /** Whether p lies over the overview strip's band. */
    bool overOverview (juce::Point<float> p) const;
    /** Moves the window to start at `start`, its span kept. */
    void scrollTo (double start);
    /** Cancels a drag whose copy's state was reloaded since the press; true when it did. */
    bool cancelledByLoad();
    void dragHandle (juce::Point<float> p, bool shift, bool option);
    void dragBend (juce::Point<float> p);
    void dragPointTo (juce::Point<float> p, bool shift);
    void dragRamp (juce::Point<float> p);
    void dragBox (juce::Point<float> p);
    void pressEditable (const juce::MouseEvent& event, Hit h);
    /** A press, drag step or release of the pencil or the stamp; false when no tool is on. */
    bool pressTool (const juce::MouseEvent& event);
    bool dragTool (const juce::MouseEvent& event);
    bool releaseTool (const juce::MouseEvent& event);
    /** Pastes a fitted or made fragment over the displayed clip and lands it: apply, selection and
        marker on success. The paste's result. */
    vlm::edits::PasteResult pasteFragment (const vlm::edits::Fragment& fragment, double at, bool keepSelection);
    /** The stamp preview and the pencil trail, inside the plot's clip. */
    void paintTools (juce::Graphics& g) const;

    /** The most points this layer's curve holds. */
    std::size_t maxPoints() const noexcept;
    /** Removes the selected points between the first and the last of the clip; how many. */
    int removeSelectedInner (vlm::DrawnClip& clip) const;
    /** Stores a pasted clip and says how the paste went ("pasted" or "duplicated"). */
    void landPaste (const vlm::DrawnClip& clip, const vlm::edits::PasteResult& result, const char* verb,
                    const char* atEnd, const juce::String& done);
    /** "1 point", or k and " points". */
    static juce::String pointsText (int k);

    int viewResets = 0;
    int repaints = 0;
    bool typing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridEditor)
};

} // namespace vlm::ui
