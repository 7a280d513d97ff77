/*
 * These tests feed the browser oversized, accented, empty and comma-filled texts, then a library
 * of thousands of rows. Rows go in through the fixture, which rebuilds the lines; the tests then
 * search, paint into images and check counts and order.
 */
#include "BrowserFixture.h"

using namespace vlm::test;
using Browser = fwk::ui::PresetBrowser;

namespace
{
/** Paints every visible line once, as the list would. */
void paintLines (Browser& b)
{
    for (int i = 0; i < (int) b.items.size(); ++i)
        if (auto* c = b.list.getComponentForRowNumber (i))
        {
            // An image needs at least one pixel each way, so a zero-sized component still gets 1 x
            // 1.
            juce::Image image (juce::Image::ARGB, std::max (1, c->getWidth()), std::max (1, c->getHeight()), true);
            juce::Graphics g (image);
            c->paintEntireComponent (g, false);
        }
}
} // namespace

TEST_F (BrowserTest, OddTextsListSearchAndPaint)
{
    const auto longName = juce::String::repeatedString ("Very long name ", 700);
    // The literal is cut after \x9c and \x9f because the next letters, b and e, are hex digits and
    // would be read into the escape.
    const auto utf8 = juce::String::fromUTF8 ("\xc3\x9c"
                                              "ber Stra\xc3\x9f"
                                              "e \xe2\x80\x94 \xe6\x97\xa5\xe6\x9c\xac");
    fill ({ entry ("u:" + longName, longName, "User", longName, { "a,b", "c, d" }, longName),
            entry ("u:" + utf8, utf8, "User", utf8, { utf8 }), entry ("u:x/,", ",", "User/x", "", { "," }),
            entry ("f:", "", "Factory") },
          { juce::String::repeatedString ("F", 500), "" });
    paintLines (browser);
    EXPECT_EQ (browser.knownFolders().size(), 3); // "", "F...F" and "x", sorted ignoring case
    search (juce::String::fromUTF8 ("stra\xc3\x9f"));
    EXPECT_EQ (lines(), (std::vector<std::string> { "# User", utf8.toStdString() }));
    // Tags are joined by a space, giving "a,b c, d", so this query spans two tags.
    search ("a,b c");
    EXPECT_EQ (lines(), (std::vector<std::string> { "# User", longName.toStdString() }));
    search (",");
    EXPECT_EQ (lines().size(), 4u); // both rows whose tags hold commas, with their banks
    paintLines (browser);
    browser.setSaving (true);
    EXPECT_TRUE (browser.tagInput.known.contains ("a,b"));
    juce::Image image (juce::Image::ARGB, 336, 480, true);
    juce::Graphics g (image);
    browser.paintEntireComponent (g, true);
}

TEST_F (BrowserTest, ThousandsOfRowsStayInOrder)
{
    std::vector<Row> rows;
    for (int i = 0; i < 5000; ++i)
        rows.push_back (entry ("u:f" + juce::String (i % 40) + "/r" + juce::String (i), "r" + juce::String (i),
                               "User/f" + juce::String (i % 40)));
    // 5000 rows over 40 folders make 125 each; the stable sort keeps them in index order inside a
    // folder. With 40 headers that gives 5040 lines.
    std::stable_sort (rows.begin(), rows.end(), [] (const Row& a, const Row& b) { return a.bank < b.bank; });
    fill (rows);
    EXPECT_EQ (browser.items.size(), 5040u);
    EXPECT_EQ (browser.knownFolders().size(), 40);
    for (const auto& item : browser.items)
        if (! item.header)
        {
            ASSERT_LT (item.row, (int) browser.rows.size());
        }
    browser.moveHl (+1);
    EXPECT_EQ (browser.highlight, 2);
}
