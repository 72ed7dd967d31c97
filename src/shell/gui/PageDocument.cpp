#include "shell/gui/PageDocument.h"

#include <fstream>

#include <wx/docmdi.h>
#include <wx/msgdlg.h>

#include "model/RazoruDoc.h"
#include "platform/Prompt.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPageDocument, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(CPageView, wxView);

CPageDocument::CPageDocument() : m_pDoc(std::make_unique<CRazoruDoc>()) {}

CPageDocument::~CPageDocument() = default;

bool CPageDocument::OnNewDocument()
{
    return wxDocument::OnNewDocument();
}

bool CPageDocument::DoOpenDocument(const wxString& file)
{
    std::ifstream in(file.utf8_string(), std::ios::binary);
    if (!in) {
        GetPromptService().MessageBox("Cannot open " + file.utf8_string(), PromptButtons::OK,
                                      PromptIcon::Error);
        return false;
    }
    return true;
}

bool CPageDocument::DoSaveDocument(const wxString&)
{
    // Saving joins with the page saver; nothing is written before then.
    return false;
}

bool CPageView::OnCreate(wxDocument* doc, long)
{
    auto* parent = wxDynamicCast(wxTheApp->GetTopWindow(), wxDocMDIParentFrame);
    if (!parent)
        return false;
    auto* frame = new wxDocMDIChildFrame(doc, this, parent, wxID_ANY, doc->GetUserReadableName());
    SetFrame(frame);
    CreatePageWindow(frame);
    frame->Show();
    return true;
}

wxWindow* CPageView::CreatePageWindow(wxWindow* parent)
{
    auto* window = new wxWindow(parent, wxID_ANY);
    window->SetBackgroundColour(*wxWHITE);
    return window;
}

void CPageView::OnDraw(wxDC*) {}

bool CPageView::OnClose(bool deleteWindow)
{
    if (!wxView::OnClose(deleteWindow))
        return false;
    Activate(false);
    return true;
}
