#pragma once

namespace vlm::presets
{

/** The three property names under which a stored destination is saved in a state tree: its
    name, its unique id, and the name the id belonged to when it was stored (a reader trusts the
    id only while that name still equals the name). */
struct PortProps
{
    const char* name;
    const char* id;
    const char* idName;
};

inline constexpr PortProps kOutputPortProps { "vlmOutputPort", "vlmOutputPortId", "vlmOutputPortIdName" };
inline constexpr PortProps kDeskPortProps { "vlmDeskPort", "vlmDeskPortId", "vlmDeskPortIdName" };

} // namespace vlm::presets
