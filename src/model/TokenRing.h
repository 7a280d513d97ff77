#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace vlm
{

/** A single-producer, single-consumer ring of 64 slot tokens: the message thread pushes the
    tokens of removed slots, the render thread pops them at the start of a block. One entry always
    stays free, so at most 63 tokens wait. Neither side allocates, locks or waits. */
class TokenRing
{
public:
    static constexpr int32_t kSize = 64;

    /** Producer (message thread). False, storing nothing, when 63 tokens are waiting. */
    bool push (uint32_t token) noexcept
    {
        const auto write = writeIndex.load (std::memory_order_relaxed);
        const auto next = (write + 1) % kSize;
        if (next == readIndex.load (std::memory_order_acquire))
            return false;

        tokens[(size_t) write] = token;
        writeIndex.store (next, std::memory_order_release); // after the token
        return true;
    }

    /** Consumer (render thread). False when nothing waits. */
    bool pop (uint32_t& token) noexcept
    {
        const auto read = readIndex.load (std::memory_order_relaxed);
        if (read == writeIndex.load (std::memory_order_acquire))
            return false;

        token = tokens[(size_t) read];
        readIndex.store ((read + 1) % kSize, std::memory_order_release); // after the token was taken
        return true;
    }

    /** How many tokens wait. Any thread; a snapshot. */
    int32_t waiting() const noexcept
    {
        const auto write = writeIndex.load (std::memory_order_acquire);
        const auto read = readIndex.load (std::memory_order_acquire);
        return (write - read + kSize) % kSize;
    }

private:
    std::array<uint32_t, kSize> tokens {};
    std::atomic<int32_t> writeIndex { 0 };
    std::atomic<int32_t> readIndex { 0 };
};

} // namespace vlm
