#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

namespace vlm::platform
{

/** What an open dialog asks for. `patterns` is the chooser's pattern text ("*.a;*.b"). */
struct OpenRequest
{
    juce::String title;
    juce::File startFolder;
    juce::String patterns;
    bool severalFiles = true;
};

/** What a save dialog asks for: the file it proposes (folder and name) and its pattern. */
struct SaveRequest
{
    juce::String title;
    juce::File proposed;
    juce::String pattern;
    bool warnBeforeOverwriting = true;
};

/** A dialog while it runs. Whoever launched it may drop this handle at any time: the dialog still
    answers, since the service keeps it alive until it does. */
class FileDialog
{
public:
    virtual ~FileDialog() = default;
};

/** Open and save dialogs that answer later, through the message loop. Answers come on the message
    thread; an open dialog answers with the chosen files (none when cancelled), a save dialog with
    the chosen file (a default File when cancelled). Message thread. */
class FileDialogs
{
public:
    using OpenAnswer = std::function<void (const juce::Array<juce::File>&)>;
    using SaveAnswer = std::function<void (const juce::File&)>;

    virtual ~FileDialogs() = default;

    virtual std::shared_ptr<FileDialog> open (const OpenRequest& request, OpenAnswer answer) = 0;
    virtual std::shared_ptr<FileDialog> save (const SaveRequest& request, SaveAnswer answer) = 0;
};

/** The system's dialogs through juce::FileChooser (the native box where there is one). */
class SystemFileDialogs : public FileDialogs
{
public:
    std::shared_ptr<FileDialog> open (const OpenRequest& request, OpenAnswer answer) override;
    std::shared_ptr<FileDialog> save (const SaveRequest& request, SaveAnswer answer) override;
};

/** Dialogs that a test answers: every request is recorded, and each dialog waits until the test
    answers it with files or cancels it, whether or not its launcher still exists. */
class ScriptedFileDialogs : public FileDialogs
{
public:
    struct Asked
    {
        bool save = false;
        OpenRequest open;
        SaveRequest saveRequest;
    };

    std::shared_ptr<FileDialog> open (const OpenRequest& request, OpenAnswer answer) override;
    std::shared_ptr<FileDialog> save (const SaveRequest& request, SaveAnswer answer) override;

    /** Every dialog asked for, in order. */
    const std::vector<Asked>& asked() const { return requests; }
    /** How many dialogs still wait for an answer. */
    int waiting() const { return (int) pending.size(); }

    /** Answers the oldest waiting dialog (a save dialog takes the first file); false when none waits. */
    bool answer (const juce::Array<juce::File>& files);
    /** Answers the oldest waiting dialog as cancelled. */
    bool cancel();

private:
    struct Pending
    {
        OpenAnswer open;
        SaveAnswer save;
    };
    std::vector<Asked> requests;
    std::vector<Pending> pending;
};

/** The dialogs in force (the system's unless a test set others). Message thread. */
FileDialogs& fileDialogs();

/** Replaces the dialogs for the whole process; nullptr restores the system's. The caller keeps
    the object alive while it is set. */
void setFileDialogs (FileDialogs* replacement);

} // namespace vlm::platform
