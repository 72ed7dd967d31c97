// What a page command works on: the page view's document and tree, its
// current element and mode, the undo recorder, invalidation and the
// dialog runner. The command handlers (commands/PageCommands.h) are free
// functions over this interface; the view implements it through a small
// adapter it owns (CInputView::CommandTarget()).
#pragma once

class CElement;
class CInputView;
class CPageTree;
class CRazoruDoc;
class ISourcePane;
class IDialogRunner;
struct ViewCommandMemory;

// The state an update handler gives a command's menu item and button:
// left as it is, disabled or enabled.
enum class CommandState { Leave, Disable, Enable };
// The state, and a check mark (-1: left as it is, 0: off, 1: on).
struct CommandUi {
    CommandState state = CommandState::Enable;
    int check = -1;
};

// What the window knows that the update handlers ask: the source pane's
// selection, whether it can paste, whether the clipboard holds text or the
// HTML clipboard format, and whether painting is held.
class IEditCommandQueries {
public:
    virtual ~IEditCommandQueries() = default;
    virtual bool SourceHasSelection() const = 0;
    virtual bool SourceCanPaste() const = 0;
    virtual bool ClipboardHasPage() const = 0;
    virtual bool IsPaintingSuspended() const = 0;
};

class CCommandTarget {
public:
    virtual ~CCommandTarget() = default;
    // The view itself, for the page tree's and the layout's services that
    // take the view they work for.
    virtual CInputView& View() = 0;
    virtual CRazoruDoc* Document() = 0;
    // The document's page tree; null without a document.
    virtual CPageTree* Tree() = 0;
    virtual CElement* CurrentElement() = 0;
    // The BODY of the page the view shows, or null.
    virtual CElement* BodyElement() = 0;
    // The view shows a page (its displayed root is set).
    virtual bool HasPage() = 0;
    virtual bool InSourceMode() = 0;
    virtual bool InPreviewMode() = 0;
    // A key repeats: update handlers leave their items as they are.
    virtual bool KeyRepeatPending() = 0;
    // The view's source editor; null before the first switch to source
    // mode, unless create is set.
    virtual ISourcePane* SourcePane() = 0;
    // Records an undo step (an UNDO_ACTION_*) of element's subtree or the
    // whole page; false when none was recorded.
    virtual bool RecordUndo(int action, CElement* element) = 0;
    // Removes and frees the newest step of the undo list.
    virtual void DiscardNewestUndo() = 0;
    virtual void SetModified(bool modified) = 0;
    // Marks element's block (the page when null or wholePage) for layout
    // and repainting.
    virtual void InvalidateElement(CElement* element, bool wholePage, bool clearSelection, bool updateNow) = 0;
    virtual void InvalidateClientArea() = 0;
    // Posts a command to the view's window (runs after this one).
    virtual void PostCommand(int command) = 0;
    // The runner every modal dialog of a command goes through.
    virtual IDialogRunner& Dialogs() = 0;
    // What the commands keep on the view between calls.
    virtual ViewCommandMemory& CommandMemory() = 0;
    // The window's answers for the update handlers; null without a window.
    virtual IEditCommandQueries* EditQueries() = 0;
};
