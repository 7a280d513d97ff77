/*
 * Keeps hot-key registrations, handlers and notice observers in plain lists and calls the latter
 * two on demand through press and notice. One counter numbers the entries of all three lists, so a
 * handle never equals a token.
 */
#include "platform/HotKeyService.h"
#include "platform/InForce.h"

#include <algorithm>

namespace vlm::platform
{
namespace
{

// A token that is not in the list, such as 0, leaves it unchanged.
template <typename List> void eraseToken (List& list, int token)
{
    list.erase (std::remove_if (list.begin(), list.end(), [token] (const auto& e) { return e.first == token; }),
                list.end());
}
} // namespace

int InMemoryHotKeyService::registerHotKey (uint32_t keyCode, uint32_t modifiers, HotKeyId id)
{
    // Only combinations in `taken` are refused, without counting as registrations; asking twice
    // for a free one succeeds and gives two handles. Numbering starts at 1, which leaves 0 free to
    // mean refusal.
    for (const auto& t : taken)
        if (t.keyCode == keyCode && t.modifiers == modifiers)
            return 0;
    const auto handle = nextToken++;
    registered.push_back ({ handle, keyCode, modifiers, id });
    ++registrations;
    return handle;
}

void InMemoryHotKeyService::unregisterHotKey (int handle)
{
    const auto before = registered.size();
    registered.erase (std::remove_if (registered.begin(), registered.end(),
                                      [handle] (const Registration& r) { return r.handle == handle; }),
                      registered.end());
    // Releasing an unknown handle, or the same one twice, does not raise the count.
    if (registered.size() != before)
        ++unregistrations;
}

int InMemoryHotKeyService::addHandler (std::function<bool (HotKeyId)> handler)
{
    handlers.emplace_back (nextToken, std::move (handler));
    return nextToken++;
}

void InMemoryHotKeyService::removeHandler (int token)
{
    eraseToken (handlers, token);
}

std::optional<uint32_t> InMemoryHotKeyService::keyCodeTyping (char16_t character)
{
    for (const auto& [c, code] : layout)
        if (c == character)
            return code;
    return std::nullopt;
}

int InMemoryHotKeyService::addNoticeObserver (std::function<void()> notice)
{
    observers.emplace_back (nextToken, std::move (notice));
    return nextToken++;
}

void InMemoryHotKeyService::removeNoticeObserver (int token)
{
    eraseToken (observers, token);
}

bool InMemoryHotKeyService::press (HotKeyId id)
{
    // The copy lets a handler add or remove handlers while it runs. With A added before B, B is
    // asked first and A only if B returns false.
    const auto copy = handlers;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
        if (it->second (id))
            return true;
    return false;
}

void InMemoryHotKeyService::notice()
{
    const auto copy = observers;
    for (const auto& [token, call] : copy)
        call();
}

bool InMemoryHotKeyService::isRegistered (uint32_t keyCode, uint32_t modifiers) const
{
    // The id plays no part, so a combination registered twice stays registered until both handles
    // are released.
    return std::any_of (registered.begin(), registered.end(),
                        [&] (const Registration& r) { return r.keyCode == keyCode && r.modifiers == modifiers; });
}

HotKeyService& hotKeyService()
{
    return InForce<HotKeyService, SystemHotKeyService>::get();
}

void setHotKeyService (HotKeyService* service)
{
    InForce<HotKeyService, SystemHotKeyService>::set (service);
}

} // namespace vlm::platform
