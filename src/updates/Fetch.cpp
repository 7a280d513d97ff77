/*
 * Performs blocking GET requests that another thread can cut short. fetch takes a configured
 * stream from openRequest, registers it through Cancel::Using, then connects and reads. cancel()
 * sets its flag before taking the mutex and Using tests the flag under that mutex, so a
 * cancellation racing with registration still closes the stream.
 */
#include "updates/Fetch.h"

namespace fwk::updates
{

void Cancel::cancel()
{
    if (cancelled.exchange (true))
        return;

    const std::lock_guard<std::mutex> guard (lock);
    if (stream != nullptr)
        stream->cancel();
}

Cancel::Using::Using (Cancel& owner, juce::WebInputStream& s)
    : cancel (owner)
{
    const std::lock_guard<std::mutex> guard (cancel.lock);
    cancel.stream = &s;
    if (cancel.isCancelled())
        s.cancel();
}

Cancel::Using::~Using()
{
    // Waits for a cancel() still using the stream; fetch declares the stream before its Using, so
    // the stream is destroyed after this.
    const std::lock_guard<std::mutex> guard (cancel.lock);
    cancel.stream = nullptr;
}

std::unique_ptr<juce::WebInputStream> openRequest (const juce::String& url)
{
    auto stream = std::make_unique<juce::WebInputStream> (juce::URL (url), false);
    stream->withExtraHeaders (requestHeaders).withConnectionTimeout (connectionTimeoutMs).withNumRedirectsToFollow (0);
    return stream;
}

Reply fetch (const juce::String& url, Cancel& cancel, int limit)
{
    const auto stream = openRequest (url);
    const Cancel::Using registered (cancel, *stream);
    if (cancel.isCancelled() || ! stream->connect (nullptr))
        return {};

    const auto status = stream->getStatusCode();
    // The extra byte lets a caller tell a body over the limit from one exactly at it.
    const auto cap = (size_t) limit + 1;
    juce::MemoryBlock body;
    char piece[8192];
    while (! cancel.isCancelled() && body.getSize() < cap)
    {
        const auto wanted = (int) std::min (sizeof (piece), cap - body.getSize());
        const auto got = stream->read (piece, wanted);
        if (got <= 0)
            break;
        body.append (piece, (size_t) got);
    }

    if (cancel.isCancelled())
        return {};
    return { status, juce::String::fromUTF8 (static_cast<const char*> (body.getData()), (int) body.getSize()) };
}

} // namespace fwk::updates
