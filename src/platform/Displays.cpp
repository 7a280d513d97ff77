/*
 * Reduces JUCE's display list to pairs of total and user rectangles, read afresh on each call and
 * not cached here.
 */
#include "platform/Displays.h"

#include "platform/InForce.h"

namespace vlm::platform
{
namespace
{
DisplayArea areaOf (const juce::Displays::Display& display)
{
    return { display.totalArea, display.userArea };
}
} // namespace

std::vector<DisplayArea> SystemDisplays::all()
{
    std::vector<DisplayArea> result;
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        result.push_back (areaOf (display));
    return result;
}

std::optional<DisplayArea> SystemDisplays::underMouse()
{
    const auto& known = juce::Desktop::getInstance().getDisplays();
    const auto mouse = juce::Desktop::getMousePosition();
    // The first match in list order wins. Testing the total area means a pointer over a menu bar
    // or panel still finds its display.
    for (const auto& display : known.displays)
        if (display.totalArea.contains (mouse))
            return areaOf (display);
    return std::nullopt;
}

std::optional<DisplayArea> SystemDisplays::primary()
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return areaOf (*display);
    return std::nullopt;
}

std::optional<DisplayArea> InMemoryDisplays::at (int index) const
{
    // With two screens, 0 and 1 give a screen while -1 and 2 give nullopt. The check must precede
    // the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= (int) screens.size())
        return std::nullopt;
    return screens[(size_t) index];
}

Displays& displays()
{
    return InForce<Displays, SystemDisplays>::get();
}

void setDisplays (Displays* replacement)
{
    InForce<Displays, SystemDisplays>::set (replacement);
}

} // namespace vlm::platform
