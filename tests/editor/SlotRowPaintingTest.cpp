/*
 * Puts twelve slots of one processor into different states, plays them for half a second, and
 * checks the painted rows as pictures and as single pixels against colours worked out from the
 * theme. The order in SetUp matters: slots are set and played first, rows are then built and
 * refreshed from the processor, and selection, hover and lift come last because they are set on
 * the rows themselves. The remaining tests need no processor and check the drop line, the ghost
 * and the key hooks on a bare SlotList.
 */
#include "RowEvents.h"
#include "consoles/ConsoleTestSupport.h"
#include "editor/SlotList.h"
#include "editor/SlotRow.h"
#include "processor/PlaybackFixture.h"
#include "support/Copies.h"
#include "ui_kit/KitFixture.h"
#include "ui_kit/Theme.h"

#include <array>

namespace
{
using vlm::test::blended;
using vlm::test::expectColourNear;
using vlm::ui::SlotRow;

constexpr int kWidth = 420;
// Must equal the number of names in Row, because those values index both the processor's slots and
// the rows array.
constexpr int kRows = 12;

/** The slots of a list in many states, set through the processor and played by blocks as the
    host plays them: a playing slot shows its progress, a slot on a start grid waits. */
class RowPictures : public vlm::test::PlaybackFixture
{
protected:
    enum Row
    {
        named,
        off,
        playing,
        waiting,
        chosen,
        focused,
        program,
        console,
        noteSet,
        tempoCurve,
        hovered,
        lifted
    };

    void SetUp() override
    {
        // The look is in place before the rows are built, and the typeface cache is emptied
        // because JUCE keeps typefaces it got through an earlier default look and feel.
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        juce::Typeface::clearTypefaceCache();
        PlaybackFixture::SetUp();
        copy->setSlotCount (kRows);

        // A common start for the slots, overridden one by one below. Trigger notes run from 36 for
        // slot 0 to 47 for slot 11, so one note-on addresses one slot.
        for (int slot = 0; slot < kRows; ++slot)
        {
            rampSlot (slot, 36 + slot, 20 + slot, 0.0f, 127.0f, 2.0f);
            copy->setParam (slot, vlm::Field::mode, 2.0f);
            copy->setParam (slot, vlm::Field::bpm, 120.0f);
            copy->setParam (slot, vlm::Field::ch, (float) (1 + slot % 16));
        }

        copy->setSlotName (named, "Strings swell");
        copy->setParam (off, vlm::Field::on, 0.0f);
        // Mode 0 measures the length in seconds instead of bars. Half a second of play has to
        // leave the progress between 0.1 and 0.5 for the test below.
        copy->setParam (playing, vlm::Field::mode, 0.0f);
        copy->setParam (waiting, vlm::Field::grid, 4.0f);
        copy->setSlotName (chosen, "Chosen");
        copy->setSlotName (focused, "Focused");
        copy->writeProgramChange (program, { 4, 1, -1 }, 1);
        copy->setDesk (vlm::desks::deskIndexOf ("ah-sq"));
        const auto& sq = vlm::desks::test::deskById ("ah-sq");
        copy->pickDeskControl (console, vlm::desks::test::pickByName (sq, "Inputs", 4, "Mute"));
        vlm::NoteSet chord;
        for (int n : { 48, 52, 55, 72 })
            chord.add (n);
        copy->setTriggerNotes (noteSet, chord);
        copy->setParam (noteSet, vlm::Field::beat, 0.0f);
        copy->setParam (tempoCurve, vlm::Field::mode, 1.0f);
        copy->setParam (tempoCurve, vlm::Field::len, 1.0f);
        // The curve ends at 1.5 times the slot's tempo, so 120 rises to 180; the row reports that
        // factor as its endShare.
        copy->setTempo (tempoCurve, vlm::test::clipOf ({ 1.0f, 1.5f }));
        copy->setSlotName (lifted, "Carried away");

        // Playing comes before the rows exist, so their first refresh reads the progress and the
        // waiting state the blocks left behind.
        playSlots();

        list.setBounds (0, 0, kWidth, kRows * SlotRow::kHeight);
        for (int i = 0; i < kRows; ++i)
        {
            rows[(size_t) i] = std::make_unique<SlotRow> (*copy, i);
            auto& row = *rows[(size_t) i];
            list.addAndMakeVisible (row);
            row.setBounds (0, i * SlotRow::kHeight, kWidth, SlotRow::kHeight);
            row.refresh();
        }
        rows[chosen]->setSelected (true, false);
        rows[focused]->setSelected (true, true);
        rows[hovered]->mouseEnter (vlm::test::mouseAt (*rows[hovered], { 100.0f, 19.0f }));
        // The grip takes the last 16 px, from x = 404 in a row 420 wide, so this move hovers the
        // grip as well as the row.
        rows[hovered]->mouseMove (vlm::test::mouseAt (*rows[hovered], { 410.0f, 19.0f }));
        rows[lifted]->lifted = true;
    }

    void TearDown() override
    {
        // The rows were built on the processor, so they go before the base fixture tears down.
        for (auto& row : rows)
            row.reset();
        copy->setDesk (-1);
        PlaybackFixture::TearDown();
        // JUCE does not own the default look and feel, so the pointer to this fixture's member is
        // cleared before the member is destroyed.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    /** Half a second of a running transport at 120 BPM, 4/4: the playing slot starts at once, the
        waiting one waits for the next bar. */
    void playSlots()
    {
        struct Head : juce::AudioPlayHead
        {
            juce::AudioPlayHead::PositionInfo at;
            juce::Optional<PositionInfo> getPosition() const override { return at; }
        } head;
        head.at.setBpm (120.0);
        head.at.setIsPlaying (true);
        head.at.setPpqPositionOfLastBarStart (0.0);
        head.at.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
        copy->setPlayHead (&head);
        // 47 blocks of 512 make 24064 samples. At 24000 samples per quarter note the position runs
        // from 0.5 to about 1.5, short of the next bar at 4.0, so the waiting slot cannot start.
        // Both notes go out in the first block.
        for (int b = 0; b < 47; ++b)
        {
            head.at.setPpqPosition (0.5 + (double) position / 24000.0);
            block (512, b == 0 ? std::vector<vlm::test::Midi> { vlm::test::noteOn (0, 36 + playing),
                                                                vlm::test::noteOn (0, 36 + waiting) }
                               : std::vector<vlm::test::Midi> {});
        }
        // The play head is a local of this method, so the processor must let go of it before the
        // method returns.
        copy->setPlayHead (nullptr);
    }

    juce::Image picture (float scale) const
    {
        // JUCE's paintEntireComponent is not const, hence the cast inside a const helper.
        return vlm::test::paintScaled (
            list.getWidth(), list.getHeight(), scale,
            [this] (juce::Graphics& g) { const_cast<vlm::ui::SlotList&> (list).paintEntireComponent (g, true); },
            fwk::ui::theme::current()->panelBackground);
    }

    void expectPictures (const juce::String& name) const
    {
        vlm::test::expectPicturesAtBothScales (
            name, list.getWidth(), list.getHeight(),
            [this] (juce::Graphics& g) { const_cast<vlm::ui::SlotList&> (list).paintEntireComponent (g, true); },
            fwk::ui::theme::current()->panelBackground);
    }

    // Declared before the list and the rows, so it is destroyed after the components that draw
    // with it.
    vlm::ui::VlmLookAndFeel look;
    vlm::ui::SlotList list;
    std::array<std::unique_ptr<SlotRow>, kRows> rows;
};
} // namespace

TEST_F (RowPictures, TheSlotsReadTheStatesTheListShows)
{
    EXPECT_GT (rows[playing]->shown().progress, 0.1f);
    EXPECT_LT (rows[playing]->shown().progress, 0.5f);
    EXPECT_TRUE (rows[waiting]->shown().waiting);
    EXPECT_LE (rows[waiting]->shown().progress, 0.0f); // a waiting voice has not moved yet
    EXPECT_TRUE (rows[console]->shown().consoleLabel.isNotEmpty());
    EXPECT_TRUE (rows[noteSet]->shown().notesText.isNotEmpty());
    EXPECT_EQ (rows[tempoCurve]->shown().endShare, std::optional<float> (1.5f));
    EXPECT_EQ (rows[program]->meta().text,
               "F#1   PROGRAM 5" + juce::String::fromUTF8 (" \xc2\xb7 ") + "MSB 1"); // note 36 + 6, no channel
    EXPECT_FALSE (rows[off]->powerDot().getToggleState());
    EXPECT_TRUE (rows[named]->powerDot().getToggleState());
}

TEST_F (RowPictures, RowsInEveryState)
{
    expectPictures ("slot-rows");

    // The faint parts in the colours their roles give, at scale 1.
    const auto theme = fwk::ui::theme::current();
    const auto image = picture (1.0f);
    // With rows 38 px high, row 2 covers y = 76 to 113. These helpers hold for pictures at scale
    // 1, where a pixel is a component coordinate.
    const auto bottomOf = [] (int row) { return row * SlotRow::kHeight + SlotRow::kHeight - 1; };
    const auto topOf = [] (int row) { return row * SlotRow::kHeight; };

    expectColourNear (image.getPixelAt (200, bottomOf (off)), blended (theme->panelBackground, theme->stripe),
                      "stripe");
    // A chosen row stacks two layers on the panel, the card fill and then the highlight, and the
    // order counts when blending. The hovered row below has its hover fill straight on the panel.
    const auto chosenFill = blended (blended (theme->panelBackground, theme->cardFill), theme->menuHighlight);
    expectColourNear (image.getPixelAt (200, topOf (chosen) + 2), chosenFill, "chosen fill");
    expectColourNear (image.getPixelAt (0, topOf (chosen) + 20), blended (chosenFill, theme->focusRing), "chosen bar");
    expectColourNear (image.getPixelAt (1, topOf (focused) + 20), blended (chosenFill, theme->accent), "focus bar");
    expectColourNear (image.getPixelAt (200, topOf (hovered) + 2), blended (theme->panelBackground, theme->hoverFill),
                      "hover fill");
    expectColourNear (image.getPixelAt (10, bottomOf (playing) - 1), theme->accent, "progress bar");
    // The progress bar ends at its share of the row.
    const auto end = 2.0f + (float) (kWidth - 2) * rows[playing]->shown().progress;
    // For a progress of 0.25 the end is 2 + 418 * 0.25 = 106.5, so the pixels at x = 104 and 114
    // are read, which keeps both checks clear of the edge itself.
    expectColourNear (image.getPixelAt ((int) end - 2, bottomOf (playing) - 1), theme->accent, "bar's end");
    EXPECT_NE (image.getPixelAt ((int) end + 8, bottomOf (playing) - 1), theme->accent) << "past the bar";
}

TEST_F (RowPictures, AGhostOfCarriedRowsAndItsDropLine)
{
    std::vector<juce::Image> pictures;
    // Carried slots are chosen ones; their pictures are taken at twice the size, without progress.
    for (int i : { named, playing, program, noteSet })
    {
        auto& row = *rows[(size_t) i];
        row.setSelected (true, i == named);
        // The flag is raised just for the snapshot; left on, it would also affect the list
        // pictures painted further down.
        row.snapshotting = true;
        pictures.push_back (row.createComponentSnapshot (row.getLocalBounds(), true, 2.0f));
        row.snapshotting = false;
        row.setSelected (false, false);
    }
    // Four pictures of 30 px and a band of 18 px give the height of 138. The width shrinks in the
    // same ratio as the height, 420 * 30 / 38 = 331 rounded down.
    list.setGhost (std::move (pictures), 2);
    list.ghostY = 150;
    list.dropLineY = 4 * SlotRow::kHeight;
    list.showDropLine = true;

    // Six carried slots: four pictures and a band for the other two.
    EXPECT_EQ (list.ghostArea(), juce::Rectangle<int> (kWidth - 331 - 2, 150, 331, 138));
    expectPictures ("slot-list-ghost");

    const auto theme = fwk::ui::theme::current();
    const auto image = picture (1.0f);
    const auto line = list.dropLineArea();
    EXPECT_EQ (line, juce::Rectangle<int> (0, 4 * SlotRow::kHeight - 1, kWidth, 2));
    // The ghost overlaps the line in height but starts at x = 420 - 331 - 2 = 87, so x = 20 shows
    // the line alone.
    expectColourNear (image.getPixelAt (20, line.getY()), theme->accentBright, "drop line");
}

// The line is 2 px high and starts one pixel above its gap, held between 1 and height - 3. In a
// list of 380 px, gap 38 gives 37, while gaps 380 and 900 both give 377.
TEST (SlotListGeometry, TheDropLineStaysInsideTheList)
{
    vlm::ui::SlotList list;
    list.setSize (300, 380);
    const struct
    {
        int gap, y;
    } cases[] = { { 0, 1 }, { 1, 1 }, { 2, 1 }, { 38, 37 }, { 378, 377 }, { 380, 377 }, { 900, 377 } };
    for (const auto& c : cases)
    {
        list.dropLineY = c.gap;
        EXPECT_EQ (list.dropLineArea(), juce::Rectangle<int> (0, c.y, 300, 2)) << c.gap;
    }
}

// The ghost's size comes from the list and the number of pictures, not from the 10 px images. One
// picture takes 30 px; two with a band for more take 2 * 30 + 18 = 78.
TEST (SlotListGeometry, TheGhostKeepsItsWidthAndGrowsByTheMoreBand)
{
    vlm::ui::SlotList list;
    list.setSize (380, 1000);
    EXPECT_TRUE (list.ghostArea().isEmpty());
    list.setGhost ({ juce::Image (juce::Image::ARGB, 10, 10, true) }, 0);
    list.moveGhost (40);
    EXPECT_EQ (list.ghostArea(), juce::Rectangle<int> (380 - 300 - 2, 40, 300, 30));
    list.setGhost ({ juce::Image (juce::Image::ARGB, 10, 10, true), juce::Image (juce::Image::ARGB, 10, 10, true) }, 5);
    EXPECT_EQ (list.ghostArea().getHeight(), 78);
    list.clearGhost();
    EXPECT_TRUE (list.ghostArea().isEmpty());
    EXPECT_EQ (list.moreCount, 0);
}

// Without a key hook a key is left unhandled; with one, the hook's answer is passed on. Gaining
// and losing focus share a single hook, so the two calls count as 2.
TEST (SlotListKeys, KeysAndFocusGoToTheHooks)
{
    vlm::ui::SlotList list;
    EXPECT_TRUE (list.getWantsKeyboardFocus());
    EXPECT_FALSE (list.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    int focusChanges = 0;
    list.onKey = [] (const juce::KeyPress& k) { return k == juce::KeyPress (juce::KeyPress::downKey); };
    list.onFocusChange = [&] { ++focusChanges; };
    EXPECT_TRUE (list.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_FALSE (list.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    list.focusGained (juce::Component::focusChangedByMouseClick);
    list.focusLost (juce::Component::focusChangedByMouseClick);
    EXPECT_EQ (focusChanges, 2);
}
