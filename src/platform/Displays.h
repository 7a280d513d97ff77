#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace vlm::platform
{

/** One screen as the window code sees it: its whole area and the part left to windows (without
    the menu bar and the Dock, or a desktop's panels), both in logical pixels. */
struct DisplayArea
{
    juce::Rectangle<int> total;
    juce::Rectangle<int> user;
};

/** The screens attached to the machine. Message thread. */
class Displays
{
public:
    virtual ~Displays() = default;

    /** Every display, in the system's order; empty when none is known. */
    virtual std::vector<DisplayArea> all() = 0;
    /** The display under the mouse pointer, when the pointer is over one. */
    virtual std::optional<DisplayArea> underMouse() = 0;
    /** The main display, when there is one. */
    virtual std::optional<DisplayArea> primary() = 0;
};

/** The displays that juce::Desktop knows in this process. */
class SystemDisplays : public Displays
{
public:
    std::vector<DisplayArea> all() override;
    std::optional<DisplayArea> underMouse() override;
    std::optional<DisplayArea> primary() override;
};

/** A list that tests fill in: `mouseOn` and `primaryIndex` index into `screens` (-1 = none). */
class InMemoryDisplays : public Displays
{
public:
    std::vector<DisplayArea> screens;
    int mouseOn = -1;
    int primaryIndex = 0;

    std::vector<DisplayArea> all() override { return screens; }
    std::optional<DisplayArea> underMouse() override { return at (mouseOn); }
    std::optional<DisplayArea> primary() override { return at (primaryIndex); }

private:
    std::optional<DisplayArea> at (int index) const;
};

/** The displays in force: the system's unless a test set others. */
Displays& displays();

/** Replaces the displays for the whole process; nullptr restores the system's. The caller keeps
    the object alive while it is set. Message thread. */
void setDisplays (Displays* replacement);

} // namespace vlm::platform
