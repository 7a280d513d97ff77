#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

namespace fwk::update_ui
{

/** The process-wide update service of one product. It lives while any copy holds a reference
    and closes with the last one; its last release happens on the message thread. */
class Service
{
public:
    explicit Service (juce::String productName);
    ~Service();

    const juce::String& product() const noexcept { return productName; }

    /** How many services exist in the process now (0 or 1 in normal use). */
    static int liveCount() noexcept;

private:
    juce::String productName;

    JUCE_DECLARE_NON_COPYABLE (Service)
};

} // namespace fwk::update_ui

namespace vlm::updates
{

/** The living update service of this process, or a new one when none lives. Message thread or
    any other; takes the process-wide service lock. */
std::shared_ptr<fwk::update_ui::Service> shared();

} // namespace vlm::updates
