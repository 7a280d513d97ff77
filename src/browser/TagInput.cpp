/*
 * Edits a list of tags as chips, with a text entry placed after the last chip and a completion
 * list above the box. Typing runs through entryChanged, which splits off comma-ended tags,
 * rebuilds the completions and lays out again; Return, comma and Tab lead to commitFromEntry, and
 * mouse clicks pass hitTest before mouseDown. The chip rectangles are a stored layout that
 * painting and clicks both read, so a change to the chosen tags, the size or the scale must be
 * followed by a new layout.
 */
#include "browser/TagInput.h"

#include "browser/BrowserFonts.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

namespace fwk::ui
{

TagInput::TagInput()
{
    for (auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                     juce::TextEditor::focusedOutlineColourId, juce::TextEditor::shadowColourId })
        entry.setColour (id, juce::Colours::transparentBlack);
    entry.setColour (juce::TextEditor::textColourId, theme::current()->text);
    entry.setMultiLine (false);
    entry.setReturnKeyStartsNewLine (false);
    entry.setEscapeAndReturnKeysConsumed (true);
    entry.onTextChange = [this] { entryChanged(); };
    entry.onReturnKey = [this] { commitFromEntry(); };
    // A component's key listeners are asked before the component itself, so keyPressed sees
    // commas, arrows and Tab before the editor can use them.
    entry.addKeyListener (this);
    applyEntryFont();
    addAndMakeVisible (entry);
}

TagInput::~TagInput()
{
    // The editor keeps a plain pointer to its listener, and as a member it outlives this
    // destructor's body.
    entry.removeKeyListener (this);
}

void TagInput::applyEntryFont()
{
    entry.applyFontToAllText (browser::browserFont (10.0f * scale));
}

int TagInput::boxHeight() const
{
    return juce::roundToInt (48.0f * scale);
}

int TagInput::capacity() const
{
    // At scale 1 and height 100 the room is 100 - 48 + 0.5 - 5 = 47.5, which holds two rows of 16.
    // The limit still gives 1 when nothing fits.
    const float room = (float) getHeight() - (float) boxHeight() + 0.5f - 5.0f * scale;
    const int fits = (int) std::floor (room / (16.0f * scale));
    return juce::jlimit (1, 5, fits);
}

bool TagInput::listShown() const
{
    return ! suggestions.isEmpty() && entry.hasKeyboardFocus (true);
}

void TagInput::rebuildSuggestions()
{
    suggestions.clear();
    const auto q = entry.getText().trim().toLowerCase();
    if (q.isEmpty())
        return;
    const int cap = capacity();
    for (const auto& tag : known)
    {
        if (suggestions.size() >= cap)
            break;
        // The typed text may match anywhere in a tag, in either letter case, but the test against
        // the chosen tags is exact.
        if (tag.toLowerCase().contains (q) && ! chosen.contains (tag))
            suggestions.add (tag);
    }
}

void TagInput::entryChanged()
{
    // A comma typed as a key never gets here (the key listener takes it); one that comes with
    // a pasted text ends a tag just the same, and what follows the last one stays in the entry.
    if (const auto text = entry.getText(); text.containsChar (','))
    {
        // From "kick, bass, dr" the first two become tags and " dr" stays. The false passed to
        // setText keeps this from calling entryChanged again.
        addTag (text.upToLastOccurrenceOf (",", false, false));
        entry.setText (text.fromLastOccurrenceOf (",", false, false), false);
    }

    rebuildSuggestions();
    // The first completion is marked at once, so Return takes it rather than the typed text unless
    // the up key has moved the mark back to -1.
    selected = suggestions.isEmpty() ? -1 : 0;
    relayout();
    repaint();
}

void TagInput::relayout()
{
    // This list can end up shorter than the chosen tags, because layoutChips leaves out chips past
    // the second row; loops over placed chips must use its size.
    chipRects.clearQuick();
    layoutChips (&chipRects);
    entry.setBounds (entryBounds());
}

bool TagInput::commitFromEntry()
{
    const auto tag = selected >= 0 && selected < suggestions.size() ? suggestions[selected] : entry.getText().trim();
    const bool added = addTag (tag);
    entry.setText ({}, false);
    selected = -1;
    rebuildSuggestions();
    relayout();
    repaint();
    return added;
}

juce::String TagInput::tooLongReason()
{
    return "This tag doesn't fit: the tags keep " + juce::String (kMaxTagsText) + " characters in all.";
}

bool TagInput::addTag (const juce::String& text)
{
    bool allFit = true;
    for (const auto& piece : juce::StringArray::fromTokens (text, ",", {}))
    {
        const auto t = piece.trim();
        if (t.isEmpty() || chosen.contains (t))
            continue;
        // What the file would hold: the chosen tags and this one, joined with commas.
        const auto joined = chosen.joinIntoString (",").length() + (chosen.isEmpty() ? 0 : 1) + t.length();
        // With "kick" and "snare" chosen, adding "bass" gives 10 + 1 + 4 = 15 characters.
        if (joined > kMaxTagsText)
        {
            // The loop goes on after a refusal, since a shorter piece later in the text may still
            // fit.
            allFit = false;
            continue;
        }
        chosen.add (t);
        // Called once per added tag and before the caller lays out again, so chipRects is still
        // the old layout at this point.
        if (onChange)
            onChange();
    }
    if (! allFit && onRefused)
        onRefused (tooLongReason());
    return allFit;
}

void TagInput::removeTag (int index)
{
    if (index < 0 || index >= chosen.size())
        return;
    chosen.remove (index);
    if (onChange)
        onChange();
    rebuildSuggestions();
    relayout();
    repaint();
}

float TagInput::chipWidth (int index) const
{
    // Of the 22, paint puts 5 before the text and keeps 16 after it for the cross, which leaves
    // the text 1 to spare.
    return text::width (browser::browserFont (9.0f * scale), chosen[index]) + 22.0f * scale;
}

juce::Point<float> TagInput::layoutChips (juce::Array<juce::Rectangle<float>>* out) const
{
    const float s = scale;
    const float W = (float) getWidth(), H = (float) getHeight(), hb = (float) boxHeight();
    const float left = 6.0f * s + 0.5f, right = W - 0.5f - 6.0f * s;
    const float rowTops[] = { H - hb + 0.5f + 5.0f * s, H - hb + 0.5f + 5.0f * s + 20.0f * s };
    int line = 0;
    float x = left;
    for (int i = 0; i < chosen.size(); ++i)
    {
        const float w = chipWidth (i);
        // A chip wider than the row is still placed when it is the first in it; wrapping would not
        // gain it any room.
        if (x > left && x + w > right)
        {
            if (line == 1)
                break;
            line = 1;
            x = left;
        }
        if (out != nullptr)
            out->add ({ x, rowTops[line], w, 16.0f * s });
        x += w + 4.0f * s;
    }
    // The entry moves to the second row when less than 44 * scale is left. At scale 1 and width
    // 200 the right edge is 193.5, so it moves once x passes 149.5.
    if (line == 0 && x > left && x + 44.0f * s > right)
    {
        line = 1;
        x = left;
    }
    return { x, rowTops[line] };
}

juce::Rectangle<int> TagInput::entryBounds() const
{
    const float s = scale;
    const auto at = layoutChips (nullptr);
    const float right = (float) getWidth() - 0.5f - 6.0f * s;
    return { juce::roundToInt (at.x), juce::roundToInt (at.y), juce::roundToInt (std::max (right - at.x, 30.0f * s)),
             juce::roundToInt (16.0f * s) };
}

juce::Rectangle<float> TagInput::suggestionRow (int k) const
{
    const float s = scale;
    const int n = suggestions.size();
    // Rows are counted back from the box, so they all shift when the number of completions
    // changes. At scale 1, height 140 and three completions, the tops are 39.5, 55.5 and 71.5, and
    // the last row ends 5 above the box.
    const float top = (float) getHeight() - (float) boxHeight() + 0.5f - 5.0f * s - (float) (n - k) * 16.0f * s;
    return { 6.0f * s + 0.5f, top, std::min (150.0f * s, (float) getWidth() - 12.0f * s), 16.0f * s };
}

juce::Rectangle<float> TagInput::removeMark (int index) const
{
    const float s = scale;
    const auto chip = chipRects[index];
    const float side = 11.0f * s;
    // Larger than the cross that paint draws, but centred on the same point, 7.5 * scale in from
    // the chip's right edge.
    return { chip.getRight() - 2.0f * s - side, chip.getCentreY() - side / 2.0f, side, side };
}

bool TagInput::hitTest (int x, int y)
{
    const juce::Point<float> p ((float) x, (float) y);
    const float hb = (float) boxHeight();
    // The same rectangle as in paint; change both together, or clicks and drawing no longer agree.
    const juce::Rectangle<float> box { 0.5f, (float) getHeight() - hb + 0.5f, (float) getWidth() - 1.0f, hb - 1.0f };
    if (box.contains (p))
        return true;
    if (listShown())
        for (int k = 0; k < suggestions.size(); ++k)
            if (suggestionRow (k).contains (p))
                return true;
    return false;
}

void TagInput::mouseDown (const juce::MouseEvent& e)
{
    for (int i = 0; i < chipRects.size(); ++i)
        if (removeMark (i).contains (e.position))
        {
            removeTag (i);
            return;
        }
    if (listShown())
        for (int k = 0; k < suggestions.size(); ++k)
            if (suggestionRow (k).contains (e.position))
            {
                addTag (suggestions[k]);
                entry.setText ({}, false);
                selected = -1;
                rebuildSuggestions();
                relayout();
                repaint();
                return;
            }
    entry.grabKeyboardFocus();
}

void TagInput::resized()
{
    // The font depends on the scale, so it is set again before the layout is redone.
    applyEntryFont();
    relayout();
}

bool TagInput::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (key == juce::KeyPress::downKey)
    {
        selected = suggestions.isEmpty() ? -1 : std::min (selected + 1, suggestions.size() - 1);
        repaint();
        return true;
    }
    if (key == juce::KeyPress::upKey)
    {
        selected = suggestions.isEmpty() ? -1 : std::max (selected - 1, -1);
        repaint();
        return true;
    }
    if (key.getTextCharacter() == ',')
    {
        commitFromEntry();
        return true;
    }
    if (key.getKeyCode() == juce::KeyPress::tabKey && ! key.getModifiers().isAnyModifierKeyDown())
    {
        // Without completions Tab is left unhandled and can move the focus as usual.
        if (suggestions.isEmpty())
            return false;
        if (selected < 0)
            selected = 0;
        commitFromEntry();
        return true;
    }
    // Only in an empty entry; otherwise the editor deletes a character of the typed text.
    if (key == juce::KeyPress::backspaceKey && entry.isEmpty() && ! chosen.isEmpty())
    {
        removeTag (chosen.size() - 1);
        return true;
    }
    return false;
}

void TagInput::paint (juce::Graphics& g)
{
    const auto theme = theme::current();
    const float s = scale;
    const float hb = (float) boxHeight();
    const juce::Rectangle<float> box { 0.5f, (float) getHeight() - hb + 0.5f, (float) getWidth() - 1.0f, hb - 1.0f };
    g.setColour (theme->fieldBackground);
    g.fillRoundedRectangle (box, 4.0f * s);
    g.setColour (entry.hasKeyboardFocus (true) ? theme->accent.withAlpha (0.45f) : theme->outline);
    g.drawRoundedRectangle (box, 4.0f * s, s);

    const auto chipFont = browser::browserFont (9.0f * s);
    for (int i = 0; i < chipRects.size(); ++i)
    {
        const auto chip = chipRects[i];
        g.setColour (theme->accent.withAlpha (0.1f));
        g.fillRoundedRectangle (chip, 3.0f * s);
        g.setColour (theme->accent);
        g.drawRoundedRectangle (chip, 3.0f * s, s);
        g.setColour (theme->accentBright);
        g.setFont (chipFont);
        vlm::ui::placeText (g, chosen[i],
                            { chip.getX() + 5.0f * s, chip.getY(), chip.getWidth() - 21.0f * s, chip.getHeight() },
                            juce::Justification::centredLeft, false);
        const juce::Rectangle<float> cross { chip.getRight() - 5.0f * s - 5.0f * s, chip.getCentreY() - 2.5f * s,
                                             5.0f * s, 5.0f * s };
        g.setColour (theme->textMuted);
        g.drawLine ({ cross.getTopLeft(), cross.getBottomRight() }, s);
        g.drawLine ({ cross.getBottomLeft(), cross.getTopRight() }, s);
    }

    if (! listShown())
        return;
    const auto listFont = browser::browserFont (10.0f * s);
    juce::Rectangle<float> whole;
    for (int k = 0; k < suggestions.size(); ++k)
    {
        const auto r = suggestionRow (k);
        whole = k == 0 ? r : whole.getUnion (r);
        g.setColour (theme->panelBackground);
        g.fillRect (r);
        if (k == selected)
        {
            g.setColour (theme->accent.withAlpha (0.12f));
            g.fillRect (r);
        }
        g.setColour (k == selected ? theme->accentBright : theme->textMuted);
        g.setFont (listFont);
        vlm::ui::placeText (g, suggestions[k], r.reduced (7.0f * s, 0.0f), juce::Justification::centredLeft, false);
    }
    g.setColour (theme->outline);
    g.drawRect (whole, s);
}

} // namespace fwk::ui
