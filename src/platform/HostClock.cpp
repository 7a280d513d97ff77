/*
 * Reads time through a replaceable function pointer, falling back to the system's monotonic clock.
 * The manual clock is a separate counter that affects nowNs only while manualClockNs is installed.
 */
#include "platform/HostClock.h"

#include <atomic>
#include <ctime>

namespace vlm::platform
{
namespace
{
std::atomic<ClockFunction> installed { nullptr };
std::atomic<int64_t> manualNs { 0 };
} // namespace

int64_t systemNowNs() noexcept
{
    timespec ts {};
    clock_gettime (CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t> (ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void setClock (ClockFunction clock) noexcept { installed.store (clock, std::memory_order_release); }

int64_t nowNs() noexcept
{
    // Loaded once, so the null test and the call use the same pointer even if setClock runs in
    // between.
    const auto clock = installed.load (std::memory_order_acquire);
    return clock != nullptr ? clock() : systemNowNs();
}

int64_t manualClockNs() noexcept { return manualNs.load (std::memory_order_acquire); }
void setManualClockNs (int64_t ns) noexcept { manualNs.store (ns, std::memory_order_release); }
void advanceManualClockNs (int64_t ns) noexcept { manualNs.fetch_add (ns, std::memory_order_acq_rel); }

} // namespace vlm::platform
