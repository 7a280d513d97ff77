#pragma once

#include "platform/PanelSurface.h"
#include "platform/WatchClocks.h"

#include <cstdint>

namespace vlm::platform
{

class InMemoryPanel;

/** The picture an in-memory panel takes: which of its snapshots it is (1 for the first). */
struct InMemorySnapshot : PanelSnapshot
{
    explicit InMemorySnapshot (int n)
        : number (n)
    {
    }
    int number;
};

/** A backstop that keeps its state and writes each step into its panel's log, as "backstop …". */
class InMemoryBackstop : public BackstopSurface
{
public:
    explicit InMemoryBackstop (InMemoryPanel& panel);
    ~InMemoryBackstop() override;

    void setNativeFrame (NativeFrame f) override;
    NativeFrame nativeFrame() const override { return frame; }
    void setWindowLevel (long level) override;
    long windowLevel() const override { return level; }
    void orderFront() override;
    void orderOut() override;
    bool isVisible() const override { return visible; }
    void showSnapshot (std::shared_ptr<const PanelSnapshot> snapshot) override;
    void clearSnapshot() override;
    bool holdsSnapshot() const override { return shown != nullptr; }

    /** The number of the snapshot shown, 0 for none. */
    int shownNumber() const;

    NativeFrame frame { 0, 0, 16, 16 };
    long level = 0;
    bool visible = false;
    std::shared_ptr<const PanelSnapshot> shown;

private:
    void log (std::string what);
    InMemoryPanel* panel;
    std::weak_ptr<bool> panelAlive;
};

/** A panel that keeps its state and a time-stamped log of the calls made on it, and takes the
    keys on a simulated click or focus request exactly when a real panel may: never while the
    keys wait for a held note, and only when the view wants them. Presses, drags and releases
    reach the owner's mouse watch as the system's would, and the buttons the system holds are
    the test's to set. Delayed watches run on the clocks in force. */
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
    void setTrace (std::function<void (const std::string&)> t) override { trace = std::move (t); }
    void setKeysWaitWhile (std::function<bool()> wait, std::function<bool()> wanted) override;
    void setMouseWatch (PanelMouseWatch watch) override { mouse = std::move (watch); }
    bool buttonHeld (long button) const override { return button >= 0 && button < 32 && (held >> button & 1u) != 0; }
    PanelPoint mouseInWindow() const override { return pointer; }
    std::function<void()> makeRelease (const PanelRelease& release) override;
    std::unique_ptr<BackstopSurface> makeBackstop() override;
    std::shared_ptr<const PanelSnapshot> snapshot() override;
    void setMoveWatch (std::function<void()> moved) override { moveWatch = std::move (moved); }

    /** A press inside the content view and its release: takes the keys unless they wait or are
        not wanted. */
    void click();
    /** A press inside the content view whose button stays held: logged "press BUTTON X Y". */
    void press (PanelPress press);
    /** The mouse moves to a point with the button held: logged "drag X Y". */
    void drag (PanelPoint to);
    /** The button comes up and its release reaches the window: logged "release BUTTON". */
    void release (long button);
    /** The button comes up but the system loses its release: logged "lost release BUTTON". */
    void loseRelease (long button);
    /** A part of the view asks for the focus: when the keys wait, waits for the note's let-go
        (watched every 20 ms) and then takes them. */
    void focusRequest();
    /** The system moved the keyboard elsewhere (another window became key). */
    void loseKeys();

    /** The calls whose text starts with `prefix`, in order. */
    std::vector<Call> callsOf (const std::string& prefix) const;

    NativeFrame frame;
    long level = 0;
    bool visible = false, key = false;
    /** The backstop made last while it lives, else null. */
    InMemoryBackstop* backstop = nullptr;
    /** The buttons the system holds, one bit each (bit 0 the left one). */
    unsigned held = 0;
    /** Where the mouse is, in the window's coordinates. */
    PanelPoint pointer;
    /** The system can make mouse events; a snapshot can be made. */
    bool releasesCanBeMade = true, snapshotsCanBeMade = true;
    /** Snapshots taken so far. */
    int snapshotsTaken = 0;
    std::vector<Call> calls;

private:
    friend class InMemoryBackstop;
    void log (std::string what);
    void takeKeysIfWanted (const std::string& text);
    void watchLetGo();
    void pressInside (const PanelPress& press);
    void releaseReached();

    std::function<void (const std::string&)> trace;
    std::function<bool()> keysWait, keysWanted;
    PanelMouseWatch mouse;
    std::function<void()> moveWatch;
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
