#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

namespace fwk::ui
{

/** The bar across the top of the maker's windows: logo, brand, title and version, a preset box,
    and tools on the right. Every part is optional: it is drawn when its flag is on and responds
    only when its callback is set. Holds no product data: the owner writes the members, repaints
    and sets callbacks. Hit areas are the rectangles of the last paint. Message thread only. */
class HeaderBar : public juce::Component, public juce::SettableTooltipClient, private juce::Timer
{
public:
    /** Tools, numbered as the callbacks below are listed in the bar's description. */
    enum Tool
    {
        none = 0,
        undoTool = 1,
        redoTool,
        bypassTool,
        protectionTool,
        dieTool,
        settingsTool,
        previousTool,
        nextTool,
        browseTool,
        saveTool
    };

    /** Shown parts (`flags`). */
    enum Part
    {
        undoRedoPart = 1,
        bypassPart = 2,
        protectionPart = 4,
        randomizePart = 8,
        settingsPart = 0x10,
        presetPart = 0x20
    };

    HeaderBar();
    ~HeaderBar() override;

    std::function<void()> onBypass;
    std::function<void()> onOutputProtection;
    std::function<void()> onUndo;
    std::function<void()> onRedo;
    std::function<void()> onRandomize;
    std::function<void()> onSettings;
    std::function<void()> onPreviousPreset;
    std::function<void()> onNextPreset;
    std::function<void()> onBrowsePresets;
    std::function<void()> onSavePreset;
    bool pressHitTool = false;
    int flags = 63;
    bool capCentredText = false;
    bool snapTextToPixels = false;
    float presetNameSize = 11.5f;
    float brandSize = 9.0f;
    float titleSize = 11.0f;
    float versionSize = 9.0f;
    juce::String brand { "Ferrowick" };
    juce::String title { "THE PLINTH" };
    juce::String version;
    juce::String presetName { "Default" };
    juce::String presetDetail;
    bool modified = false;
    bool bypassed = false;
    bool canUndo = false, canRedo = false;
    float undoAnchor = -1.0f;
    int protectionMode = 0;
    bool settingsActive = false;
    bool settingsBadge = false;
    bool browserOpen = false;

    /** The animation clock in milliseconds; tests replace it to step the die. */
    std::function<double()> clock;

    /** Rebuilds both gear icons as the path-drawn cog (true) or the eight-tooth gear (false). */
    void setBeepBoopCog (bool useCog);

    /** x of the right end of the title block (and of the version when there is one). */
    float getTitleRight() const;

    /** The tooltip under the mouse: tooltipFor the tool at the mouse. */
    juce::String getTooltip() override;

    /** A tool's tooltip; empty for none or a tool whose callback is empty (undo and redo keep theirs
        while disabled). */
    juce::String tooltipFor (int tool) const;

    /** The tool whose column contains x, 1 to 10, or 0 (only x matters). */
    int toolAt (juce::Point<float> p) const;

    /** The tool's hit rectangle as last painted; empty when not shown. */
    juce::Rectangle<float> toolRect (int tool) const;

    int getHoveredTool() const { return hoveredTool; }
    float getDieAngle() const { return dieAngle; }
    bool isAnimating() const { return isTimerRunning(); }

    /** The CSS "ease" curve: cubic Bezier with control points (0.25, 0.1) and (0.25, 1). */
    static float cssEase (float x);

    /** One animation step at the clock's time (the timer calls it). */
    void timerCallback() override;

    void paint (juce::Graphics& g) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    const std::function<void()>& callbackOf (int tool) const;
    bool isAvailable (int tool) const;
    void setHovered (int tool);
    void turnDieTo (float target);

    float dieAngle = 0.0f, dieStartAngle = 0.0f, dieTargetAngle = 0.0f;
    double dieStartTime = 0.0;
    std::unique_ptr<juce::Drawable> logoIcon, undoIcon, redoIcon, dieIcon, gearIcon, dieLitIcon, gearLitIcon,
        floppyIcon, floppyLitIcon;
    int hoveredTool = 0;
    bool pathCogInUse = false;
    std::array<juce::Rectangle<float>, 10> toolRects;
    float titleRight = 0.0f;
};

} // namespace fwk::ui
