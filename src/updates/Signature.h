#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace fwk::updates
{

using PublicKey = std::array<uint8_t, 32>;

/** Whether `signature` (64 bytes) is a valid Ed25519 signature of exactly `size` bytes at
    `message` under `publicKey`. Any thread; pure apart from the library's one-time start-up. */
bool signatureChecks (const uint8_t* signature, const PublicKey& publicKey, const uint8_t* message,
                      size_t size) noexcept;

} // namespace fwk::updates
