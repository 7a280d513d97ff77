#pragma once

#include "processor/VlmProcessor.h"

#include <mutex>
#include <vector>

namespace vlm
{

/** The registry of the live copies in the process and of the watchers that want to hear when
    one closes. Both lists are guarded by `copiesLock`. */
struct CopyRegistry
{
    std::mutex copiesLock;
    std::vector<VlmProcessor*> copyList;
    std::vector<VlmProcessor::CopyWatcher*> watcherList;
};

/** The process's registry: made on first use and never destroyed, since copies may close while
    the plug-in is being unloaded. Any thread. */
CopyRegistry& copyRegistry();

} // namespace vlm
