#pragma once

#include "platform/DesktopCalls.h"
#include "platform/DesktopChangeSource.h"
#include "platform/HotKeyService.h"
#include "platform/InMemoryPanel.h"
#include "platform/KeyboardFocus.h"
#include "platform/WatchClocks.h"
#include "platform/WindowLayer.h"
#include "platform/WindowServer.h"

#include <optional>

namespace vlm::test
{

/** Desktops the tests move between: the display "D1" shows `current`; `listed` are the desktops
    that still exist. Every call can be removed. */
struct Desktops
{
    // The lambdas capture `this`, so they keep reading this very object: a copy of it would carry
    // calls that still answer from the original.
    Desktops()
    {
        calls.mainConnection = [] { return 1; };
        calls.bestDisplayForRect = [this] (int32_t, double, double, double, double) {
            return std::optional<platform::DisplayName> ({ true, true, display });
        };
        calls.currentSpaceOfDisplay = [this] (int32_t, const std::string&) { return current; };
        calls.activeSpace = [this] (int32_t) { return current; };
        calls.displaySpaces = [this] (int32_t)
        {
            std::vector<platform::SpaceEntry> entries;
            // Built anew on each call, so a desktop erased from `listed` is gone from the next
            // answer.
            for (auto id : listed)
                entries.push_back ({ true, id });
            return std::optional<platform::DesktopList> ({ true, { { entries } } });
        };
    }

    platform::DesktopCalls calls;
    std::string display = "D1";
    // Independent of `listed`: nothing here keeps the two in step.
    uint64_t current = 1;
    std::vector<uint64_t> listed { 1, 2 };
};

/** Every stand-in of the window code set to an in-memory one for the object's life. */
struct InMemoryWindowSystem
{
    InMemoryWindowSystem()
    {
        platform::setWindowServer (&server);
        platform::setWindowLayer (&layer);
        platform::setDesktopCalls (&desktops.calls);
        platform::setWatchClocks (&clocks);
        platform::setHotKeyService (&hotKeys);
        platform::setDesktopChangeSource (&desktopSource);
        platform::setKeyboardFocus (&focus);
        platform::setPanelSystem (&panels);
    }
    ~InMemoryWindowSystem()
    {
        // Runs before the members are destroyed, so no setter's pointer is left on a dead object.
        platform::setPanelSystem (nullptr);
        platform::setKeyboardFocus (nullptr);
        platform::setDesktopChangeSource (nullptr);
        platform::setHotKeyService (nullptr);
        platform::setWatchClocks (nullptr);
        platform::setDesktopCalls (nullptr);
        platform::setWindowLayer (nullptr);
        platform::setWindowServer (nullptr);
    }
    InMemoryWindowSystem (const InMemoryWindowSystem&) = delete;
    InMemoryWindowSystem& operator= (const InMemoryWindowSystem&) = delete;

    platform::InMemoryWindowServer server;
    platform::InMemoryWindowLayer layer;
    Desktops desktops;
    platform::InMemoryWatchClocks clocks;
    platform::InMemoryHotKeyService hotKeys;
    platform::InMemoryDesktopChangeSource desktopSource;
    platform::InMemoryKeyboardFocus focus;
    platform::InMemoryPanelSystem panels;
};

} // namespace vlm::test
