#include "shell/gui/PageFrame.h"

#include <algorithm>
#include <cstdlib>

#include "commands/ThemeCommands.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "view/InputView.h"
#include "view/gui/InputViewWindow.h"
#include "view/gui/PreviewWindow.h"
#include "shell/RazoruApp.h"
#include "shell/gui/PageDocument.h"
#include "shell/gui/WindowEvents.h"

namespace {

// How long ShowLaidOut waits for the first paint of a page's window.
constexpr long kFirstPaintWaitMs = 5000;

// VIVADOV_AUTOSAVE_MS shortens the autosave interval (tests).
long AutoSaveOverrideMs()
{
    const char* value = std::getenv("VIVADOV_AUTOSAVE_MS");
    return value ? std::strtol(value, nullptr, 10) : 0;
}

} // namespace

CBaseVariableFrame::CBaseVariableFrame(wxDocument* doc, wxView* view, wxMDIParentFrame* parent,
                                       const wxString& title)
    : wxDocMDIChildFrame(doc, view, parent, wxID_ANY, title), m_timer(this)
{
    Bind(wxEVT_TIMER, &CBaseVariableFrame::OnAutoSaveTimer, this);
    Bind(wxEVT_IDLE, &CBaseVariableFrame::OnIdle, this);
    Bind(wxEVT_SIZE, &CBaseVariableFrame::OnFrameSize, this);
}

CBaseVariableFrame::~CBaseVariableFrame()
{
    m_timer.Stop();
    // The pane windows go before the pane views they show.
    DestroyChildren();
    m_pTopSplitter = nullptr;
    m_splitters.clear();
    m_paneWindows.clear();
    m_paneButtons.clear();
    DeleteRetiredWindows();
    m_pPanes.reset();
    m_pWindow = nullptr;
    m_pPreview = nullptr;
}

CInputViewWindow* CBaseVariableFrame::CreatePageWindow()
{
    m_pInputView = std::make_unique<CInputView>();
    // A new view takes its theme's entries (never its style: the page
    // stays as it was read).
    m_pInputView->Pane().State().m_ApplyThemeHook = LoadViewThemeEntries;
    if (CRazoruDoc* doc = GetRazoruDoc())
        doc->AttachView(m_pInputView.get());
    wxWindow* window = CPreviewWindow::CreateViewWindow(this, *m_pInputView, GetRazoruDoc());
    m_pPreview = dynamic_cast<CPreviewWindow*>(window);
    m_pWindow = dynamic_cast<CInputViewWindow*>(window);
    if (!m_pWindow)
        return nullptr;
    // Bound after the window's own paint handler, so it runs first.
    m_pWindow->Bind(wxEVT_PAINT, &CBaseVariableFrame::OnPagePaint, this);
    InvalidateLayout();
    return m_pWindow;
}

void CBaseVariableFrame::InvalidateLayout()
{
    if (!m_pInputView)
        return;
    m_pInputView->SetDisplayedRoot(nullptr);
    m_pInputView->m_pass.m_needsLayout = true;
    if (m_pWindow)
        m_pWindow->Refresh(false);
}

void CBaseVariableFrame::ShowPageRoot()
{
    CRazoruDoc* doc = GetRazoruDoc();
    if (!m_pInputView || m_pInputView->GetDisplayedRoot() || !doc || !doc->GetPageTree())
        return;
    // The view shows the page's HTML element (its BODY gives the background).
    m_pInputView->SetDisplayedRoot(doc->GetHtmlNode() ? doc->GetHtmlNode() : doc->GetPageTree()->GetRoot());
}

void CBaseVariableFrame::LayOutPage()
{
    if (!m_pInputView || !m_pWindow)
        return;
    ShowPageRoot();
    m_pInputView->m_pass.m_needsLayout = true;
    m_pWindow->LayOutIfNeeded();
}

void CBaseVariableFrame::ShowLaidOut()
{
    Show();
    Activate();
    if (!m_pWindow)
        return;
    // A frameset page shows its frames: the first pane is waited for.
    SetUpFrameset();
    CInputViewWindow* shown = m_pWindow;
    if (CInputView* pane = m_pPanes ? m_pPanes->ActivePane() : nullptr)
        if (CInputViewWindow* window = GetPaneWindow(pane))
            shown = window;
    // The toolkit gives the page its size once the frame shows; the page is
    // laid out for that size as it is first drawn. A window that does not
    // draw (minimised) stops the wait; the page is then laid out later.
    const int painted = shown->GetPaintCount();
    HandleWindowEventsUntil([shown, painted] { return shown->GetPaintCount() != painted; },
                            kFirstPaintWaitMs);
    // Typing goes to the page that just opened.
    if (wxWindow* focus = GetFocusWindow())
        focus->SetFocus();
}

void CBaseVariableFrame::OnPagePaint(wxPaintEvent& event)
{
    // The window lays the page out as it paints; it must know the page.
    ShowPageRoot();
    // A page that became a frameset page after it opened gets its frames.
    if (CRazoruDoc* doc = GetRazoruDoc(); doc && doc->m_bFrameset && !m_bFramesetTried && !m_pPanes)
        CallAfter([this] { SetUpFrameset(); });
    event.Skip();
}

CRazoruDoc* CBaseVariableFrame::GetRazoruDoc() const
{
    auto* doc = wxDynamicCast(GetDocument(), CPageDocument);
    return doc ? doc->GetRazoruDoc() : nullptr;
}

void CBaseVariableFrame::SetAutoSave(bool enable)
{
    const int minutes = theApp ? theApp->m_nAutoSaveTime : 0;
    const AutoSavePlan plan = PlanAutoSave(m_autoSave, enable, minutes, AutoSaveOverrideMs());
    if (plan.action == AutoSaveAction::Nothing)
        return;
    m_timer.Stop();
    if (plan.action == AutoSaveAction::Stop) {
        m_autoSave.timerId = -1;
        if (plan.discardCopy)
            if (CRazoruDoc* doc = GetRazoruDoc())
                doc->DiscardAutoSave();
        return;
    }
    if (plan.takeNewId && theApp)
        m_autoSave.timerId = theApp->NextTimerId();
    m_autoSave.minutes = minutes;
    m_timer.Start(static_cast<int>(plan.intervalMs));
    if (CRazoruDoc* doc = GetRazoruDoc())
        doc->AutoSave();
}

void CBaseVariableFrame::KillAutoSaveTimer()
{
    m_timer.Stop();
    m_autoSave.timerId = -1;
}

void CBaseVariableFrame::OnAutoSaveTimer(wxTimerEvent&)
{
    if (CRazoruDoc* doc = GetRazoruDoc())
        doc->AutoSave();
}

void CBaseVariableFrame::UpdateFrameTitle()
{
    wxDocument* doc = GetDocument();
    if (!doc)
        return;
    const CRazoruDoc* page = GetRazoruDoc();
    const wxString title = wxString::FromUTF8(
        MakePageFrameTitle(doc->GetUserReadableName().utf8_string(), page && page->m_bPreviewDocument,
                           page && page->IsModified()));
    if (title != m_shownTitle) {
        m_shownTitle = title;
        SetTitle(title);
    }
}

void CBaseVariableFrame::OnIdle(wxIdleEvent& event)
{
    // Changes made through the page document (editing, commands) mark the
    // core document; the title and the document manager follow here.
    if (wxDocument* doc = GetDocument()) {
        const CRazoruDoc* page = GetRazoruDoc();
        if (page && page->IsModified() != doc->wxDocument::IsModified())
            doc->Modify(page->IsModified());
    }
    UpdateFrameTitle();
    // Notices the page's layout queued (a redirect page) are shown here,
    // outside layout and painting.
    if (CRazoruDoc* page = GetRazoruDoc(); page && !page->m_pageNotices.empty())
        page->ShowPageNotices();
    WriteFramesetReport();
    event.Skip();
}
