#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace fwk::updates
{

/** One HTTP answer: the status (0 = no answer) and the body read as UTF-8. */
struct Reply
{
    int32_t status = 0;
    juce::String body;
};

/** Lets one thread close a web stream that another is blocked reading. Shared by the owner and
    the reading thread; the flag is atomic and the mutex orders registering, clearing and
    cancelling the stream. */
struct Cancel
{
    std::atomic<bool> cancelled { false };
    std::mutex lock;
    juce::WebInputStream* stream = nullptr;

    /** Sets the flag and, the first time only, closes the registered stream. Any thread. */
    void cancel();

    bool isCancelled() const noexcept { return cancelled.load(); }

    /** Registers a stream for its scope (closing it at once when already cancelled) and clears
        it again on every way out. Reading thread. */
    class Using
    {
    public:
        Using (Cancel& owner, juce::WebInputStream& stream);
        ~Using();

    private:
        Cancel& cancel;
        JUCE_DECLARE_NON_COPYABLE (Using)
    };
};

/** The request headers of every update request. */
inline constexpr const char* requestHeaders = "User-Agent: Ferrowick update check\r\nAccept-Language: en";

/** How long a connection may take before the request gives up. */
inline constexpr int connectionTimeoutMs = 10000;

/** Opens a GET request with the update headers, the connection time-out and no redirects, for
    fetch and the package download alike. The stream is not connected yet. */
std::unique_ptr<juce::WebInputStream> openRequest (const juce::String& url);

/** The manifest request: GET `url`, never following a redirect, reading at most `limit` + 1
    bytes of body. A refused connection or a cancellation gives status 0 and no body; any HTTP
    status is passed on. Blocking; call on a thread of its own. */
Reply fetch (const juce::String& url, Cancel& cancel, int limit);

} // namespace fwk::updates
