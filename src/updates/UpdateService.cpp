/*
 * Ties one product's store, checker and installer into a service and shares it within the process.
 * make builds the parts in order of need: the product first, then the store on its file, then the
 * checker on both. shared hands out the living service or makes another, holding only a weak
 * reference itself.
 */
#include "updates/UpdateService.h"

#include "updates/UpdateSite.h"
#include "updates/UpdateStore.h"

#include <mutex>

namespace fwk::update_ui
{
namespace
{
std::atomic<int> live { 0 };
}

Service::Service()
{
    live.fetch_add (1);
}

Service::~Service()
{
    // The installer stops its download thread before the checker it was started from goes.
    install.reset();
    checker.reset();
    live.fetch_sub (1);
}

int Service::liveCount() noexcept
{
    return live.load();
}

fwk::updates::UpdateChecker::Config Service::configFor (const Product& product)
{
    const auto base = fwk::updates::siteBase();

    fwk::updates::UpdateChecker::Config config;
    // No separator is added, so the base must end in "/"; the id "velmora" then gives a path
    // ending in "velmora/latest.json".
    config.manifestUrl = base + product.id + "/latest.json";
    config.rules.pluginId = product.id;
    config.rules.packageBase = base + product.id + "/";
    config.rules.packageSuffix = ".pkg";
    config.rules.maxNotes = 40;
    config.rules.maxNoteLength = 400;
    config.current = product.version;
    config.publicKey = product.publicKey;
    return config;
}

std::shared_ptr<Service> Service::make (Product product)
{
    // Made in its own statement because it reads product.name, which the next line moves away.
    auto install = std::make_unique<fwk::updates::PackageInstall> (product.name);
    return make (std::move (product), fwk::updates::UpdateChecker::defaultEnv(), std::move (install));
}

std::shared_ptr<Service> Service::make (Product product, fwk::updates::UpdateChecker::Env env,
                                        std::unique_ptr<fwk::updates::PackageInstall> install)
{
    std::shared_ptr<Service> service (new Service());
    service->product = std::move (product);
    service->store = fwk::updates::fileStore (service->product.storeFile);
    service->checker =
        fwk::updates::UpdateChecker::create (configFor (service->product), service->store, std::move (env));
    service->install = std::move (install);
    return service;
}

bool Service::hasNewer() const
{
    return checker != nullptr && checker->newer().has_value();
}

} // namespace fwk::update_ui

namespace vlm::updates
{
namespace
{
std::mutex sharedLock;
std::function<std::shared_ptr<fwk::update_ui::Service>()> sharedFactory;
} // namespace

std::shared_ptr<fwk::update_ui::Service> shared()
{
    static std::weak_ptr<fwk::update_ui::Service> current;

    // Held while the service is being made, so two callers cannot each create one. The factory
    // must therefore not call shared or setSharedFactory, as this mutex is not recursive.
    const std::lock_guard<std::mutex> guard (sharedLock);
    if (auto living = current.lock())
        return living;

    auto made = sharedFactory ? sharedFactory() : fwk::update_ui::Service::make (product());
    current = made;
    return made;
}

void setSharedFactory (std::function<std::shared_ptr<fwk::update_ui::Service>()> factory)
{
    const std::lock_guard<std::mutex> guard (sharedLock);
    sharedFactory = std::move (factory);
}

} // namespace vlm::updates
