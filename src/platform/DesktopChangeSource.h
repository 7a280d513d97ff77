#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace vlm::platform
{

/** Tells when the active desktop changes. Subscribers are called on the message thread. */
class DesktopChangeSource
{
public:
    virtual ~DesktopChangeSource() = default;
    virtual int subscribe (std::function<void()> onChange) = 0;
    virtual void unsubscribe (int token) = 0;
};

/** Linux: no desktops to watch; subscriptions are kept but never called. */
class SystemDesktopChangeSource : public DesktopChangeSource
{
public:
    int subscribe (std::function<void()>) override { return 0; }
    void unsubscribe (int) override {}
};

/** A source that tests fire (from the message thread, where the real one calls back). */
class InMemoryDesktopChangeSource : public DesktopChangeSource
{
public:
    int subscribe (std::function<void()> onChange) override;
    void unsubscribe (int token) override;
    void fire();
    size_t subscribers() const { return live.size(); }

private:
    int next = 1;
    std::vector<std::pair<int, std::function<void()>>> live;
};

/** The source in force: the system's unless a test set another. */
DesktopChangeSource& desktopChangeSource();

/** Replaces the source for the whole process; nullptr restores the system's. Message thread. */
void setDesktopChangeSource (DesktopChangeSource* source);

} // namespace vlm::platform
