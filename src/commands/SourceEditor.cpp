// The source editor's keys and characters, focus and mouse. The editor
// runs its own rules first and hands the rest to its text control, so the
// whole path runs synchronously.
#include "commands/SourceEditor.h"

#include <algorithm>
#include <cstdio>

#include "commands/AutoListPopup.h"
#include "commands/SourceEditorLink.h"
#include "model/RazoruDoc.h"
#include "text/SourceTextControl.h"
#include "util/AppHoldings.h"
#include "util/Utf8Boundary.h"
#include "view/InputView.h"

namespace {

using Key = CInputView::CaretKey;
constexpr int KEY_ALT = 18;
constexpr int KEY_F1 = 112;
constexpr int KEY_F3 = 114;
constexpr int KEY_F12 = 123;
constexpr int KEY_CLOSE_BRACKET = 221; // the "]" key

// Keys that change no text take no undo snapshot: modifiers, Esc, the
// arrows, Insert, the function keys, and Ctrl+C, Ctrl+E and Ctrl+F.
bool TakesNoSnapshot(int key, bool ctrl)
{
    switch (key) {
    case Key::KEY_SHIFT:
    case Key::KEY_CONTROL:
    case KEY_ALT:
    case Key::KEY_ESCAPE:
    case Key::KEY_LEFT:
    case Key::KEY_UP:
    case Key::KEY_RIGHT:
    case Key::KEY_DOWN:
    case Key::KEY_INSERT:
        return true;
    default:
        break;
    }
    if (key >= KEY_F1 && key <= KEY_F12)
        return true;
    return ctrl && (key == 'C' || key == 'E' || key == 'F');
}

CAutoListPopup* ShownPopup(const ISourceTextControl& control)
{
    return control.IsAutoListShown() ? CAutoListPopup::Get() : nullptr;
}

void HideAutoList(ISourceTextControl& control)
{
    if (control.IsAutoListShown())
        control.HideAutoList();
}

// Ctrl+Up and Ctrl+Down scroll the text by a line without moving the
// caret; the control moves the caret only when the scroll left it outside.
bool ScrollByLine(ISourceTextControl& control, bool up, bool shift)
{
    const int first = control.GetFirstVisibleLine();
    const int lines = control.LinesOnScreen();
    const int last = control.LineFromPosition(control.Text().size());
    const int caretLine = control.LineFromPosition(SelectionStart(control));
    if (last + 1 <= lines)
        return true;
    if (up && first > 0) {
        control.SetFirstVisibleLine(first - 1);
        if (caretLine >= first - 1 + lines)
            control.ProcessKey(Key::KEY_UP, shift, false);
    } else if (!up && first + lines <= last) {
        control.SetFirstVisibleLine(first + 1);
        if (caretLine < first + 1)
            control.ProcessKey(Key::KEY_DOWN, shift, false);
    }
    return true;
}

} // namespace

CSourceEditor::CSourceEditor(CRazoruDoc* document, CInputView* view) : m_pDocument(document), m_pView(view) {}

CSourceEditor::~CSourceEditor()
{
    if (!m_strPreviewFile.empty())
        std::remove(m_strPreviewFile.c_str());
}

CSourceEditor* SourceEditorOf(const CInputView& view)
{
    // The view's only source pane is the editor it was given in source mode.
    return static_cast<CSourceEditor*>(view.GetSourcePane());
}

bool CSourceEditor::OnKeyDown(int key, bool shift, bool ctrl)
{
    if (!m_pControl)
        return false;
    // Undo and redo are the editor's own; the control's never runs.
    if (ctrl && (key == 'Z' || key == 'Y')) {
        key == 'Z' ? Undo() : Redo();
        PostSourceViewCommand(*this, kLineColumnCommand);
        return true;
    }
    if (ctrl && key == KEY_CLOSE_BRACKET && JumpToMatchingTag()) {
        PostSourceViewCommand(*this, kLineColumnCommand);
        return true;
    }

    // A key that may change the text clears the redo history and starts an
    // undo step, unless it continues the typing run of the newest one.
    size_t selStart = 0, selEnd = 0;
    m_pControl->GetSelection(selStart, selEnd);
    const size_t startBefore = std::min(selStart, selEnd);
    if (!TakesNoSnapshot(key, ctrl)) {
        ClearRedoStack();
        const std::string_view text = m_pControl->Text();
        SourceSnapshot* newest = m_undoStack.empty() ? nullptr : &m_undoStack.back();
        if (newest && selStart == selEnd && newest->mergeMark >= 0 && selStart > 0 &&
            Utf8PrevBoundary(text, selStart) == static_cast<size_t>(newest->mergeMark))
            newest->mergeMark = static_cast<long>(selStart);
        else
            PushUndoSnapshot(Stack::Undo);
    }

    switch (key) {
    case Key::KEY_BACK:
    case Key::KEY_ESCAPE:
    case Key::KEY_LEFT:
    case Key::KEY_RIGHT:
    case Key::KEY_DELETE:
        HideAutoList(*m_pControl);
        break;
    case Key::KEY_UP:
    case Key::KEY_DOWN:
        if (m_pControl->IsAutoListShown()) {
            // The list takes the arrows while it shows.
            m_bListFocusGuard = true;
            const int selected = m_pControl->GetAutoListSelection();
            m_pControl->SelectAutoListItem(key == Key::KEY_UP ? std::max(0, selected - 1) : selected + 1);
            m_bListFocusGuard = false;
            return true;
        }
        if (ctrl) {
            ScrollByLine(*m_pControl, key == Key::KEY_UP, shift);
            PostSourceViewCommand(*this, kLineColumnCommand);
            return true;
        }
        break;
    case Key::KEY_INSERT:
        m_bInsertMode = !m_bInsertMode;
        m_pControl->SetOvertype(!m_bInsertMode);
        PostSourceViewCommand(*this, kLineColumnCommand);
        return true;
    case KEY_F3:
        FindNext();
        return true;
    default:
        break;
    }
    if (ctrl) {
        switch (key) {
        case 'E':
            PostSourceViewCommand(*this, kViewSourceCommand);
            return true;
        case 'F':
            ShowFindDialog();
            return true;
        case 'H':
            ShowReplaceDialog();
            return true;
        case 'A':
            SelectAll();
            return true;
        case 'C':
            Copy();
            return true;
        case 'X':
            // The undo step was taken above.
            if (HasSelection()) {
                Copy();
                ReplaceSourceSelection(*this, {});
                if (m_pView)
                    m_pView->SetModified(true);
                PostSourceViewCommand(*this, kLineColumnCommand);
            }
            return true;
        default:
            break;
        }
    }

    const size_t sizeBefore = m_pControl->Text().size();
    bool used = false;
    if (ctrl && key == 'V') {
        if (m_pDocument)
            m_pDocument->SetModified(true);
        // The undo step was taken above; the pasted text replaces the
        // selection.
        std::string text;
        if (ReadClipboardText(text))
            ReplaceSourceSelection(*this, text);
        used = true;
    } else if (key == Key::KEY_BACK && OutdentAtLineStart()) {
        used = true;
    } else if (key == Key::KEY_DELETE && CarryIndentOnDelete()) {
        used = true;
    } else {
        used = m_pControl->ProcessKey(key, shift, ctrl);
    }
    if (key == Key::KEY_BACK || key == Key::KEY_DELETE || (ctrl && key == 'V')) {
        RecolorRange(startBefore, SelectionStart(*m_pControl), 20, 5);
        if (m_pView && m_pControl->Text().size() != sizeBefore)
            m_pView->SetModified(true);
    }
    if (used)
        PostSourceViewCommand(*this, kLineColumnCommand);
    return used;
}

void CSourceEditor::OnChar(char32_t ch)
{
    if (!m_pControl || (ch < 32 && ch != 9 && ch != 13))
        return;
    size_t selStart = 0, selEnd = 0;
    m_pControl->GetSelection(selStart, selEnd);
    const size_t caretBefore = std::min(selStart, selEnd);

    // Every typed character changes the text: the live preview follows
    // (when the document shows one), the character gets its colour and the
    // view is modified.
    const CAppHoldings* app = AppHoldings();
    const bool livePreview = !app || app->m_bPreViewUpdate;
    if (m_pDocument && m_pDocument->m_pPreviewPane && livePreview) {
        if (m_pView && m_pView->WindowLink())
            m_pView->WindowLink()->StartTimer(kPreviewTimerId, kPreviewDelayMs);
    } else if (m_pPreviewPane) {
        RemovePreviewFile();
        m_pPreviewPane = nullptr;
        m_bNewPreviewFile = true;
    }
    ColorTypedChar(caretBefore, ch, false, true, -1);
    if (m_pView)
        m_pView->SetModified(true);
    m_pControl->SetSelection(selStart, selEnd);

    // Enter and Tab choose from the list while it shows.
    bool typed = true;
    if ((ch == 13 || ch == 9) && m_pControl->IsAutoListShown())
        if (CAutoListPopup* popup = CAutoListPopup::Get())
            typed = !popup->HandleKey(this, ch, -1);
    if (typed) {
        m_pControl->TypeChar(ch);
        // The typed character shows at once in the colour chosen for it,
        // also while the list holds the recolouring back.
        const int colour = GetTypedCharColor();
        const size_t caretAfter = SelectionStart(*m_pControl);
        if (colour >= 0 && caretAfter > caretBefore)
            m_pControl->SetColours(caretBefore, std::string(caretAfter - caretBefore, static_cast<char>(colour)));
    }

    // "<%" opens a server block: its end is added when none follows that
    // would close it.
    if (typed && ch == '%') {
        const std::string_view text = m_pControl->Text();
        const size_t caret = SelectionStart(*m_pControl);
        if (caret > 1 && text.substr(caret - 2, 2) == "<%") {
            const std::string_view rest = text.substr(caret);
            const size_t close = rest.find("%>");
            if (close == std::string_view::npos || rest.find("<%") < close) {
                m_pControl->Replace(caret - 1, caret, "% %>");
                m_pControl->SetSelection(caret, caret);
            }
        }
    }

    if (!m_pControl->IsAutoListShown())
        RecolorRange(std::min(selStart, selEnd), std::max(selStart, selEnd), 20, 5);

    if (ch == ' ') {
        if (CAutoListPopup* popup = CAutoListPopup::Get()) {
            m_bListFocusGuard = true;
            popup->ShowForCaret(this);
            m_bListFocusGuard = false;
            m_pControl->TakeFocus();
        }
    } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) {
        if (CAutoListPopup* popup = ShownPopup(*m_pControl))
            popup->HandleKey(this, ch, -1);
    } else if (ch != 13 && ch != 9) {
        HideAutoList(*m_pControl);
    }
    PostSourceViewCommand(*this, kLineColumnCommand);
}

void CSourceEditor::OnLButtonDown()
{
    PostSourceViewCommand(*this, kLineColumnCommand);
}

void CSourceEditor::OnRButtonDown(CPoint screenPoint)
{
    // The editor's view becomes the document's, then the document's menu
    // shows (its Cut, Copy and Paste follow whether text is selected).
    if (!m_pDocument || !m_pView)
        return;
    if (m_pDocument->GetInputView() != m_pView)
        m_pDocument->AttachView(m_pView);
    size_t anchor = 0;
    size_t caret = 0;
    if (m_pControl)
        m_pControl->GetSelection(anchor, caret);
    m_pDocument->ShowContextMenu(nullptr, m_pView, screenPoint, anchor != caret);
}

void CSourceEditor::OnSetFocus()
{
    if (!m_pControl || !m_pControl->HasFocus() || !m_pView)
        return;
    if (m_pDocument && m_pDocument->GetInputView() != m_pView)
        m_pDocument->AttachView(m_pView);
}

void CSourceEditor::OnKillFocus(bool toEditingView, bool toAutoList)
{
    if (!m_pControl)
        return;
    (void)toEditingView; // the editing view re-creates its own caret when it takes the focus
    if (!toAutoList && !m_bListFocusGuard)
        HideAutoList(*m_pControl);
}
