/*
 * Keeps pointers to looks in the order they were pushed, without owning them, and points JUCE's
 * default at the last one.
 */
#include "editor/LookStack.h"

#include <algorithm>
#include <vector>

namespace vlm::looks
{
namespace
{
std::vector<juce::LookAndFeel*>& stack()
{
    static std::vector<juce::LookAndFeel*> looks;
    return looks;
}
} // namespace

void push (juce::LookAndFeel& look)
{
    stack().push_back (&look);
    juce::LookAndFeel::setDefaultLookAndFeel (&look);
}

void remove (juce::LookAndFeel& look)
{
    auto& looks = stack();
    looks.erase (std::remove (looks.begin(), looks.end(), &look), looks.end());
    // Taking a look out from under the default one leaves the default as it is.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &look)
        juce::LookAndFeel::setDefaultLookAndFeel (looks.empty() ? nullptr : looks.back());
}

size_t depth()
{
    return stack().size();
}
} // namespace vlm::looks
