#include "curve_view/Clipboard.h"

namespace vlm::ui
{

Clipboard& clipboard()
{
    // One record for the whole process: a curve copied in one copy's window pastes in another's.
    static Clipboard shared;
    return shared;
}

} // namespace vlm::ui
