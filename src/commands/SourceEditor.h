// CSourceEditor: the source editor of a view in source mode. It edits its
// page's HTML in a text control (the window's; tests give an in-memory
// one), with its own key rules, colouring, undo history, find and replace
// and live preview. The view owns it (CInputView::GetSourcePane) once it
// first shows its source; SourceEditorOf reaches it from here up.
//
// Its members are defined in SourceEditor.cpp (keys, characters, focus),
// SourceEditorEdit.cpp (tag jump, insertions, Edit commands),
// SourceEditorPreview.cpp, SourceUndo.cpp, SourceFind.cpp and
// SourceColoring.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "util/CommandIds.h"
#include "util/Geometry.h"
#include "view/SourcePane.h"

class CRazoruDoc;
class CInputView;
class ISourceTextControl;
class ISourcePreviewPane;

// One state of the source editor kept for Undo or Redo: the text with its
// colours, the first visible line and the selection. mergeMark is the
// caret when nothing was selected, else -2; typing moves it along so that
// a run of characters stays one step.
struct SourceSnapshot {
    std::string text;
    std::string colours;
    int firstLine = 0;
    size_t selStart = 0;
    size_t selEnd = 0;
    long mergeMark = -2;
    size_t Bytes() const { return text.size() + colours.size() + sizeof(SourceSnapshot); }
};

class CSourceEditor final : public ISourcePane {
public:
    CSourceEditor(CRazoruDoc* document, CInputView* view);
    // Removes the editor's preview file.
    ~CSourceEditor() override;
    CSourceEditor(const CSourceEditor&) = delete;
    CSourceEditor& operator=(const CSourceEditor&) = delete;

    CRazoruDoc* GetDocument() const { return m_pDocument; }
    CInputView* GetView() const { return m_pView; }

    // Commands the editor posts to its view's window: back to the page
    // (View Source) and the main frame's line and column indicator.
    static constexpr int kViewSourceCommand = ID_VIEW_SOURCE;
    static constexpr int kLineColumnCommand = ID_UPDATE_LINE_COLUMN;
    void AttachControl(ISourceTextControl* control) { m_pControl = control; }
    ISourceTextControl* GetControl() const { return m_pControl; }
    // The whole text of the control (empty without one).
    std::string GetAllText() const;

    // --- Keys and characters (SourceEditor.cpp); the tag jump, insertions
    // and the Edit commands (SourceEditorEdit.cpp) ------------------------
    // A key pressed in the editor (the view's key numbers); runs the
    // editor's key rules and passes the rest to the control. False when
    // neither used it (the window then lets the toolkit have it).
    bool OnKeyDown(int key, bool shift, bool ctrl);
    // A typed character (Enter 13, Tab 9, code points from 32 on): the
    // character rules, the control types it, then colours and the lists.
    void OnChar(char32_t ch);
    void OnLButtonDown();
    void OnRButtonDown(CPoint screenPoint);
    void OnSetFocus();
    void OnKillFocus(bool toEditingView, bool toAutoList);
    // Ctrl+]: moves the caret to the tag matching the one it is in; true
    // when it moved.
    bool JumpToMatchingTag();
    // Backspace at a line start and Delete at a line end; true when the
    // key was handled and the control must not see it.
    bool OutdentAtLineStart();
    bool CarryIndentOnDelete();
    // Replaces the selection by text as one undoable step.
    void InsertText(const std::string& text) override;
    // The Edit commands in source mode, each one undoable step where it
    // changes the text.
    void Paste() override;
    void Cut() override;
    void Copy() override;
    void Delete() override;
    void SelectAll() override;
    bool HasSelection() const override;
    // Ctrl+Home and Ctrl+End.
    void MoveCaretToStart();
    void MoveCaretToEnd();

    // --- Live preview (SourceEditorPreview.cpp) -----------------------------
    // Writes the text to this editor's preview file and shows it in the
    // document's preview pane.
    void UpdatePreview();
    // The preview timer's tick (kPreviewTimerId): typing has rested; the
    // preview follows.
    void OnPreviewTimer() override;
    // Deletes the preview file, if one was written.
    void RemovePreviewFile();

    // --- Printing ------------------------------------------------------------
    // Prints the whole text through the control, with the print dialog
    // first when showDialog, else on the default printer; false when
    // nothing was printed (a failure has been reported to the user).
    bool Print(bool showDialog);

    // --- Undo and redo (SourceUndo.cpp) --------------------------------------
    void PushUndoSnapshot(Stack stack);
    void Undo() override;
    void Redo() override;
    void ClearUndoStack();
    void ClearRedoStack();
    size_t GetUndoCount() const override { return m_undoStack.size(); }
    size_t GetRedoCount() const override { return m_redoStack.size(); }
    // Bytes the snapshots of one stack may hold; the oldest go first.
    static constexpr size_t kSnapshotByteLimit = 64u << 20;
    static constexpr size_t kSnapshotLimit = 1001;

    // --- Find and replace (SourceFind.cpp) ------------------------------------
    void FindNext();
    void ShowFindDialog();
    void ShowReplaceDialog();
    // One search with the flags (4 match case, 2 whole word) from the
    // application's search position; the match's start or -1.
    long FindString(int flags, const std::string& text);
    long FindStringBackward(const std::string& text);
    // Replaces [start, end) by text, one undoable step when record is set.
    void ReplaceRange(size_t start, size_t end, const std::string& text, bool record);

    // --- Colouring (SourceColoring.cpp) ----------------------------------------
    // Repaints from the last tag delimiter before start on, stopping once
    // limitBefore (before the first ">") or limitAfter (after it)
    // tokens in a row changed nothing.
    void RecolorRange(size_t start, size_t end, int limitBefore, int limitAfter);
    // Colours the character about to be typed at pos and the name it
    // extends.
    void ColorTypedChar(size_t pos, char32_t ch, bool afterCaret, bool setDefault, long from);
    // The lexer's colour for a tag or attribute name.
    static int TagNameColor(std::string_view name);
    static int AttributeNameColor(std::string_view name);
    // How many tokens the last RecolorRange coloured (for tests and
    // benchmarks).
    size_t GetLastRecolorTokens() const { return m_nLastRecolorTokens; }
    // The colour ColorTypedChar chose (with setDefault) for the character
    // about to be typed, -1 when none: the editor gives the typed
    // character this colour.
    int GetTypedCharColor() const { return m_nTypedCharColor; }

    // --- The editor's state ------------------------------------------------------
    int m_bInsertMode = 1;
    bool m_bNewPreviewFile = true;
    std::string m_strPreviewFile;
    ISourcePreviewPane* m_pPreviewPane = nullptr;   // the pane the preview file was shown in
    bool m_bListFocusGuard = false;
    // The caret in the text (Ctrl+E back and forth).
    size_t m_nCaretChar = 0;
    // Set while the view tells the editor that the text is a frameset
    // page's own.
    bool m_bFramesetSource = false;

private:
    // Undo (from the undo stack) or Redo (from the redo stack).
    void StepHistory(Stack from);

    CRazoruDoc* m_pDocument;
    CInputView* m_pView;
    ISourceTextControl* m_pControl = nullptr;
    std::vector<SourceSnapshot> m_undoStack;
    std::vector<SourceSnapshot> m_redoStack;
    size_t m_nUndoBytes = 0;
    size_t m_nRedoBytes = 0;
    size_t m_nLastRecolorTokens = 0;
    int m_nTypedCharColor = -1;
};

// The source editor of view, or null before the view first showed its
// source.
CSourceEditor* SourceEditorOf(const CInputView& view);
