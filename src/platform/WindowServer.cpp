/*
 * Answers the window code's questions through one process-wide server. The vlm::ui functions look
 * that server up on each call and keep no reference to it, so a server set or restored with
 * setWindowServer answers from the next call on.
 */
#include "platform/WindowServer.h"
#include "platform/InForce.h"

#include <unistd.h>

namespace vlm::platform
{

int32_t SystemWindowServer::thisAppId()
{
    return (int32_t)::getpid();
}

WindowServer& windowServer()
{
    return InForce<WindowServer, SystemWindowServer>::get();
}

void setWindowServer (WindowServer* server)
{
    InForce<WindowServer, SystemWindowServer>::set (server);
}

} // namespace vlm::platform

namespace vlm::ui
{
bool inAuHelper()
{
    return platform::windowServer().inAuHelper();
}
bool helperIsActive()
{
    return platform::windowServer().helperIsActive();
}
int32_t frontmostAppId()
{
    return platform::windowServer().frontmostAppId();
}
int32_t thisAppId()
{
    return platform::windowServer().thisAppId();
}
bool fileDialogShowing()
{
    return platform::windowServer().fileDialogShowing();
}
long windowLevel (void* nativeView)
{
    return platform::windowServer().windowLevel (nativeView);
}
} // namespace vlm::ui
