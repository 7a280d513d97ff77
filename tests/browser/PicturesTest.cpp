/*
 * Compares pictures of the preset browser in its different states with stored references, at
 * display scales 1 and 2. The fixture sets up one panel with a highlighted row, a current row and
 * a folded folder, and each test changes its state and calls expectPictures. Several tests also
 * probe single pixels at scale 1, where a pixel in the picture has the same coordinates as in the
 * component, to pin down colours and overlays by their theme values.
 */
#include "BrowserFixture.h"
#include "ui_kit/Theme.h"

using namespace vlm::test;
using Browser = fwk::ui::PresetBrowser;

namespace
{
constexpr int kWidth = 336, kHeight = 400;

juce::Colour ground()
{
    return fwk::ui::theme::current()->backdropTop;
}

/** The whole panel with its children at a display scale, on the view's backdrop. */
juce::Image picture (juce::Component& c, float scale)
{
    return paintScaled (
        c.getWidth(), c.getHeight(), scale, [&c] (juce::Graphics& g) { c.paintEntireComponent (g, true); }, ground());
}

// The scale becomes part of the reference name, as in "browser-list@2x". The blank picture has the
// same size and backdrop but nothing painted on it, and goes to the comparison along with the real
// one.
void expectPictures (juce::Component& c, const juce::String& name)
{
    for (const float scale : { 1.0f, 2.0f })
    {
        const auto blank = paintScaled (
            c.getWidth(), c.getHeight(), scale, [] (juce::Graphics&) {}, ground());
        expectMatchesReference (picture (c, scale), name + "@" + juce::String ((int) scale) + "x", blank);
    }
}
} // namespace

class BrowserPictures : public BrowserTest
{
protected:
    BrowserPictures()
    {
        browser.setBounds (0, 0, kWidth, kHeight);
        auto rows = sampleRows();
        rows[0].favourite = true;
        rows[2].favourite = true;
        browser.currentId = "u:Mine";
        // The extra folder and the fold below change which line an index names, so the line
        // numbers in these tests hold for this setup.
        fill (rows, { "archive" });
        browser.toggleFold ("User/alpha");
        // Keeps the highlight on another row than the current "Mine", so that both fills show in
        // one picture.
        browser.moveHl (1); // Filter Sweep
    }
};

TEST_F (BrowserPictures, ListMode)
{
    expectPictures (browser, "browser-list");
}

TEST_F (BrowserPictures, ListModeFaintColours)
{
    const auto theme = fwk::ui::theme::current();
    const auto image = picture (browser, 1.0f);
    const int paneTop = browser.paneTop;
    // The probes below count in unscaled pixels, which is right while the pane is 52 high, as it
    // is at a width of 336.
    ASSERT_EQ (paneTop, kHeight - 52);
    expectColourNear (image.getPixelAt (100, paneTop), blended (theme->panelBackground, theme->stripe), "separator");
    expectColourNear (image.getPixelAt (100, paneTop - 2), theme->panelBackground, "panel under the list");
    expectColourNear (image.getPixelAt (100, 0), theme->scrollThumb, "panel outline");
    // The search field ends at y = 32 and the list starts at 38, so 35 falls on the bare panel.
    expectColourNear (image.getPixelAt (100, 35), theme->panelBackground, "panel between search and list");

    // Lines are 21 high from the list's top: Factory, Bright Pad, Filter Sweep (highlighted), User, Mine (current).
    const int listTop = browser.list.getY();
    // Line n covers 21 px from listTop + 21 * n; adding 10 probes its middle. Translucent theme
    // colours are blended over the panel first, since that is what ends up in the picture.
    expectColourNear (image.getPixelAt (210, listTop + 2 * 21 + 10),
                      blended (theme->panelBackground, theme->hoverFillStrong), "highlighted row");
    expectColourNear (image.getPixelAt (210, listTop + 4 * 21 + 10),
                      blended (theme->panelBackground, theme->menuHighlight), "current row");
    expectColourNear (image.getPixelAt (210, listTop + 1 * 21 + 10), theme->panelBackground, "plain row");
    // The current row's fill stands 1 px inside its line, the row above shows none.
    expectColourNear (image.getPixelAt (210, listTop + 4 * 21), theme->panelBackground, "gap above the current row");
}

TEST_F (BrowserPictures, EmptyListTexts)
{
    fill ({});
    expectPictures (browser, "browser-empty");
}

TEST_F (BrowserPictures, SaveFormWithChipsAndError)
{
    // An entry with tags is made current so that the form opens with chips in it.
    browser.currentId = "u:Live/Opening";
    browser.setSaving (true);
    expectPictures (browser, "browser-save");
    // A name of spaces alone has to be refused like an empty one, which brings up the error text.
    browser.nameField.setText ("  ", false);
    browser.commitSave();
    expectPictures (browser, "browser-save-error");

    const auto theme = fwk::ui::theme::current();
    const auto image = picture (browser, 1.0f);
    expectColourNear (image.getPixelAt (100, browser.formTop), blended (theme->panelBackground, theme->stripe),
                      "form separator");
}

TEST_F (BrowserPictures, FolderForm)
{
    browser.openFolderForm (Browser::FolderForm::rename, "Live", "Live");
    expectPictures (browser, "browser-folder");
}

TEST_F (BrowserPictures, Cards)
{
    const auto theme = fwk::ui::theme::current();
    browser.askToDelete ("u:Mine", "Mine");
    expectPictures (browser, "browser-card-delete");
    const auto image = picture (browser, 1.0f);
    // An open card darkens the panel around it with black at 0.55, so the bare strip at y = 35
    // must show that blend.
    expectColourNear (image.getPixelAt (100, 35),
                      blended (theme->panelBackground, juce::Colours::black.withAlpha (0.55f)), "dimmed panel");
    const auto card = browser.deleteCard.cardArea();
    expectColourNear (image.getPixelAt ((int) card.getX() + 5, (int) card.getCentreY()), theme->noticeFill,
                      "card fill");
    browser.deleteCard.onCancel();

    // Shown by hand instead of through a save, so its bounds and visibility have to be set here.
    // Each card is closed before the next opens, or two would share a picture.
    browser.replaceCard.setTarget ("A name far too long to stand on one line of this card", 1.0f);
    browser.replaceCard.setBounds (browser.getLocalBounds());
    browser.replaceCard.setVisible (true);
    expectPictures (browser, "browser-card-replace");
    browser.replaceCard.setVisible (false);

    browser.setNoun ("automation", "automations");
    browser.askDeleteFolder ("User/Live");
    expectPictures (browser, "browser-card-folder");
    browser.folderDeleteCard.onCancel();

    browser.showImportRefusals ({ "Broken.vlmcurve: the file is damaged.", "Other.vlmpreset: not an automation." }, 2);
    expectPictures (browser, "browser-card-notice");
}

TEST_F (BrowserPictures, HoveredLinesShowTheirGlyphs)
{
    // Sets the hover flags directly, without mouse events, so that several lines can be lit in one
    // picture.
    const auto hovered = [this] (int index) -> Browser::RowComponent&
    {
        auto* line = dynamic_cast<Browser::RowComponent*> (browser.list.getComponentForRowNumber (index));
        EXPECT_NE (line, nullptr) << index;
        line->hover = true;
        return *line;
    };
    hovered (3).overHeaderAction = true; // "User": the export glyph, lit
    hovered (4).overDelete = true;       // Mine: move and delete glyphs, delete lit
    hovered (5).overMove = true;         // Second: move lit
    hovered (8);                         // the folder "Live": its dots glyph
    expectPictures (browser, "browser-hover");

    const auto theme = fwk::ui::theme::current();
    const auto image = picture (browser, 1.0f);
    // The delete mark's cross runs through the centre of its area in danger when lit.
    auto* mine = browser.list.getComponentForRowNumber (4);
    // The delete area starts 18 from the row's right edge and is 14 wide, so its centre is 7
    // further in: 320 - 18 + 7 = 309. The point is then converted to browser coordinates, which
    // the picture uses.
    const auto centre =
        browser.getLocalPoint (mine, juce::Point<int> (mine->getWidth() - 18 + 7, mine->getHeight() / 2));
    const int cx = centre.x, cy = centre.y;
    EXPECT_LE (channelStep (image.getPixelAt (cx, cy), theme->danger), 40)
        << image.getPixelAt (cx, cy).toDisplayString (true);
}
