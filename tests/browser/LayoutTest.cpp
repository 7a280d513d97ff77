/*
 * Checks where the preset browser puts its parts and which part of a row a click or hover reaches.
 * The first two tests hold literal pixel numbers for a 336 by 480 panel, where the scale is 1; the
 * third recomputes the same layout from the scale W / 336 for other widths. The row tests run on a
 * fixture that writes each load, star and export callback to a text log. A row's hit areas come
 * from its last paint, so a row is painted before it is pressed, and the log or the browser's
 * state is read afterwards.
 */
#include "BrowserFixture.h"

using namespace vlm::test;
using Browser = fwk::ui::PresetBrowser;

namespace
{
// Rounds one scaled measure. The expected positions are sums of measures rounded one by one, so
// rounding a finished sum instead could be a pixel off.
int R (float v)
{
    return juce::roundToInt (v);
}

juce::Rectangle<int> rect (int x, int y, int w, int h)
{
    return { x, y, w, h };
}

enum class Mode
{
    list,
    save,
    folder
};

// Called after setBounds, so the change of mode itself has to lay the panel out again. Mode::list
// needs no call because a new browser starts there.
void enter (Browser& b, Mode mode)
{
    if (mode == Mode::save)
        b.setSaving (true);
    else if (mode == Mode::folder)
        b.openFolderForm (Browser::FolderForm::create, {}, {});
}
} // namespace

TEST_F (BrowserTest, LayoutAt336Table)
{
    // What one mode should give at 336 by 480. With no form, formTop is the panel height; the save
    // form takes 145 and the folder form 42, and paneTop lies 52 above formTop: 480 - 145 = 335,
    // 335 - 52 = 283.
    struct Case
    {
        Mode mode;
        int formTop, paneTop;
        juce::Rectangle<int> list, desc;
    };
    const Case cases[] = {
        { Mode::list, 480, 428, rect (8, 38, 320, 388), rect (10, 433, 316, 43) },
        { Mode::save, 335, 283, rect (8, 38, 320, 243), rect (10, 288, 316, 43) },
        { Mode::folder, 438, 386, rect (8, 38, 320, 346), rect (10, 391, 316, 43) },
    };
    for (const auto& c : cases)
    {
        // A new browser for each case, so that no open form carries over from the case before.
        Browser b;
        b.setBounds (0, 0, 336, 480);
        enter (b, c.mode);
        EXPECT_EQ (b.searchField.getBounds(), rect (8, 8, 291, 24));
        EXPECT_EQ (b.newFolderButton.getBounds(), rect (304, 8, 24, 24));
        EXPECT_EQ (b.formTop, c.formTop);
        EXPECT_EQ (b.paneTop, c.paneTop);
        EXPECT_EQ (b.list.getBounds(), c.list);
        EXPECT_EQ (b.list.getRowHeight(), 21);
        EXPECT_EQ (b.descPane.getBounds(), c.desc);
    }
}

TEST_F (BrowserTest, SaveAndFolderFormsAt336)
{
    browser.setSaving (true);
    // The first field row starts 7 below formTop, 335 + 7 = 342. The name takes 0.56 of the inner
    // width of 320, rounded to 179; after a gap of 5 the author gets the remaining 136.
    EXPECT_EQ (browser.nameField.getBounds(), rect (8, 342, 179, 22));
    EXPECT_EQ (browser.authorField.getBounds(), rect (192, 342, 136, 22));
    EXPECT_EQ (browser.descField.getBounds(), rect (8, 369, 320, 22));
    // The tag input starts level with the name field and spans both field rows as well as its own
    // box: 2 * (22 + 5) + 48 = 102.
    EXPECT_EQ (browser.tagInput.getBounds(), rect (8, 342, 320, 102));
    EXPECT_FLOAT_EQ (browser.tagInput.scale, 1.0f);
    EXPECT_EQ (browser.cancelButton.getBounds(), rect (274, 449, 54, 24));
    EXPECT_EQ (browser.saveButton.getBounds(), rect (215, 449, 54, 24));
    EXPECT_EQ (browser.errorArea, rect (8, 449, 202, 24));

    // Opened straight from the save form, so the folder form has to take over the layout: its row
    // stands at 480 - 42 + 9 = 447.
    browser.openFolderForm (Browser::FolderForm::create, {}, {});
    EXPECT_EQ (browser.folderCancelButton.getBounds(), rect (270, 447, 58, 22));
    EXPECT_EQ (browser.createButton.getBounds(), rect (207, 447, 58, 22));
    EXPECT_EQ (browser.folderField.getBounds(), rect (8, 447, 194, 22));
}

TEST_F (BrowserTest, LayoutFollowsTheWidthInEveryMode)
{
    for (const int W : { 250, 420, 504, 672 })
        for (const auto mode : { Mode::list, Mode::save, Mode::folder })
            for (const bool more : { false, true })
            {
                Browser b;
                if (more)
                    b.setMoreMenu ([] (juce::PopupMenu&) {}, {});
                // Integer division drops the fraction: a width of 250 gives a height of 357.
                const int H = W * 10 / 7;
                b.setBounds (0, 0, W, H);
                enter (b, mode);
                const float s = (float) W / 336.0f;
                const int rowH = R (24 * s), pad = R (8 * s), gap = R (5 * s), fieldH = R (22 * s);
                const auto what = juce::String (W) + " mode " + juce::String ((int) mode) + (more ? " more" : "");
                // Number of square buttons right of the search field; each takes rowH + gap from
                // its width. At W = 250 that is 22 each, so the field is 216 wide, or 194 with the
                // more button.
                const int k = more ? 2 : 1;
                EXPECT_EQ (b.searchField.getBounds(), rect (pad, pad, W - 2 * pad - k * (rowH + gap), rowH)) << what;
                EXPECT_EQ (b.newFolderButton.getBounds(), rect (b.searchField.getRight() + gap, pad, rowH, rowH))
                    << what;
                if (more)
                {
                    EXPECT_EQ (b.moreButton.getBounds(), rect (b.newFolderButton.getRight() + gap, pad, rowH, rowH))
                        << what;
                }
                const int formH = mode == Mode::save ? R (145 * s) : mode == Mode::folder ? R (42 * s) : 0;
                EXPECT_EQ (b.formTop, H - formH) << what;
                EXPECT_EQ (b.paneTop, H - formH - R (52 * s)) << what;
                const int searchBottom = pad + rowH;
                // The list starts R (6 * s) below the search row but its height gives up a whole
                // pad, which leaves a narrow strip above the pane: 2 px at scale 1.
                EXPECT_EQ (b.list.getBounds(),
                           rect (pad, searchBottom + R (6 * s), W - 2 * pad, b.paneTop - searchBottom - pad))
                    << what;
                EXPECT_EQ (b.list.getRowHeight(), R (21 * s)) << what;
                EXPECT_EQ (b.descPane.getBounds(),
                           rect (pad + R (2 * s), b.paneTop + gap, W - 2 * pad - R (4 * s), R (52 * s) - R (9 * s)))
                    << what;
                if (mode == Mode::save)
                {
                    const int y0 = b.formTop + R (7 * s), innerW = W - 2 * pad, nameW = R (0.56f * (float) innerW);
                    const int y2 = y0 + 2 * (fieldH + gap);
                    EXPECT_EQ (b.nameField.getBounds(), rect (pad, y0, nameW, fieldH)) << what;
                    EXPECT_EQ (b.authorField.getRight(), pad + innerW) << what;
                    EXPECT_EQ (b.tagInput.getBounds(), rect (pad, y0, innerW, y2 + R (48 * s) - y0)) << what;
                    EXPECT_EQ (b.tagInput.boxHeight(), R (48 * s)) << what;
                    EXPECT_EQ (b.cancelButton.getBounds(),
                               rect (pad + innerW - R (54 * s), y2 + R (48 * s) + gap, R (54 * s), rowH))
                        << what;
                    // The rounded parts must still fit inside the form. At W = 250 the form starts
                    // at 249 and the button ends at 352, within the height of 357.
                    EXPECT_LE (b.cancelButton.getBottom(), H) << what;
                }
                if (mode == Mode::folder)
                {
                    EXPECT_EQ (b.folderCancelButton.getBounds(),
                               rect (W - pad - R (58 * s), b.formTop + R (9 * s), R (58 * s), fieldH))
                        << what;
                    EXPECT_EQ (b.folderField.getRight() + gap, b.createButton.getX()) << what;
                }
            }
}

//==============================================================================
class RowClicksTest : public BrowserTest
{
protected:
    RowClicksTest()
    {
        fill (sampleRows());
        browser.onLoad = [this] (juce::String id) { log.push_back ("load " + id.toStdString()); };
        browser.onFavourite = [this] (juce::String id)
        {
            log.push_back ("star " + id.toStdString());
            fill (sampleRows());
        };
        browser.onExport = [this] (juce::String folder) { log.push_back ("export " + folder.toStdString()); };
    }

    /** The component of a visible line, painted once so its hit areas are set. */
    Browser::RowComponent& line (int index)
    {
        auto* c = dynamic_cast<Browser::RowComponent*> (browser.list.getComponentForRowNumber (index));
        EXPECT_NE (c, nullptr) << index;
        juce::Image image (juce::Image::ARGB, std::max (1, c->getWidth()), std::max (1, c->getHeight()), true);
        juce::Graphics g (image);
        c->paintEntireComponent (g, false);
        return *c;
    }

    std::vector<std::string> log;
};

TEST_F (RowClicksTest, AreasOfEachKindOfLine)
{
    auto& factory = line (1); // Bright Pad
    EXPECT_EQ (factory.getWidth(), 320);
    // The marks are 14 high and centred in a line of 21, hence y = 3.5. Delete starts 18 from the
    // right edge (320 - 18 = 302) and move 16 further left.
    EXPECT_EQ (factory.starArea, juce::Rectangle<float> (4.0f, 3.5f, 14.0f, 14.0f));
    EXPECT_TRUE (factory.moveArea.isEmpty());
    EXPECT_TRUE (factory.deleteArea.isEmpty());
    EXPECT_TRUE (factory.headerActionArea.isEmpty());

    auto& user = line (4); // Mine
    EXPECT_EQ (user.deleteArea, juce::Rectangle<float> (302.0f, 3.5f, 14.0f, 14.0f));
    EXPECT_EQ (user.moveArea, juce::Rectangle<float> (286.0f, 3.5f, 14.0f, 14.0f));

    EXPECT_EQ (line (3).headerActionArea, juce::Rectangle<float> (302.0f, 3.5f, 16.0f, 14.0f)); // "User"
    EXPECT_EQ (line (6).headerActionArea, juce::Rectangle<float> (302.0f, 3.5f, 16.0f, 14.0f)); // a folder
    EXPECT_TRUE (line (0).headerActionArea.isEmpty());                                          // Factory
    // Switching export off takes the glyph from the "User" header but not from a folder header.
    // line() paints again, which is what brings the areas up to date.
    browser.exportEnabled = false;
    EXPECT_TRUE (line (3).headerActionArea.isEmpty());
    EXPECT_FALSE (line (6).headerActionArea.isEmpty());
}

TEST_F (RowClicksTest, ClicksLandOnTheAreasOfTheLastPaint)
{
    press (line (1), { 10.0f, 10.0f });  // star of a factory row
    press (line (1), { 309.0f, 10.0f }); // where a user row has its delete mark: loads
    press (line (1), { 293.0f, 10.0f },
           juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    press (line (1), { 150.0f, 10.0f }, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (log, (std::vector<std::string> { "star f:Bright Pad", "load f:Bright Pad" }))
        << "a Ctrl-click or a right click on a row loads nothing";
    press (line (1), { 150.0f, 10.0f },
           juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (log.back(), "load f:Bright Pad") << "Shift leaves a left click an ordinary click";

    log.clear();
    // The mark opens the card and remembers the id; the log stays empty because nothing is deleted
    // or loaded before an answer.
    press (line (4), { 309.0f, 10.0f }); // delete mark of a user row
    EXPECT_TRUE (log.empty());
    EXPECT_TRUE (browser.deleteCard.isVisible());
    EXPECT_EQ (browser.pendingDeleteId, "u:Mine");
    EXPECT_EQ (browser.deleteCard.targetName, "Mine");
    browser.deleteCard.onCancel();

    // The "User" header stands for the entries outside any folder, so the folder name handed to
    // onExport is empty.
    press (line (3), { 308.0f, 10.0f }); // the "User" header's export glyph
    EXPECT_EQ (log, std::vector<std::string> { "export " });
    press (line (3), { 100.0f, 10.0f }); // elsewhere on a header: folds
    EXPECT_TRUE (browser.foldedBanks.contains ("User"));
}

TEST_F (RowClicksTest, HoverHighlightsAndTracksTheAreas)
{
    auto& user = line (4);
    move (user, { 309.0f, 10.0f });
    EXPECT_EQ (highlighted(), "Mine");
    EXPECT_TRUE (user.hover && user.overDelete);
    EXPECT_FALSE (user.overMove);
    move (user, { 293.0f, 10.0f });
    EXPECT_TRUE (user.overMove && ! user.overDelete);
    EXPECT_EQ (browser.descPane.getText(), "Only mine.");
    // Leaving the row has to clear each of the four flags, or a glyph would stay lit with no
    // pointer over it.
    user.mouseExit (mouseAt (user, { -1.0f, -1.0f }));
    EXPECT_FALSE (user.hover || user.overMove || user.overDelete || user.overHeaderAction);
}

TEST_F (RowClicksTest, StaleLineIndexDoesNothing)
{
    // Built outside the list so that its index can be kept wrong. After the refill there are two
    // lines, "Factory" and "Alpha", so index 4 is past the end; painting must leave the areas
    // empty and presses must do nothing, and the same goes for -1.
    Browser::RowComponent stale (browser);
    stale.setSize (320, 21);
    stale.row = 4; // a user row before the refill
    fill ({ entry ("f:a", "Alpha", "Factory") });
    juce::Image image (juce::Image::ARGB, 320, 21, true);
    juce::Graphics g (image);
    stale.paintEntireComponent (g, false);
    EXPECT_TRUE (stale.starArea.isEmpty());
    press (stale, { 10.0f, 10.0f });
    press (stale, { 150.0f, 10.0f });
    stale.row = -1;
    press (stale, { 150.0f, 10.0f });
    EXPECT_TRUE (log.empty());
}
