#pragma once

#include "platform/HotKeyService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vlm::ui
{

/** ⌘F, ⌘Z and ⇧⌘Z as system-wide hot keys while the full-screen view is up in the host's helper
    process and the host holds the keyboard: they exist only while wanted, while the application in
    front is the host, this process or unknown, and while this process has no key window. Each
    object answers only hot keys of its own instance number. Message thread only. */
class Shortcuts
{
public:
    /** 0 = ⌘F, 1 = ⌘Z, 2 = ⇧⌘Z. */
    using Key = int32_t;
    static constexpr Key commandF = 0, commandZ = 1, shiftCommandZ = 2;

    /** The hot keys' signature, 'vlmK' as a big-endian four-character code. */
    static constexpr uint32_t signature = ((uint32_t) 'v' << 24) | ((uint32_t) 'l' << 16) | ((uint32_t) 'm' << 8) | 'K';
    static constexpr uint32_t cmdKey = 256, shiftKey = 512;
    /** Where F and Z sit on the US layout, for layouts where no key types them with Command. */
    static constexpr uint32_t fallbackF = 3, fallbackZ = 6;

    /** The id of a key of an instance: the low two bits carry the key, the rest the instance. */
    static uint32_t hotKeyId (int32_t instance, Key key) noexcept { return (uint32_t) instance * 4u + (uint32_t) key; }

    /** Whether the hot keys should exist now. */
    static bool shouldRegister (bool wanted, bool hasApplication, int32_t front, int32_t hostPid, int32_t self,
                                bool hasKeyWindow) noexcept;

    explicit Shortcuts (std::function<void (Key)> onKey);
    ~Shortcuts();

    /** Stores both and registers or unregisters as the rule says. */
    void setWanted (bool wanted, int32_t hostPid);
    void setTrace (std::function<void (const std::string&)> trace);

    bool isRegistered() const;
    int32_t instance() const;

    /** The number of Shortcuts objects made in this process so far. */
    static int32_t made() noexcept;

    /** Registering and handling, shared with the delayed notices through a weak reference. */
    struct Impl;

private:
    std::shared_ptr<Impl> impl;

    Shortcuts (const Shortcuts&) = delete;
    Shortcuts& operator= (const Shortcuts&) = delete;
};

} // namespace vlm::ui
