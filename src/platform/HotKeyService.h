#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vlm::platform
{

/** A system-wide hot key's identity: a four-character signature and a number. */
struct HotKeyId
{
    uint32_t signature = 0;
    uint32_t id = 0;
    bool operator== (const HotKeyId&) const = default;
};

/** The system's hot keys and the notices that decide when they may exist: register and
    unregister a key combination, deliver pressed hot keys to a handler, look up which key code
    types a character, and tell when a window became or stopped being key or another application
    came in front. Message thread. */
class HotKeyService
{
public:
    virtual ~HotKeyService() = default;

    /** Registers a combination; 0 when it cannot be had (another application owns it). */
    virtual int registerHotKey (uint32_t keyCode, uint32_t modifiers, HotKeyId id) = 0;
    virtual void unregisterHotKey (int handle) = 0;
    /** Installs a handler for pressed hot keys (true: it took the key); returns a token. */
    virtual int addHandler (std::function<bool (HotKeyId)> handler) = 0;
    virtual void removeHandler (int token) = 0;
    /** The key code that types the character with the Command key down, when one does. */
    virtual std::optional<uint32_t> keyCodeTyping (char16_t character) = 0;
    /** Whether an application object exists, and whether this process has a key window. */
    virtual bool hasApplication() = 0;
    virtual bool hasKeyWindow() = 0;
    /** Calls `notice` when a window becomes or resigns key or an application is activated. */
    virtual int addNoticeObserver (std::function<void()> notice) = 0;
    virtual void removeNoticeObserver (int token) = 0;
};

/** Linux: hot keys are only wanted in the host's helper process, which Linux never is; nothing is
    registered, and a registration asked for anyway is refused. */
class SystemHotKeyService : public HotKeyService
{
public:
    int registerHotKey (uint32_t, uint32_t, HotKeyId) override { return 0; }
    void unregisterHotKey (int) override {}
    int addHandler (std::function<bool (HotKeyId)>) override { return 0; }
    void removeHandler (int) override {}
    std::optional<uint32_t> keyCodeTyping (char16_t) override { return std::nullopt; }
    bool hasApplication() override { return true; }
    bool hasKeyWindow() override { return false; }
    int addNoticeObserver (std::function<void()>) override { return 0; }
    void removeNoticeObserver (int) override {}
};

/** A hot-key service that keeps the registrations for tests to read, refuses combinations a test
    marks as taken, and delivers presses and notices when a test says so. */
class InMemoryHotKeyService : public HotKeyService
{
public:
    struct Registration
    {
        int handle = 0;
        uint32_t keyCode = 0, modifiers = 0;
        HotKeyId id;
    };
    struct Combination
    {
        uint32_t keyCode = 0, modifiers = 0;
    };

    int registerHotKey (uint32_t keyCode, uint32_t modifiers, HotKeyId id) override;
    void unregisterHotKey (int handle) override;
    int addHandler (std::function<bool (HotKeyId)> handler) override;
    void removeHandler (int token) override;
    std::optional<uint32_t> keyCodeTyping (char16_t character) override;
    bool hasApplication() override { return application; }
    bool hasKeyWindow() override { return keyWindow; }
    int addNoticeObserver (std::function<void()> notice) override;
    void removeNoticeObserver (int token) override;

    /** Offers a pressed hot key to the handlers, newest first; true when one took it. */
    bool press (HotKeyId id);
    /** Sends a key-window or activation notice to every observer. */
    void notice();
    /** Whether a combination is registered now. */
    bool isRegistered (uint32_t keyCode, uint32_t modifiers) const;

    std::vector<Registration> registered;
    std::vector<Combination> taken;
    std::vector<std::pair<char16_t, uint32_t>> layout { { u'f', 3 }, { u'z', 6 } }; // Command-typed keys
    int registrations = 0, unregistrations = 0;
    bool application = true;
    bool keyWindow = false;

private:
    int nextToken = 1;
    std::vector<std::pair<int, std::function<bool (HotKeyId)>>> handlers;
    std::vector<std::pair<int, std::function<void()>>> observers;
};

/** The service in force: the system's unless a test set another. */
HotKeyService& hotKeyService();

/** Replaces the service for the whole process; nullptr restores the system's. Message thread. */
void setHotKeyService (HotKeyService* service);

} // namespace vlm::platform
