/*
 * Makes a list of names unique in two passes: the first fills in the empty names, the second
 * numbers the repeats against both the filled-in names and those already given.
 */
#include "editor/CopyNames.h"

#include <set>

namespace vlm::ui
{

std::vector<juce::String> uniqueCopyNames (const std::vector<juce::String>& displayNames)
{
    std::vector<juce::String> raw;
    raw.reserve (displayNames.size());
    for (size_t i = 0; i < displayNames.size(); ++i)
        raw.push_back (displayNames[i].isEmpty() ? "Copy " + juce::String ((int) i + 1) : displayNames[i]);

    // A numbered name must never take another copy's own name, wherever that copy stands.
    const std::set<juce::String> originals (raw.begin(), raw.end());
    std::set<juce::String> given;
    std::vector<juce::String> names;
    names.reserve (raw.size());
    for (const auto& name : raw)
    {
        auto unique = name;
        // The first holder keeps its name. An empty second name followed by a copy called "Copy 2"
        // gives "Copy 2" and then "Copy 2 2".
        if (given.count (name) != 0)
            for (int k = 2;; ++k)
            {
                unique = name + " " + juce::String (k);
                if (originals.count (unique) == 0 && given.count (unique) == 0)
                    break;
            }
        given.insert (unique);
        names.push_back (unique);
    }
    return names;
}

} // namespace vlm::ui
