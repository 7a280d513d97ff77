#pragma once

#include "updates/PackageInstall.h"
#include "updates/UpdateChecker.h"
#include "updates/UpdateProduct.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>

namespace fwk::update_ui
{

/** The process-wide update service of one product: the product's description, the update state
    file, the checker and the installer. It lives while any copy holds a reference and closes
    with the last one; that last release belongs on the message thread. Members are destroyed
    installer first (its download thread stops), then the checker, the store and the product. */
class Service
{
public:
    /** The product's service: the checker's own environment and an installer named after the
        product. Any thread (the checker's schedule starts on the message thread's timer). */
    static std::shared_ptr<Service> make (Product product);

    /** The same with a given environment and installer. */
    static std::shared_ptr<Service> make (Product product, fwk::updates::UpdateChecker::Env env,
                                          std::unique_ptr<fwk::updates::PackageInstall> install);

    ~Service();

    /** The checker's configuration for a product: manifest and package addresses under the update
        site's base address, at most 40 notes of up to 400 characters. Pure but for the site
        setting. */
    static fwk::updates::UpdateChecker::Config configFor (const Product& product);

    /** Whether the checker knows a release newer than the running one. Message thread. */
    bool hasNewer() const;

    /** How many services exist in the process now (0 or 1 in normal use). Any thread. */
    static int liveCount() noexcept;

    Product product;
    fwk::updates::UpdateChecker::Store store;
    std::shared_ptr<fwk::updates::UpdateChecker> checker;
    std::unique_ptr<fwk::updates::PackageInstall> install;

private:
    Service();

    JUCE_DECLARE_NON_COPYABLE (Service)
};

} // namespace fwk::update_ui

namespace vlm::updates
{

/** The living update service of this process, or a new one made from product() when none lives.
    Message thread or any other; takes the process-wide service lock. */
std::shared_ptr<fwk::update_ui::Service> shared();

/** Makes the services shared() hands out from now on (tests: a service with a test key and an
    environment that reaches a local server); an empty function restores the product's. A living
    service is kept until its holders let go. */
void setSharedFactory (std::function<std::shared_ptr<fwk::update_ui::Service>()> factory);

} // namespace vlm::updates
