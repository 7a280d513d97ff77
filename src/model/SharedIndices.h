#pragma once

#include <cstddef>
#include <functional>

namespace vlm
{

/** Calls `work (i)` once for every i below `count`, on the calling thread and on up to `helpers`
    threads started for this call, and returns when every call has returned.

    Each index is taken by exactly one thread, so a call may write the result slot of its own
    index without a lock, and everything the calls wrote is visible to the caller on return. A
    helper that cannot be started leaves its share to the others, the caller at the least. An
    exception a call throws stops the handing out of indices and is rethrown here once every
    thread has stopped.

    For work that is independent per index and reads nothing another index writes. Any thread
    but the audio thread: it starts threads and waits for them. */
void forEachIndexShared (std::size_t count, int helpers, const std::function<void (std::size_t)>& work);

} // namespace vlm
