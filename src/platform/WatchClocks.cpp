/*
 * Supplies time, delayed calls and repeating ticks, either from the machine through JUCE or from a
 * simulated clock moved by hand. In the simulated one, delayed calls and running timers wait in
 * two lists, and advanceMs repeatedly picks the earliest due item, sets the clock to its moment
 * and runs it. Timers enter and leave their list themselves as they are made and destroyed.
 * Nothing simulated fires outside advanceMs.
 */
#include "platform/WatchClocks.h"
#include "platform/InForce.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>

namespace vlm::platform
{
namespace
{

class SystemTicker : public Ticker, private juce::Timer
{
public:
    explicit SystemTicker (std::function<void()> t)
        : tick (std::move (t))
    {
    }
    ~SystemTicker() override { juce::Timer::stopTimer(); }
    void startHz (int hz) override { juce::Timer::startTimerHz (hz); }
    void stop() override { juce::Timer::stopTimer(); }
    int hz() const override
    {
        const auto ms = juce::Timer::getTimerInterval();
        // The timer keeps whole milliseconds, so the rate is rounded back: 30 Hz is stored as 33
        // ms, and 1000 / 33 = 30.3 gives 30.
        return ms > 0 ? (int) std::lround (1000.0 / ms) : 0;
    }

private:
    void timerCallback() override { tick(); }
    std::function<void()> tick;
};
} // namespace

int64_t SystemWatchClocks::steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

uint32_t SystemWatchClocks::millisecondCounter()
{
    return juce::Time::getMillisecondCounter();
}

double SystemWatchClocks::hiResMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

void SystemWatchClocks::after (int ms, std::function<void()> call)
{
    juce::Timer::callAfterDelay (ms, std::move (call));
}

std::unique_ptr<Ticker> SystemWatchClocks::makeTicker (std::function<void()> tick)
{
    return std::make_unique<SystemTicker> (std::move (tick));
}

//==============================================================================
struct InMemoryWatchClocks::Timer : Ticker
{
    Timer (std::shared_ptr<std::vector<Timer*>> all, std::function<void()> t, const int64_t& now)
        : live (std::move (all))
        , tick (std::move (t))
        , nowNs (now)
    {
        live->push_back (this);
    }
    // The list is shared rather than borrowed, so leaving it touches nothing in the clocks object
    // itself.
    ~Timer() override { live->erase (std::remove (live->begin(), live->end(), this), live->end()); }
    void startHz (int newHz) override
    {
        // Zero or a negative rate becomes 1 Hz, which keeps the division in periodNs valid; only
        // stop() sets the rate to 0.
        rate = std::max (1, newHz);
        dueNs = nowNs + periodNs();
    }
    void stop() override { rate = 0; }
    int hz() const override { return rate; }
    int64_t periodNs() const { return 1'000'000'000 / rate; }

    std::shared_ptr<std::vector<Timer*>> live;
    std::function<void()> tick;
    const int64_t& nowNs;
    int rate = 0;
    int64_t dueNs = 0;
};

InMemoryWatchClocks::InMemoryWatchClocks()
    : timers (std::make_shared<std::vector<Timer*>>())
{
}

InMemoryWatchClocks::~InMemoryWatchClocks() = default;

void InMemoryWatchClocks::after (int ms, std::function<void()> call)
{
    // The running number settles ties between calls due at the same nanosecond.
    calls.push_back ({ nowNs + (int64_t) ms * 1'000'000, made++, std::move (call) });
}

std::unique_ptr<Ticker> InMemoryWatchClocks::makeTicker (std::function<void()> tick)
{
    return std::make_unique<Timer> (timers, std::move (tick), nowNs);
}

void InMemoryWatchClocks::setCounter (uint32_t value)
{
    // Unsigned arithmetic makes this work for any value. With the clock at 1000 ms, setting
    // 4294967295 stores 4294966295, and one millisecond later the sum 4294967296 is cut to 32 bits
    // and reads 0.
    counterBase = (uint64_t) value - (uint64_t) (nowNs / 1'000'000);
}

void InMemoryWatchClocks::advanceMs (double ms)
{
    const auto end = nowNs + (int64_t) std::llround (ms * 1.0e6);
    // Both lists are searched afresh each round, because a callback may add or remove calls and
    // timers, and what it adds still runs in this advance if due by the end.
    for (;;)
    {
        // The earliest due delayed call or tick; a call made earlier runs first at equal times.
        auto call = std::min_element (calls.begin(), calls.end(),
                                      [] (const Call& a, const Call& b)
                                      { return a.dueNs != b.dueNs ? a.dueNs < b.dueNs : a.order < b.order; });
        Timer* timer = nullptr;
        for (auto* t : *timers)
            if (t->rate > 0 && (timer == nullptr || t->dueNs < timer->dueNs))
                timer = t;
        const auto callDue = call != calls.end() ? call->dueNs : INT64_MAX;
        const auto timerDue = timer != nullptr ? timer->dueNs : INT64_MAX;
        if (std::min (callDue, timerDue) > end)
            break;
        // On a tie the delayed call goes before the tick.
        if (callDue <= timerDue)
        {
            // A call made with a negative delay is already overdue, and must not turn the clock
            // back.
            nowNs = std::max (nowNs, callDue);
            // Taken out of the list before it runs, since the callback may add calls and so
            // invalidate the iterator.
            auto run = std::move (call->call);
            calls.erase (call);
            run();
        }
        else
        {
            nowNs = std::max (nowNs, timerDue);
            // The next due time is set before the tick, so a restart inside it isn't overwritten
            // and the timer isn't touched after it may have been deleted.
            timer->dueNs = nowNs + timer->periodNs();
            timer->tick(); // may restart, stop or delete the timer
        }
    }
    nowNs = end;
}

WatchClocks& watchClocks()
{
    return InForce<WatchClocks, SystemWatchClocks>::get();
}

void setWatchClocks (WatchClocks* clocks)
{
    InForce<WatchClocks, SystemWatchClocks>::set (clocks);
}

} // namespace vlm::platform
