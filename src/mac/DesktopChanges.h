#pragma once

#include <functional>
#include <memory>

namespace vlm::ui
{

/** Calls back on the message thread whenever the active desktop changes. */
class DesktopChanges
{
public:
    explicit DesktopChanges (std::function<void()> onChange);
    ~DesktopChanges();

private:
    struct Impl
    {
        std::function<void()> callback;
        int token = 0;
    };
    std::shared_ptr<Impl> impl;

    DesktopChanges (const DesktopChanges&) = delete;
    DesktopChanges& operator= (const DesktopChanges&) = delete;
};

} // namespace vlm::ui
