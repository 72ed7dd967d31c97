#include "shell/gui/PageDocument.h"

#include "commands/ComposeImage.h"
#include "document/PageFileStamps.h"
#include "html/RetrieveDoc.h"
#include "model/Element.h"
#include "model/RazoruDoc.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "shell/PageOpening.h"
#include "shell/RazoruApp.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PageFrame.h"
#include "shell/gui/VivadovApp.h"
#include "view/InputView.h"
#include "view/gui/InputViewWindow.h"
#include "view/gui/PreviewWindow.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPageDocument, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(CPageView, wxView);

namespace {

// Set once the run ends on a signal: closing pages keeps their autosaved
// copies for the next start.
bool g_bKeepAutoSavedCopies = false;

} // namespace

CPageDocument::CPageDocument() : m_pDoc(std::make_unique<CRazoruDoc>())
{
    BindPageCommands();
}

CPageDocument::~CPageDocument()
{
    if (theApp)
        theApp->RemoveFromHistory(m_pDoc.get());
    ForgetPageFile(*m_pDoc);
}

CInputView* CPageDocument::GetInputView() const
{
    auto* view = wxDynamicCast(GetFirstView(), CPageView);
    CBaseVariableFrame* frame = view ? view->GetPageFrame() : nullptr;
    return frame ? frame->GetInputView() : nullptr;
}

bool CPageDocument::OnNewDocument()
{
    if (!wxDocument::OnNewDocument())
        return false;
    m_pDoc->InitDocument();
    std::string empty = "<html><head></head><body></body></html>";
    CRetrieveDoc reader(m_pDoc.get());
    reader.ReadString(nullptr, empty);
    m_pDoc->SetTitle(GetUserReadableName().utf8_string());
    m_pDoc->SetModified(false);
    UpdateAllViews();
    return true;
}

bool CPageDocument::ReadPageFile(const std::string& path)
{
    // The page document reports a file it cannot read or that is no page.
    if (!m_pDoc->OnOpenDocument(path))
        return false;
    m_pDoc->SetModified(false);
    return true;
}

bool CPageDocument::OnOpenDocument(const wxString& file)
{
    CPageOpening opening(g_pMainFrame, file.utf8_string());
    opening.Reading();
    if (!DoOpenDocument(file))
        return false;
    SetFilename(file, true);
    Modify(false);
    m_savedYet = true;
    opening.LayingOut();
    if (auto* view = wxDynamicCast(GetFirstView(), CPageView))
        if (CBaseVariableFrame* frame = view->GetPageFrame()) {
            // A long page shows as soon as its first screen is laid out;
            // the rest is laid out in idle time after that paint.
            if (CInputView* input = frame->GetInputView())
                input->m_partial.layOutShownFirst = true;
            frame->ShowLaidOut();
        }
    return true;
}

bool CPageDocument::DoOpenDocument(const wxString& file)
{
    return ReadPageFile(file.utf8_string());
}

bool CPageDocument::DoSaveDocument(const wxString& file)
{
    // Saving goes through Save and SaveAs; a direct call writes a copy.
    (void)file;
    return false;
}

bool CPageDocument::Save()
{
    const bool saved = m_pDoc->OnFileSave();
    if (saved)
        TakeSavedName();
    return saved;
}

bool CPageDocument::SaveAs()
{
    const bool saved = m_pDoc->OnFileSaveAs();
    if (saved)
        TakeSavedName();
    return saved;
}

void CPageDocument::TakeSavedName()
{
    const wxString path = wxString::FromUTF8(m_pDoc->GetPathName());
    SetTitle(wxString::FromUTF8(m_pDoc->GetTitle()));
    SetFilename(path, true);
    // The page has a file of its own now (a new page had a made-up name).
    m_savedYet = true;
    wxDocument::Modify(m_pDoc->IsModified());
    if (wxDocManager* manager = GetDocumentManager())
        manager->AddFileToHistory(path);
    if (auto* view = wxDynamicCast(GetFirstView(), CPageView))
        if (CBaseVariableFrame* frame = view->GetPageFrame())
            frame->UpdateFrameTitle();
}

bool CPageDocument::IsModified() const
{
    return m_pDoc->IsModified();
}

void CPageDocument::Modify(bool modified)
{
    if (m_pDoc->IsModified() != modified)
        m_pDoc->SetModified(modified);
    wxDocument::Modify(modified);
}

bool CPageDocument::OnSaveModified()
{
    // A picture open in an outside editor: the page closes only when the
    // user says so (the editor is never ended).
    if (auto* view = wxDynamicCast(GetFirstView(), CPageView))
        if (CBaseVariableFrame* frame = view->GetPageFrame())
            if (CInputView* input = frame->GetInputView(); input && !ConfirmCloseWhileComposing(*input))
                return false;
    switch (AskSaveModified()) {
    case IDYES:
        return true;
    case IDNO:
        Modify(false);
        return true;
    default:
        return false;
    }
}

int CPageDocument::AskSaveModified()
{
    if (!IsModified())
        return IDYES;
    switch (GetPromptService().MessageBox("Save changes to " + GetUserReadableName().utf8_string() + "?",
                                          PromptButtons::YesNoCancel, PromptIcon::Question)) {
    case IDYES:
        return Save() ? IDYES : IDCANCEL;
    case IDNO:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

bool CPageDocument::ConfirmDiscardForReload()
{
    if (!IsModified())
        return true;
    return GetPromptService().MessageBox("The page " + GetUserReadableName().utf8_string() +
                                             " has changes that are not saved. Discard them and reload the page?",
                                         PromptButtons::YesNo, PromptIcon::Question, {}, IDNO) == IDYES;
}

wxDocTemplate* CPageDocManager::FindTemplateForPath(const wxString& path)
{
    if (wxDocTemplate* known = wxDocManager::FindTemplateForPath(path))
        return known;
    return m_templates.IsEmpty() ? nullptr : static_cast<wxDocTemplate*>(m_templates.GetFirst()->GetData());
}

// --- View ---------------------------------------------------------------------

CBaseVariableFrame* CPageView::GetPageFrame() const
{
    return wxDynamicCast(GetFrame(), CBaseVariableFrame);
}

bool CPageView::OnCreate(wxDocument* doc, long flags)
{
    auto* parent = wxDynamicCast(wxTheApp->GetTopWindow(), wxMDIParentFrame);
    if (!parent)
        return false;
    auto* frame = new CBaseVariableFrame(doc, this, parent, doc->GetUserReadableName());
    SetFrame(frame);
    if (!CreatePageWindow(frame) && !frame->GetPreviewWindow()) {
        // A preview that could not be shown makes no view.
        SetFrame(nullptr);
        frame->Destroy();
        return false;
    }
    // A page read from a file shows once it is laid out.
    if (flags & wxDOC_NEW)
        frame->Show();
    else
        frame->Hide();
    frame->SetAutoSave(theApp && theApp->m_bEnableAutoSave);
    return true;
}

wxWindow* CPageView::CreatePageWindow(CBaseVariableFrame* frame)
{
    return frame->CreatePageWindow();
}

void CPageView::OnDraw(wxDC*) {}

void CPageView::OnUpdate(wxView*, wxObject*)
{
    if (CBaseVariableFrame* frame = GetPageFrame())
        frame->InvalidateLayout();
}

void CPageView::OnChangeFilename()
{
    if (CBaseVariableFrame* frame = GetPageFrame())
        frame->UpdateFrameTitle();
}

void CPageView::OnActivateView(bool activate, wxView*, wxView*)
{
    if (activate)
        if (auto* app = dynamic_cast<VivadovApp*>(wxTheApp))
            app->CallAfter([app] { app->OfferReloadOfActivePage(); });
}

void CPageView::KeepAutoSavedCopies()
{
    g_bKeepAutoSavedCopies = true;
}

bool CPageView::OnClose(bool deleteWindow)
{
    if (!wxView::OnClose(deleteWindow))
        return false;
    if (CBaseVariableFrame* frame = GetPageFrame()) {
        frame->KillAutoSaveTimer();
        // The frames of a frameset page go while their document is there.
        frame->TearDownFrameset();
    }
    auto* doc = wxDynamicCast(GetDocument(), CPageDocument);
    if (doc) {
        if (!g_bKeepAutoSavedCopies)
            doc->GetRazoruDoc()->DiscardAutoSave();
        doc->GetRazoruDoc()->AttachView(nullptr);
        // A view closed while its source showed leaves no save hook behind.
        doc->GetRazoruDoc()->m_ApplySourceTextHook = nullptr;
        if (g_pMainFrame)
            g_pMainFrame->OnPageDocumentClosing(doc);
    }
    Activate(false);
    return true;
}
