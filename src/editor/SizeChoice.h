#pragma once

/** Tells a window size the user chose apart from one the host or the window manager passes
    through while the editor's window is first laid out.

    A host builds the editor, embeds it, and only then lays its own window out: it may hand the
    editor the size of a host view that is not laid out yet (0 × 0, 10 × 10), or that size pushed
    up to the resize limits (825 × 453), and the window manager's first configure may do the same.
    These come on the plug-in's message thread in an order no one controls. A window that sits in
    a host but has never been painted has been seen by no one, so no size it takes then is a
    choice: it is not kept as the zoom, and the editor asks again for the size it opened at. Once
    painted, every size the host or the corner resizer gives is the user's. A free-standing editor
    (no parent, not on the screen) is sized only by the code that owns it, which is its user.

    Pure logic, no GUI; message thread. */
namespace vlm::editor_zoom
{

class SizeChoice
{
public:
    /** What to do with a size the editor did not set itself. */
    enum class Verdict
    {
        keep,   ///< the user's size: store its zoom
        pass,   ///< nothing to store and nothing to mend
        restore ///< not the user's: store nothing and ask again for the opening size
    };

    /** The size the editor set for itself on opening (or on coming back from full screen). */
    void opened (int width, int height) noexcept;

    /** The window has been painted: from now on its sizes are the user's. */
    void painted() noexcept { seen = true; }

    /** The user asked for a zoom in the editor itself (the Window Size menu, Fit to Screen). */
    void chose() noexcept { restoreWanted = false; }

    /** A size the editor did not set itself; `hosted` is true while the editor sits inside a
        parent or on the screen. */
    Verdict sized (int width, int height, bool hosted) noexcept;

    /** True once, when a size that was not the user's is still to be replaced by the opening
        size (no size has been kept or chosen since). */
    bool takeRestore() noexcept;

    bool wasPainted() const noexcept { return seen; }
    int openingWidth() const noexcept { return width0; }
    int openingHeight() const noexcept { return height0; }

private:
    int width0 = 0, height0 = 0;
    bool seen = false;
    bool restoreWanted = false;
};

} // namespace vlm::editor_zoom
