#pragma once

#include <cstdint>

namespace vlm::platform
{

/** A monotonic clock in nanoseconds. Real-time safe: no lock, no allocation. */
using ClockFunction = int64_t (*)();

/** The machine's monotonic clock (the uptime clock on macOS, CLOCK_MONOTONIC elsewhere). */
int64_t systemNowNs() noexcept;

/** Replaces the clock behind vlm::hostNowNs for the whole process; nullptr restores the system
    clock. Meant for tests, set before the threads that read it start. */
void setClock (ClockFunction clock) noexcept;

/** The clock in force. */
int64_t nowNs() noexcept;

/** A clock that only moves when told: set it with setManualClockNs and install it with
    setClock (manualClockNs). */
int64_t manualClockNs() noexcept;
void setManualClockNs (int64_t ns) noexcept;
void advanceManualClockNs (int64_t ns) noexcept;

} // namespace vlm::platform

namespace vlm
{
/** Host time in nanoseconds: the clock every event sent to the shared port carries. */
inline int64_t hostNowNs() noexcept { return platform::nowNs(); }
} // namespace vlm
