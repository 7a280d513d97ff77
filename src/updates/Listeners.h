#pragma once

#include <algorithm>
#include <vector>

namespace fwk::updates::detail
{

/** A plain list of listener pointers for one thread. A call goes to every listener that is
    still in the list when its turn comes, so listeners may remove themselves or others. */
template <typename Listener> class Listeners
{
public:
    void add (Listener* l)
    {
        if (l != nullptr && std::find (list.begin(), list.end(), l) == list.end())
            list.push_back (l);
    }

    void remove (Listener* l) { list.erase (std::remove (list.begin(), list.end(), l), list.end()); }

    void call (void (Listener::*callback)())
    {
        const auto snapshot = list;
        for (auto* l : snapshot)
            if (std::find (list.begin(), list.end(), l) != list.end())
                (l->*callback)();
    }

private:
    std::vector<Listener*> list;
};

} // namespace fwk::updates::detail
