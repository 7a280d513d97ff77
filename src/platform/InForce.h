#pragma once

namespace vlm::platform
{

/** The one object behind a platform service: the system's own unless a test put another in its
    place. Message thread only; the replacement is kept alive by whoever set it. */
template <typename Service, typename System> struct InForce
{
    static Service& get()
    {
        static System system;
        return replacement != nullptr ? *replacement : system;
    }
    static void set (Service* service) { replacement = service; }

private:
    static inline Service* replacement = nullptr;
};

} // namespace vlm::platform
