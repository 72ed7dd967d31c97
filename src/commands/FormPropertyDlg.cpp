#include "commands/FormPropertyDlg.h"

#include <vector>

#include "elements/FormElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/UndoStep.h"
#include "util/AsciiText.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

// A typed text as an attribute value: quoted, or empty (no attribute) for
// an empty text.
std::string ValueOfTyped(const std::string& text)
{
    return text.empty() ? std::string() : QuoteUserText(text);
}

} // namespace

CFormPropertyDlg::CFormPropertyDlg(CFormElement* form, CInputView* view)
    : m_pForm(form), m_pDocument(view ? view->GetDocument() : nullptr), m_pView(view)
{
}

const char* CFormPropertyDlg::MethodKeyword(int method)
{
    return method == METHOD_POST ? "POST" : "GET";
}

void CFormPropertyDlg::OnInitDialog()
{
    if (m_pForm) {
        // An empty ACTION stays empty: the form is sent to its own page.
        m_strAction = UserTextOfValue(m_pForm->m_strAction.str());
        // An empty ENCTYPE stays empty: browsers send their own encoding.
        m_strEncType = UserTextOfValue(m_pForm->m_strEncType.str());
        // Without METHOD a browser sends by GET.
        const std::string method = StripQuotes(m_pForm->m_strMethod.str());
        m_nMethod = ascii::EqualsNoCase(method, "POST") ? METHOD_POST : METHOD_GET;
    }
    m_strActionShown = m_strAction;
    m_strEncTypeShown = m_strEncType;
    m_nMethodShown = m_nMethod;
    UpdateData(false);
}

void CFormPropertyDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_FP_ACTION, m_strAction);
    dx.Text(IDC_FP_ENCTYPE, m_strEncType);
    dx.Radio(IDC_FP_GET, m_nMethod);
}

int CFormPropertyDlg::OnCommand(int id)
{
    return id == IDOK ? OnOK() : CDialogCore::OnCommand(id);
}

int CFormPropertyDlg::OnOK()
{
    if (!UpdateData(true))
        return 0;
    if (!m_pForm)
        return IDOK;
    std::vector<ParsedAttribute> rows;
    if (m_strAction != m_strActionShown)
        rows.push_back({ATTR_ACTION, "ACTION", ValueOfTyped(StripQuotes(m_strAction))});
    if (m_strEncType != m_strEncTypeShown)
        rows.push_back({ATTR_ENCTYPE, "ENCTYPE", ValueOfTyped(m_strEncType)});
    if (m_nMethod != m_nMethodShown)
        rows.push_back({ATTR_METHOD, "METHOD", QuotedText(MethodKeyword(m_nMethod))});
    if (rows.empty())
        return IDOK;
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (tree && m_pView)
        tree->RecordUndo(m_pView, UNDO_ACTION_BLOCK, m_pForm->GetParentElement(), 1);
    m_pForm->NoteChange();
    m_pForm->SetAttributes(rows);
    // A FORM the editor put around a field for itself is written from now
    // on, or the attributes given to it would be lost.
    m_pForm->MarkEditedInside();
    m_bChanged = true;
    return IDOK;
}

CFormElement* FindEnclosingForm(CElement* element)
{
    static constexpr int kFormTags[] = {TAG_FORM};
    return dynamic_cast<CFormElement*>(element ? element->FindEnclosing(kFormTags, true) : nullptr);
}

int RunFormPropertyDlg(CInputView& view, CElement* element)
{
    CFormElement* form = FindEnclosingForm(element);
    if (!form)
        return IDCANCEL;
    CFormPropertyDlg dialog(form, &view);
    const int answer = dialog.DoModal();
    if (answer == IDOK && dialog.m_bChanged) {
        view.SetModified(true);
        view.RequestInventoryRefresh();
    }
    return answer;
}

void OnFormProperty(CCommandTarget& target)
{
    RunFormPropertyDlg(target.View(), target.CurrentElement());
}

CommandUi OnUpdateFormProperty(CCommandTarget& target)
{
    const CommandUi pageMode = OnUpdatePageModeCommand(target);
    if (pageMode.state != CommandState::Enable)
        return pageMode;
    const bool inForm = FindEnclosingForm(target.CurrentElement()) != nullptr;
    return {inForm ? CommandState::Enable : CommandState::Disable, -1};
}
