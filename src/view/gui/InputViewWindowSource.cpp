// The source pane of the view's window: a styled text control that covers
// the client area while the view shows its HTML source.
#include "view/gui/InputViewWindow.h"

#include "commands/SourceEditor.h"
#include "platform/Clipboard.h"
#include "shell/RazoruApp.h"
#include "shell/SourceColorTable.h"
#include "view/gui/SourceTextCtrl.h"

namespace {

// The application's source colour table (the defaults' without one).
SourceColorTable CurrentSourceColors()
{
    static const COLORREF kNoColours[12] = {};
    return theApp ? theApp->m_sourceColorTable : BuildSourceColorTable(kNoColours);
}

} // namespace

ISourceTextControl* CInputViewWindow::GetSourceControl()
{
    if (!m_pSourceCtrl) {
        m_pSourceCtrl = new CSourceTextCtrl(this, CurrentSourceColors(), &m_view);
        m_pSourceCtrl->Hide();
        FitSourceControl();
    }
    return m_pSourceCtrl;
}

void CInputViewWindow::ShowSourceControl(bool show)
{
    if (!m_pSourceCtrl)
        return;
    if (show) {
        // The colours may have changed since the pane last showed.
        m_pSourceCtrl->ApplyColours(CurrentSourceColors());
        FitSourceControl();
        m_pSourceCtrl->Show();
        m_pSourceCtrl->Raise();
        return;
    }
    m_pSourceCtrl->HideAutoList();
    m_pSourceCtrl->Hide();
    SetFocus();
}

void CInputViewWindow::ShowPageScrollBars(bool show)
{
    const wxScrollbarVisibility visibility = show ? wxSHOW_SB_DEFAULT : wxSHOW_SB_NEVER;
    ShowScrollbars(visibility, visibility);
    // The bars come back for the page's size as it was laid out.
    if (show)
        UpdateScrollSizes();
    FitSourceControl();
}

void CInputViewWindow::FitSourceControl()
{
    if (m_pSourceCtrl)
        m_pSourceCtrl->SetSize(GetClientSize());
}

void CInputViewWindow::DestroySourceControl()
{
    if (!m_pSourceCtrl)
        return;
    if (CSourceEditor* pane = SourceEditorOf(m_view); pane && pane->GetControl() == m_pSourceCtrl)
        pane->AttachControl(nullptr);
    m_pSourceCtrl->Destroy();
    m_pSourceCtrl = nullptr;
}

bool CInputViewWindow::SourceHasSelection() const
{
    if (!m_pSourceCtrl)
        return false;
    size_t anchor = 0;
    size_t caret = 0;
    m_pSourceCtrl->GetSelection(anchor, caret);
    return anchor != caret;
}

bool CInputViewWindow::SourceCanPaste() const
{
    return m_pSourceCtrl && GetClipboard().HasText();
}
