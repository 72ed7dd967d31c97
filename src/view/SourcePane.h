// The source editor of a view in source mode as the view itself reaches
// it: the Edit commands, the undo history and the preview timer. The
// editor (CSourceEditor, commands/SourceEditor.h) stands above the view;
// the view owns it through this interface and makes it only from there.
#pragma once

#include <cstddef>
#include <string>

class ISourcePane {
public:
    virtual ~ISourcePane() = default;

    // The Edit commands in source mode, each one undoable step where it
    // changes the text.
    virtual void Paste() = 0;
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Delete() = 0;
    virtual void SelectAll() = 0;
    virtual bool HasSelection() const = 0;
    // Replaces the selection by text as one undoable step.
    virtual void InsertText(const std::string& text) = 0;

    // The editor's own undo and redo history.
    enum class Stack { Undo, Redo };
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual size_t GetUndoCount() const = 0;
    virtual size_t GetRedoCount() const = 0;

    // The view timer that runs OnPreviewTimer, and its delay: once typing
    // has rested, the live preview follows the text.
    static constexpr int kPreviewTimerId = 0x5C01;
    static constexpr int kPreviewDelayMs = 300;
    virtual void OnPreviewTimer() = 0;
};
