#include "processor/CopyRegistry.h"

namespace vlm
{

CopyRegistry& copyRegistry()
{
    static auto* const instance = new CopyRegistry(); // never destroyed: copies may close during unload
    return *instance;
}

} // namespace vlm
