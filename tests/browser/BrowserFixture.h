#pragma once

#include "browser/PresetBrowser.h"
#include "browser/RowComponent.h"
#include "support/TestSupport.h"
#include "ui_kit/KitFixture.h"
#include "ui_kit/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vlm::test
{

using Row = fwk::ui::PresetBrowser::Row;

/** A row as the library lists it; user rows are those whose id starts "u:". */
inline Row entry (const juce::String& id, const juce::String& name, const juce::String& bank,
                  const juce::String& author = {}, const juce::StringArray& tags = {}, const juce::String& desc = {},
                  bool favourite = false)
{
    return { id, name, author, bank, desc, tags, favourite, id.startsWith ("u:") };
}

/** The visible lines as text: "# Bank" for a header, the row's name for a row. */
inline std::vector<std::string> linesOf (const std::vector<Row>& rows,
                                         const std::vector<fwk::ui::PresetBrowser::Item>& items)
{
    std::vector<std::string> out;
    for (const auto& item : items)
        out.push_back (item.header ? "# " + item.bank.toStdString() : rows[(size_t) item.row].name.toStdString());
    return out;
}

/** A small library: factory rows, loose user rows and two folders, in the library's order. */
inline std::vector<Row> sampleRows()
{
    return {
        entry ("f:Bright Pad", "Bright Pad", "Factory", "Ferrowick", { "Pad", "Warm" }, "A soft pad."),
        entry ("f:Filter Sweep", "Filter Sweep", "Factory", "Ferrowick", { "Filter" }, "Opens the filter."),
        entry ("u:Mine", "Mine", "User", "Ana", { "Live" }, "Only mine."),
        entry ("u:Second", "Second", "User", "", {}, "Secret word: zebra"),
        entry ("u:Live/Opening", "Opening", "User/Live", "Ana", { "Show", "Intro" }),
        entry ("u:Live/Closing", "Closing", "User/Live"),
        entry ("u:alpha/One", "One", "User/alpha"),
    };
}

/** A browser 336 wide under the product look, headless. */
class BrowserTest : public ProductLook
{
protected:
    BrowserTest() { browser.setBounds (0, 0, 336, 480); }

    void fill (std::vector<Row> rows, const juce::StringArray& folders = {})
    {
        browser.rows = std::move (rows);
        browser.userFolders = folders;
        browser.rebuildItems();
    }

    /** Types into the search field; the field tells its listeners on the next message. */
    void search (const juce::String& text)
    {
        browser.searchField.setText (text, true);
        pump (10);
    }

    std::vector<std::string> lines() const { return linesOf (browser.rows, browser.items); }

    /** The name on the highlighted line, or "" when none. */
    std::string highlighted() const
    {
        const int h = browser.highlight;
        if (h < 0 || h >= (int) browser.items.size() || browser.items[(size_t) h].header)
            return {};
        return browser.rows[(size_t) browser.items[(size_t) h].row].name.toStdString();
    }

    /** A key typed into a component: its key listeners first, then the component, as a peer does. */
    static bool typeKey (juce::Component& target, const juce::KeyPress& key, juce::KeyListener* listener = nullptr)
    {
        if (listener != nullptr && listener->keyPressed (key, &target))
            return true;
        return target.keyPressed (key);
    }

    fwk::ui::PresetBrowser browser;
};

} // namespace vlm::test
