#pragma once

namespace juce
{
class Component;
}

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vlm::platform
{

/** A frame in the window system's own coordinates: origin at the bottom left of the first screen,
    y growing upwards. */
struct NativeFrame
{
    double x = 0, y = 0, width = 0, height = 0;
};

/** The native window under the full-screen view: a borderless panel that never activates the
    application, takes the keyboard only when wanted, and gives it back on request. Message
    thread. */
class PanelSurface
{
public:
    virtual ~PanelSurface() = default;

    virtual void setNativeFrame (NativeFrame frame) = 0;
    virtual NativeFrame nativeFrame() const = 0;
    virtual void setWindowLevel (long level) = 0;
    virtual long windowLevel() const = 0;
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
    virtual bool isVisible() const = 0;
    /** True while the panel holds the keyboard (is the key window). */
    virtual bool isKey() const = 0;
    /** The native view the full-screen host component goes into. */
    virtual void* contentView() = 0;
    /** The component about to go into the content view; it must be the one that takes the clicks. */
    virtual void contentPlaced (juce::Component&) {}
    /** Hands the keyboard back to the application in front without flashing. */
    virtual void giveKeysBack() = 0;
    /** A second panel behind this one that shows a snapshot while the keys are given back. */
    virtual void setBackstop (bool on) = 0;
    virtual void setTrace (std::function<void (const std::string&)> trace) = 0;
    /** While `wait` is true a click or focus request does not take the keys; `wanted` says
        whether the view wants them at all. */
    virtual void setKeysWaitWhile (std::function<bool()> wait, std::function<bool()> wanted) = 0;
};

/** Makes panels and knows the height of the first screen (0 without a screen). */
class PanelSystem
{
public:
    virtual ~PanelSystem() = default;
    virtual std::unique_ptr<PanelSurface> makePanel (int width, int height, float red, float green, float blue) = 0;
    virtual double firstScreenHeight() = 0;
};

/** Linux: a borderless JUCE top-level window, always on top at the raised levels. */
class SystemPanelSystem : public PanelSystem
{
public:
    std::unique_ptr<PanelSurface> makePanel (int width, int height, float red, float green, float blue) override;
    double firstScreenHeight() override;
};

/** The panels in force: the system's unless a test set others. */
PanelSystem& panelSystem();

/** Replaces the panel system for the whole process; nullptr restores the system's. The caller
    keeps the object alive while it is set and while its panels live. Message thread. */
void setPanelSystem (PanelSystem* panels);

} // namespace vlm::platform
