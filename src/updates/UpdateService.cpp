#include "updates/UpdateService.h"

#include <mutex>

namespace fwk::update_ui
{
namespace
{
std::atomic<int> live { 0 };
}

Service::Service (juce::String name) : productName (std::move (name)) { live.fetch_add (1); }
Service::~Service() { live.fetch_sub (1); }
int Service::liveCount() noexcept { return live.load(); }

} // namespace fwk::update_ui

namespace vlm::updates
{

std::shared_ptr<fwk::update_ui::Service> shared()
{
    static std::mutex lock;
    static std::weak_ptr<fwk::update_ui::Service> current;

    const std::lock_guard<std::mutex> guard (lock);
    if (auto living = current.lock())
        return living;

    auto made = std::make_shared<fwk::update_ui::Service> ("Velmora");
    current = made;
    return made;
}

} // namespace vlm::updates
