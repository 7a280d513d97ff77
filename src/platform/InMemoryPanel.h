#pragma once

#include "platform/PanelSurface.h"
#include "platform/WatchClocks.h"

#include <cstdint>

namespace vlm::platform
{

/** A panel that keeps its state and a time-stamped log of the calls made on it, and takes the
    keys on a simulated click or focus request exactly when a real panel may: never while the
    keys wait for a held note, and only when the view wants them. Delayed watches run on the
    clocks in force. */
class InMemoryPanel : public PanelSurface
{
public:
    struct Call
    {
        int64_t atNs = 0;
        std::string what;
    };

    InMemoryPanel (int width, int height);
    ~InMemoryPanel() override;

    void setNativeFrame (NativeFrame f) override;
    NativeFrame nativeFrame() const override { return frame; }
    void setWindowLevel (long level) override;
    long windowLevel() const override { return level; }
    void orderFront() override;
    void orderOut() override;
    bool isVisible() const override { return visible; }
    bool isKey() const override { return key; }
    void* contentView() override { return nullptr; } // no native view: the host stays off the desktop
    void giveKeysBack() override;
    void setBackstop (bool on) override;
    void setTrace (std::function<void (const std::string&)> t) override { trace = std::move (t); }
    void setKeysWaitWhile (std::function<bool()> wait, std::function<bool()> wanted) override;

    /** A press inside the content view: takes the keys unless they wait or are not wanted. */
    void click();
    /** A part of the view asks for the focus: when the keys wait, waits for the note's let-go
        (watched every 20 ms) and then takes them. */
    void focusRequest();
    /** The system moved the keyboard elsewhere (another window became key). */
    void loseKeys();

    /** The calls whose text starts with `prefix`, in order. */
    std::vector<Call> callsOf (const std::string& prefix) const;

    NativeFrame frame;
    long level = 0;
    bool visible = false, key = false, backstop = false;
    std::vector<Call> calls;

private:
    void log (std::string what);
    void takeKeysIfWanted (const std::string& text);
    void watchLetGo();

    std::function<void (const std::string&)> trace;
    std::function<bool()> keysWait, keysWanted;
    bool waitingForLetGo = false;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};

/** Makes in-memory panels; keeps the last one made for tests to drive. */
class InMemoryPanelSystem : public PanelSystem
{
public:
    std::unique_ptr<PanelSurface> makePanel (int width, int height, float red, float green, float blue) override;
    double firstScreenHeight() override { return screenHeight; }

    double screenHeight = 1080;
    InMemoryPanel* last = nullptr;
    int made = 0;
};

} // namespace vlm::platform
