/*
 * Registers three system-wide hot keys when the rule in shouldRegister() turns true and removes
 * them when it turns false. setWanted() and the service's notices both lead to update(), which
 * compares the rule with the current state and acts only on a change. A key press comes back
 * through the handler to handle(), which checks that the id belongs to this object before calling
 * onKey.
 */
#include "mac/Shortcuts.h"

#include "platform/WindowServer.h"

namespace vlm::ui
{
namespace
{
// Incremented before use, so the first object is instance 1 and its ids start at 4.
int32_t shortcutsMade = 0; // message thread only
} // namespace

struct Shortcuts::Impl
{
    std::function<void (Key)> onKey;
    std::function<void (const std::string&)> trace;
    bool wanted = false, registered = false;
    int32_t hostPid = 0;
    int32_t instance = 0;
    int handler = 0;
    // 0 marks a key that isn't registered.
    int hotKeys[3] {};
    int notices = 0;
    bool traced = false;

    bool handle (platform::HotKeyId id)
    {
        if (id.signature != signature)
            return false;
        // For instance 3, ⇧⌘Z has the id 3 * 4 + 2 = 14, which splits back into 14 / 4 = 3 and 14
        // % 4 = 2. Remainder 3 stands for no key, and a press arriving after unregistering is
        // refused.
        if ((int32_t) (id.id / 4) != instance || id.id % 4 == 3 || ! registered)
            return false;
        if (onKey)
            onKey ((Key) (id.id % 4));
        return true;
    }

    void update()
    {
        auto& keys = platform::hotKeyService();
        auto& server = platform::windowServer();
        const auto should = shouldRegister (wanted, keys.hasApplication(), server.frontmostAppId(), hostPid,
                                            server.thisAppId(), keys.hasKeyWindow());
        if (should == registered)
            return;
        // Set even if a key below fails to register, so that key isn't tried again until the rule
        // has turned false and true once more.
        registered = should;
        if (! should)
        {
            for (auto& h : hotKeys)
                if (h != 0)
                {
                    keys.unregisterHotKey (h);
                    h = 0;
                }
            return;
        }
        const auto f = keys.keyCodeTyping (u'f').value_or (fallbackF);
        const auto z = keys.keyCodeTyping (u'z').value_or (fallbackZ);
        const std::pair<uint32_t, uint32_t> combos[] = { { f, cmdKey }, { z, cmdKey }, { z, cmdKey + shiftKey } };
        for (Key key = 0; key < 3; ++key)
        {
            hotKeys[key] =
                keys.registerHotKey (combos[key].first, combos[key].second, { signature, hotKeyId (instance, key) });
            // The trace is given at most once per object, however many keys fail or however often
            // registering repeats.
            if (hotKeys[key] == 0 && ! traced)
            {
                traced = true;
                if (trace)
                    trace ("another app holds one of ⌘F, ⌘Z and ⇧⌘Z as a shortcut, so that one goes to MainStage");
            }
        }
    }
};

bool Shortcuts::shouldRegister (bool wanted, bool hasApplication, int32_t front, int32_t hostPid, int32_t self,
                                bool hasKeyWindow) noexcept
{
    const auto frontAccepted = front == 0 || front == hostPid || front == self;
    // With a key window, this process gets the keys itself and needs no hot keys.
    return wanted && hasApplication && frontAccepted && ! hasKeyWindow;
}

Shortcuts::Shortcuts (std::function<void (Key)> onKey)
    : impl (std::make_shared<Impl>())
{
    impl->onKey = std::move (onKey);
    impl->instance = ++shortcutsMade;
    // The callbacks hold only a weak reference, so one that runs after this object is gone finds
    // nothing and does nothing.
    std::weak_ptr<Impl> weak = impl;
    auto& keys = platform::hotKeyService();
    impl->handler = keys.addHandler (
        [weak] (platform::HotKeyId id)
        {
            const auto alive = weak.lock();
            return alive != nullptr && alive->handle (id);
        });
    impl->notices = keys.addNoticeObserver (
        [weak]
        {
            if (const auto alive = weak.lock())
                alive->update();
        });
}

Shortcuts::~Shortcuts()
{
    // Makes the rule false whatever is in front, so update() releases any registered keys before
    // the handler goes.
    impl->wanted = false;
    impl->update();
    auto& keys = platform::hotKeyService();
    keys.removeHandler (impl->handler);
    keys.removeNoticeObserver (impl->notices);
}

void Shortcuts::setWanted (bool wanted, int32_t hostPid)
{
    impl->wanted = wanted;
    impl->hostPid = hostPid;
    impl->update();
}

void Shortcuts::setTrace (std::function<void (const std::string&)> trace)
{
    impl->trace = std::move (trace);
}

bool Shortcuts::isRegistered() const
{
    return impl->registered;
}

int32_t Shortcuts::instance() const
{
    return impl->instance;
}

int32_t Shortcuts::made() noexcept
{
    return shortcutsMade;
}

} // namespace vlm::ui
