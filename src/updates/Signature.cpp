#include "updates/Signature.h"

#include <sodium.h>

namespace fwk::updates
{

bool signatureChecks (const uint8_t* signature, const PublicKey& publicKey, const uint8_t* message,
                      size_t size) noexcept
{
    // Safe to call from several threads and more than once; a failed start-up refuses everything.
    if (sodium_init() < 0)
        return false;

    return crypto_sign_verify_detached (signature, message, size, publicKey.data()) == 0;
}

} // namespace fwk::updates
