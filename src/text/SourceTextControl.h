// The text control behind the HTML source view, and the browser pane that
// shows a live preview of its text. The source editor's logic
// (CSourceEditor, commands/SourceEditor.h) works only through these
// interfaces: the windowed program
// implements them over a styled text control and a web view, tests over
// an in-memory control (text/MemorySourceControl.h) and a recording pane.
//
// Positions are byte offsets into the UTF-8 text and always stand on
// character boundaries. Every byte of the text has a colour: an index into
// the source view's colour table, or one of the two fixed colours
// (SOURCE_COLOR_GREY, SOURCE_COLOR_GREEN in text/Source.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "util/Geometry.h"

class ISourceTextControl {
public:
    virtual ~ISourceTextControl() = default;

    // --- Text -------------------------------------------------------------
    // The whole text, valid until the next change of the text.
    virtual std::string_view Text() const = 0;
    // Replaces the whole text; every byte gets colours[i] (colours may be
    // empty: all bytes take colour 0). The selection goes to 0.
    virtual void SetText(std::string_view text, std::string_view colours) = 0;
    // Replaces the bytes [start, end) by text; the new bytes take the
    // colour of the byte before start (0 at the start). The selection is
    // put after the new text.
    virtual void Replace(size_t start, size_t end, std::string_view text) = 0;

    // --- Colours ----------------------------------------------------------
    // The colour of each byte in [start, end).
    virtual std::string Colours(size_t start, size_t end) const = 0;
    // Gives the bytes from start on the colours (one byte each), in one call.
    virtual void SetColours(size_t start, std::string_view colours) = 0;

    // --- Selection and view -----------------------------------------------
    virtual void GetSelection(size_t& start, size_t& end) const = 0;
    // Selects [start, end) (start > end: the caret at start, the anchor
    // at end is not kept; positions past the text are clamped).
    virtual void SetSelection(size_t start, size_t end) = 0;
    virtual int GetFirstVisibleLine() const = 0;
    virtual void SetFirstVisibleLine(int line) = 0;
    // How many whole lines the window shows (tests: a fixed number).
    virtual int LinesOnScreen() const = 0;
    virtual int LineFromPosition(size_t position) const = 0;
    virtual size_t PositionFromLine(int line) const = 0;
    // Brings the caret into view.
    virtual void ScrollCaretIntoView() = 0;
    // The point of a position in the control's client area (top of the
    // line), and the control's client size.
    virtual CPoint PointFromPosition(size_t position) const = 0;
    virtual CSize ClientSize() const = 0;

    // --- The control's own processing --------------------------------------
    // Types a character at the caret: inserts it, or overwrites in
    // overtype mode; a selection is replaced.
    virtual void TypeChar(char32_t ch) = 0;
    // Runs a key the editor passes on (the view's key numbers: Backspace,
    // Delete, arrows, Home, End, Page Up and Down, with Shift and Ctrl);
    // false when the control has no action for it.
    virtual bool ProcessKey(int key, bool shift, bool ctrl) = 0;
    virtual void SetOvertype(bool overtype) = 0;

    // --- Modified flag, redraw and focus ----------------------------------
    // Set by every change of the text since the last ClearModified.
    virtual bool IsModified() const = 0;
    virtual void SetModified(bool modified) = 0;
    // Holds drawing while many colours change (false), draws again (true).
    virtual void SetRedraw(bool redraw) = 0;
    virtual void TakeFocus() = 0;
    virtual bool HasFocus() const = 0;

    // --- The tag auto-completion list --------------------------------------
    // Shows the list of items beside the caret (items starting with a
    // lower-case letter show the attribute icon, others the tag icon),
    // replacing nothing by itself; the list's choice comes back to the
    // editor as Enter.
    virtual void ShowAutoList(const std::vector<std::string>& items) = 0;
    virtual void HideAutoList() = 0;
    virtual bool IsAutoListShown() const = 0;
    // The list's selected item (-1: none) and selecting one.
    virtual int GetAutoListSelection() const = 0;
    virtual void SelectAutoListItem(int index) = 0;

    // --- Printing -----------------------------------------------------------
    // Prints the whole text, with the print dialog first when showDialog,
    // else on the default printer; false when nothing was printed (a
    // failure has been reported to the user).
    virtual bool PrintText(bool showDialog) = 0;
};

// The document's browser pane that shows the live preview of the source
// text.
class ISourcePreviewPane {
public:
    virtual ~ISourcePreviewPane() = default;
    // Shows the file at path.
    virtual void Navigate(const std::string& path) = 0;
    // Reloads the page it shows.
    virtual void Refresh() = 0;
};
