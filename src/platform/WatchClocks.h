#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vlm::platform
{

/** A repeating timer whose rate the owner changes: 4 Hz, 30 Hz, or stopped. */
class Ticker
{
public:
    virtual ~Ticker() = default;
    virtual void startHz (int hz) = 0;
    virtual void stop() = 0;
    /** The rate in force, 0 while stopped. */
    virtual int hz() const = 0;
};

/** The clocks and timers of the window code: the steady clock, the wrapping millisecond counter,
    the high-resolution milliseconds, delayed calls and repeating timers. Message thread. */
class WatchClocks
{
public:
    virtual ~WatchClocks() = default;

    virtual int64_t steadyNs() = 0;
    /** Milliseconds that wrap at 2^32; compare by unsigned difference. */
    virtual uint32_t millisecondCounter() = 0;
    virtual double hiResMs() = 0;
    /** Runs `call` once on the message thread after `ms` milliseconds. */
    virtual void after (int ms, std::function<void()> call) = 0;
    /** A stopped timer that calls `tick` on the message thread at the rate it is started at. */
    virtual std::unique_ptr<Ticker> makeTicker (std::function<void()> tick) = 0;
};

/** The machine's clocks and JUCE's message-thread timers. */
class SystemWatchClocks : public WatchClocks
{
public:
    int64_t steadyNs() override;
    uint32_t millisecondCounter() override;
    double hiResMs() override;
    void after (int ms, std::function<void()> call) override;
    std::unique_ptr<Ticker> makeTicker (std::function<void()> tick) override;
};

/** Clocks that move only when a test advances them; advancing runs the delayed calls and timer
    ticks that fall due, in time order, each with the clocks set to its moment. */
class InMemoryWatchClocks : public WatchClocks
{
public:
    InMemoryWatchClocks();
    ~InMemoryWatchClocks() override;

    int64_t steadyNs() override { return nowNs; }
    uint32_t millisecondCounter() override { return (uint32_t) (counterBase + (uint64_t) (nowNs / 1'000'000)); }
    double hiResMs() override { return (double) nowNs / 1.0e6 + hiResStep * (double) ++hiResReads; }
    void after (int ms, std::function<void()> call) override;
    std::unique_ptr<Ticker> makeTicker (std::function<void()> tick) override;

    /** Moves the clocks on by `ms` milliseconds, running whatever falls due on the way. */
    void advanceMs (double ms);
    /** Sets where the millisecond counter stands now (to put a wrap just ahead). */
    void setCounter (uint32_t value);
    /** Each reading of the high-resolution clock adds this much, so measured spans are not 0. */
    double hiResStep = 0.0;
    /** Delayed calls not yet run. */
    size_t pendingCalls() const { return calls.size(); }

    struct Timer;

private:
    struct Call
    {
        int64_t dueNs;
        uint64_t order;
        std::function<void()> call;
    };

    int64_t nowNs = 1'000'000'000;
    uint64_t counterBase = 0;
    uint64_t hiResReads = 0;
    uint64_t made = 0;
    std::vector<Call> calls;
    std::shared_ptr<std::vector<Timer*>> timers;
};

/** The clocks in force: the system's unless a test set others. */
WatchClocks& watchClocks();

/** Replaces the clocks for the whole process; nullptr restores the system's. The caller keeps the
    object alive while it is set, and while anything made from it lives. Message thread. */
void setWatchClocks (WatchClocks* clocks);

} // namespace vlm::platform
