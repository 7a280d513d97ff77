/*
 * Turns release notes text into sections in one pass over its lines, and offers helpers that read
 * a version from a heading and strip simple Markdown. Sections keep the order of the text.
 */
#include "updates/ReleaseNotes.h"

namespace fwk::updates
{

std::vector<ReleaseNotes> parseReleaseNotes (const juce::String& text)
{
    std::vector<ReleaseNotes> sections;

    // LF, CR LF and CR all end a line.
    const auto lines = juce::StringArray::fromLines (text.replace ("\r\n", "\n").replaceCharacter ('\r', '\n'));
    for (const auto& raw : lines)
    {
        const auto line = raw.trimEnd();
        // "## 2.1, spring" gives the heading "2.1"; without a comma the whole rest is used. Items
        // before the first heading are skipped, as there is no section to hold them.
        if (line.startsWith ("## "))
        {
            const auto rest = line.substring (3);
            const auto comma = rest.indexOfChar (',');
            sections.push_back ({ detail::plainText (comma >= 0 ? rest.substring (0, comma) : rest), {} });
        }
        else if (line.startsWith ("- ") && ! sections.empty())
        {
            sections.back().items.add (detail::plainText (line.substring (2)));
        }
    }
    return sections;
}

namespace detail
{
std::optional<Version> headingVersion (const juce::String& heading)
{
    juce::StringArray parts;
    parts.addTokens (heading, ".", {});
    // addTokens drops nothing: "2..1" gives three parts with an empty one in the middle.
    if (parts.isEmpty() || parts.size() > 3)
        return std::nullopt;
    // "2" becomes "2.0.0", while "2..1" already has three parts and goes to parseVersion with its
    // gap.
    while (parts.size() < 3)
        parts.add ("0");
    return parseVersion (parts.joinIntoString (".").toStdString());
}

juce::String plainText (const juce::String& line)
{
    auto rest = line.replace ("**", "").removeCharacters ("`");

    juce::String out;
    // "See [notes](page) now" becomes "See notes now". Each turn consumes one link; an incomplete
    // one ends the loop and its text stays as written.
    for (;;)
    {
        const auto open = rest.indexOfChar ('[');
        if (open < 0)
            break;
        const auto middle = rest.indexOf (open, "](");
        if (middle < 0)
            break;
        const auto close = rest.indexOfChar (middle, ')');
        if (close < 0)
            break;
        out << rest.substring (0, open) << rest.substring (open + 1, middle);
        rest = rest.substring (close + 1);
    }
    return (out + rest).trim();
}
} // namespace detail

} // namespace fwk::updates
