/*
 * Checks the curve editor's context menu as plain data. A press position goes through menuTarget,
 * the target and the editor's state through menuEntries, and the id of an entry through
 * menuChoice. Ids tie the last two together, so the tests look entries up by id. Each test starts
 * from prepare(), which loads a known drawing into slot 1. The clipboard is shared by the lane and
 * tempo editors, so what one copies decides what the other may paste.
 */
#include "EditorFixture.h"

#include "curve_view/Clipboard.h"

#include <functional>

namespace vlm
{
namespace
{
using Entry = ui::GridEditor::MenuEntry;
using Kind = Entry::Kind;

class GridEditorMenu : public test::EditorFixture
{
protected:
    // Loads five points, indices 0 to 4, a quarter of the clip apart, with segments 0 to 3 between
    // them. Mode 2 counts the length in bars, mode 0 in seconds. Drawing and mode are in the
    // processor before setSlot makes the editor read them.
    void prepare (int mode = 2, float length = 2.0f)
    {
        drawnSlot (1,
                   pointsAt ({ { 0.0f, 10.0f }, { 0.25f, 40.0f }, { 0.5f, 60.0f }, { 0.75f, 90.0f }, { 1.0f, 20.0f } }),
                   length);
        processor->setParam (1, Field::mode, (float) mode);
        lane.setSlot (1);
        lane.setSnap (2, 0, false, false);
    }

    juce::Point<float> at (const ui::GridEditor& e, int point) const
    {
        const auto p = e.displayed().points[(std::size_t) point];
        return { e.xToPx (p.x), e.vToPx (p.value) };
    }

    /** The point halfway along segment k, off the line. */
    juce::Point<float> along (const ui::GridEditor& e, int k) const
    {
        const auto clip = e.displayed();
        // Segment k runs from point k to point k + 1. For k = 1 after prepare() the middle is
        // (0.25 + 0.5) / 2 = 0.375.
        const auto x = (clip.points[(std::size_t) k].x + clip.points[(std::size_t) k + 1].x) / 2.0;
        // Two pixels below the height of value 127. The drawing of prepare() peaks at 90, so a
        // press here is well away from its points.
        return { e.xToPx (x), e.vToPx (127.0) + 2.0f };
    }

    // Only items count, not headers or separators. The result points into the given vector and is
    // valid only while that lives; null means there is no such item.
    static const Entry* find (const std::vector<Entry>& entries, int id)
    {
        for (const auto& e : entries)
            if (e.kind == Kind::item && e.id == id)
                return &e;
        return nullptr;
    }

    static std::vector<juce::String> headers (const std::vector<Entry>& entries)
    {
        std::vector<juce::String> out;
        for (const auto& e : entries)
            if (e.kind == Kind::header || e.kind == Kind::submenu)
                out.push_back (e.text);
        return out;
    }
};

TEST_F (GridEditorMenu, APointPressShowsThePointSectionAndSelectsIt)
{
    prepare();
    lane.select (3, 3);
    const auto target = lane.menuTarget (at (lane, 1), false);
    EXPECT_EQ (target.point, 1);
    EXPECT_EQ (lane.selection.count(), 1u);
    EXPECT_TRUE (lane.selection.test (1)) << "the unselected point becomes the selection alone";
    const auto entries = lane.menuEntries (target);
    ASSERT_GE (entries.size(), 4u);
    EXPECT_EQ (entries[0].text, "Point");
    EXPECT_EQ (entries[1].id, 15);
    EXPECT_EQ (entries[1].text, juce::String::fromUTF8 ("Edit Value\xe2\x80\xa6"));
    EXPECT_EQ (entries[2].id, 16);
    EXPECT_EQ (entries[3].kind, Kind::separator);
    EXPECT_EQ (find (entries, 100), nullptr) << "no segment section beside a point section";

    lane.select (1, 2);
    const auto two = lane.menuEntries (lane.menuTarget (at (lane, 2), false));
    EXPECT_EQ (two[0].text, "Selected Points");
    EXPECT_EQ (lane.numSelected(), 2) << "a selected point keeps the selection";
}

TEST_F (GridEditorMenu, ASegmentPressShowsItsShapesWithTheCurrentTicked)
{
    prepare();
    auto clip = lane.displayed();
    // A segment's shape is stored on the point that begins it, so point 1 holds the shape of
    // segment 1.
    clip.points[1].shape = 7;
    processor->setDrawn (1, clip);
    lane.refresh();
    lane.deselectAll();
    auto target = lane.menuTarget (along (lane, 1), false);
    EXPECT_EQ (target.segment, 1);
    EXPECT_EQ (target.point, -1);
    auto entries = lane.menuEntries (target);
    EXPECT_EQ (entries[0].text, "Segment");
    // Ids 100 to 107 stand for shapes 0 to 7, so with shape 7 set only id 107 may be ticked.
    for (int k = 0; k < 8; ++k)
    {
        const auto* e = find (entries, 100 + k);
        ASSERT_NE (e, nullptr);
        EXPECT_EQ (e->ticked, k == 7) << k;
    }
    EXPECT_EQ (find (entries, 105)->text, "Exponential, reversed");

    lane.select (1, 3);
    entries = lane.menuEntries (lane.menuTarget (along (lane, 1), false));
    EXPECT_EQ (entries[0].text, "2 Selected Segments");
    // Points 1 to 3 enclose segments 1 and 2, while the target still names segment 1 alone.
    // Reading the shape at point 2 shows that the choice went to the whole selection.
    lane.menuChoice (104, target);
    EXPECT_EQ (lane.displayed().points[2].shape, 4) << "the choice reaches every selected segment";
}

TEST_F (GridEditorMenu, ItemsAreEnabledByTheEditorsState)
{
    struct Case
    {
        int selectFirst, selectLast; // -1: none
        int id;
        const char* text;
        bool enabled;
    };
    // Duplicate is off for one selected point and on for two. With a length of two bars, one bar
    // can be removed but not four.
    const Case cases[] = {
        { -1, -1, 3, "Cut", false },
        { 1, 1, 3, "Cut", true },
        { 1, 1, 6, "Duplicate", false },
        { 1, 2, 6, "Duplicate", true },
        { -1, -1, 7, "Delete", false },
        { -1, -1, 8, "Select All", true },
        { -1, -1, 11, "Invert Drawing", true },
        { 1, 2, 12, "Reverse Selection", true },
        { 1, 2, 13, "Quantize Selection to Grid", true },
        { -1, -1, 14, "Simplify Drawing", true },
        { -1, -1, 17, "Add 1 Bar", true },
        { -1, -1, 18, "Add 4 Bars", true },
        { -1, -1, 19, "Remove 1 Bar", true },
        { -1, -1, 20, "Remove 4 Bars", false },
        { -1, -1, 9, "Copy Curve", true },
        { -1, -1, 21, "Nothing", true },
    };
    for (const auto& c : cases)
    {
        prepare();
        if (c.selectFirst >= 0)
            lane.select (c.selectFirst, c.selectLast);
        else
            lane.deselectAll();
        const auto entries = lane.menuEntries ({});
        const auto* e = find (entries, c.id);
        ASSERT_NE (e, nullptr) << c.id;
        EXPECT_EQ (e->text, juce::String::fromUTF8 (c.text)) << c.id;
        EXPECT_EQ (e->enabled, c.enabled) << c.text;
    }

    prepare();
    lane.setSnap (0, 0, false, false);
    EXPECT_FALSE (find (lane.menuEntries ({}), 13)->enabled) << "no grid to quantize to";
    // Close to the longest length in seconds: at 998.5 the small step up is already disabled,
    // while the large step down still fits.
    prepare (0, 998.5f);
    auto entries = lane.menuEntries ({});
    EXPECT_EQ (find (entries, 18)->text, "Add 5 Seconds");
    EXPECT_FALSE (find (entries, 17)->enabled);
    EXPECT_TRUE (find (entries, 20)->enabled);
    EXPECT_EQ (find (entries, 1)->text, "Undo") << "nothing to undo: the name is trimmed";
    EXPECT_FALSE (find (entries, 1)->enabled);
    EXPECT_EQ (find (entries, 1)->shortcut, juce::String::fromUTF8 ("\xe2\x8c\x98Z"));

    lane.select (1, 2);
    lane.copy();
    entries = lane.menuEntries ({});
    EXPECT_TRUE (find (entries, 5)->enabled);
    EXPECT_FALSE (find (entries, 10)->enabled) << "points are no whole curve";
    tempo.setSlot (1);
    entries = tempo.menuEntries ({});
    EXPECT_FALSE (find (entries, 5)->enabled) << "lane points do not paste on the tempo curve";
    EXPECT_EQ (find (entries, 9)->text, "Copy Tempo Curve");
    EXPECT_EQ (find (entries, 10)->text, "Paste Tempo Curve");
    EXPECT_EQ (find (entries, 17), nullptr) << "the tempo curve has no length or curve behind";
    EXPECT_EQ (find (entries, 21), nullptr);

    lane.copyCurve();
    lane.chosenSlots = [] { return std::vector<int> { 1, 2, 3 }; };
    entries = lane.menuEntries ({});
    EXPECT_TRUE (find (entries, 10)->enabled);
    EXPECT_EQ (find (entries, 10)->text, "Paste Curve into 3 Slots");
}

TEST_F (GridEditorMenu, ShowBehindListsTheOtherSlotsAndTicksTheShownOne)
{
    prepare();
    processor->setSlotName (3, "Strings");
    // Ids from 400 on name a slot by its index: 403 is slot 3, listed as 4 because the menu counts
    // from one.
    lane.menuChoice (403, {});
    const auto entries = lane.menuEntries ({});
    EXPECT_EQ (find (entries, 401), nullptr) << "not this editor's own slot";
    ASSERT_NE (find (entries, 403), nullptr);
    EXPECT_EQ (find (entries, 403)->text, "4   Strings");
    EXPECT_TRUE (find (entries, 403)->ticked);
    EXPECT_FALSE (find (entries, 21)->ticked);
    EXPECT_EQ (find (entries, 400)->text, "1");
    lane.menuChoice (21, {});
    EXPECT_EQ (lane.ghostToken, 0u);
    lane.menuChoice (400 + 255, {});
    EXPECT_EQ (lane.ghostToken, 0u) << "past the copy's slots: nothing behind";
}

TEST_F (GridEditorMenu, EachIdDoesWhatItsCommandDoes)
{
    using E = ui::GridEditor;
    struct Case
    {
        int id;
        std::function<void (E&)> action;
        std::function<void (E&)> before = {};
    };
    // Ids come in ranges: 100 + k is a segment shape, 300 + k a shapes::Linked value, 400 + k a
    // slot. The 200s take two ids per shape: 203 is 200 + 2 * 1 + 1 and 217 is 200 + 2 * 8 + 1,
    // both with the flag true.
    const Case cases[] = {
        { 1, [] (E& e) { e.undo(); } },
        { 3, [] (E& e) { e.cut(); } },
        { 4, [] (E& e) { e.copy(); } },
        { 5,
          [] (E& e)
          {
              // paste() works at the marker, whereas the menu takes the place from target.pasteAt;
              // both are 0.6 so that the results can match.
              e.marker = 0.6;
              e.paste();
          } },
        { 6, [] (E& e) { e.duplicate(); } },
        { 7, [] (E& e) { e.deleteSelected(); } },
        { 8, [] (E& e) { e.selectAll(); } },
        { 9, [] (E& e) { e.copyCurve(); } },
        { 11, [] (E& e) { e.invert(); } },
        { 12, [] (E& e) { e.reverse(); } },
        { 13, [] (E& e) { e.quantizeToGrid(); } },
        { 14, [] (E& e) { e.simplifyDrawing(); } },
        { 15, [] (E& e) { e.editPoint (2, false); } },
        { 16, [] (E& e) { e.editPoint (2, true); } },
        { 17, [] (E& e) { e.changeLengthKeepingTiming (1.0); } },
        { 18, [] (E& e) { e.changeLengthKeepingTiming (4.0); } },
        { 19, [] (E& e) { e.changeLengthKeepingTiming (-1.0); } },
        { 102, [] (E& e) { e.setSegmentShape (1, fwk::dsp::UnitCurve::logarithmic); } },
        { 203, [] (E& e) { e.insertShape ((shapes::Shape) 1, true); } },
        { 301, [] (E& e) { e.insertLinked ((shapes::Linked) 1); } },
        { 402, [] (E& e) { e.setGhost (2); } },
        { 2, [] (E& e) { e.redo(); }, [] (E& e) { e.undo(); } },
        { 10, [] (E& e) { e.pasteCurve(); },
          [] (E& e)
          {
              // Emptying the slot after the copy gives pasteCurve a drawing to bring back.
              e.copyCurve();
              e.processor.setDrawn (1, DrawnClip {});
              e.refresh();
          } },
        { 20, [] (E& e) { e.changeLengthKeepingTiming (-4.0); } },
        { 21, [] (E& e) { e.setGhost (-1); }, [] (E& e) { e.setGhost (2); } },
        { 107, [] (E& e) { e.setSegmentShape (1, fwk::dsp::UnitCurve::hold); } },
        { 217, [] (E& e) { e.insertShape ((shapes::Shape) 8, true); } },
        { 304, [] (E& e) { e.insertLinked ((shapes::Linked) 4); } },
    };
    ui::GridEditor::MenuTarget target;
    target.segment = 1;
    target.point = 2;
    target.pasteAt = 0.6;
    int base = 0;
    const auto snapshot = [this, &base]
    {
        // The undo history grows from case to case, so its depth is counted from base; otherwise
        // two equal runs would differ.
        return std::tuple (lane.displayed(), lane.selection, lane.statusText(), undoDepth() - base, lane.typingIndex,
                           lane.ghostToken, lane.settings.duration, ui::clipboard().kind);
    };
    const auto setUp = [&] (const Case& c)
    {
        prepare (2, 4.0f);
        lane.select (1, 2);
        // An edit made beforehand, so that the undo case has a step to take back.
        lane.nudge (0, 1);
        ui::clipboard().kind = ui::Clipboard::empty;
        lane.copy();
        if (c.before)
            c.before (lane);
        // The status is part of the snapshot, so messages from the setup are cleared. base is read
        // last so that undo steps of the setup do not count.
        lane.say ("", false);
        base = undoDepth();
    };
    for (const auto& c : cases)
    {
        setUp (c);
        const auto start = snapshot();
        lane.menuChoice (c.id, target);
        const auto chosen = snapshot();
        // The snapshot has to come first, because ending the typing would hide what ids 15 and 16
        // opened.
        lane.endTyping (false);

        setUp (c);
        c.action (lane);
        EXPECT_TRUE (chosen == snapshot()) << c.id;
        // Without this check a choice and a command that both do nothing would pass as equal.
        EXPECT_FALSE (chosen == start) << c.id << " did something";
        lane.endTyping (false);
    }

    prepare();
    base = undoDepth();
    const auto start = snapshot();
    // Mostly ids just outside the valid ranges: 22 follows 21, 99 and 108 surround the segment
    // shapes, 218 and 305 come after the last inserts, and 399 and 656 surround the slots.
    for (const auto id : { 0, -5, 22, 99, 108, 218, 305, 399, 656, 100000 })
    {
        lane.menuChoice (id, target);
        EXPECT_TRUE (snapshot() == start) << id;
    }
}

} // namespace
} // namespace vlm
