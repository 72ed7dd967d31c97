/*
 * Takes the typed META fields from a dialog and puts them into the page's HEAD. OK reads the
 * controls, records an undo step, builds a page skeleton if the page has no head or body, then
 * fills a new META and appends it. The undo step comes before the skeleton, so one undo removes
 * both. A failure after that point drops the recorded step again and keeps the dialog open.
 */
#include "commands/InsertMetaDlg.h"

#include "elements/PageElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "util/QuoteText.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"

namespace {

// The HEAD of the view's own page (not the document's tree root), or null.
CElement* PageHead(CInputView& view, CRazoruDoc& document)
{
    CTreeNode* root = view.GetDisplayedRoot();
    CPageTree* tree = document.GetPageTree();
    // The first child of the displayed root is taken as the head without a look at its tag; OnOK
    // checks for TAG_HEAD before it uses the result.
    if (!root || !tree || root == tree->GetRoot() || !root->GetFirstChild())
        return nullptr;
    return root->GetFirstChild()->GetElement();
}

// A typed text as an attribute value: quoted with its quotes and markup
// characters escaped; empty stays empty (no attribute).
std::string ValueOf(const std::string& typed)
{
    return typed.empty() ? std::string() : QuoteUserText(typed);
}

} // namespace

void CInsertMetaDlg::OnInitDialog()
{
    UpdateData(false);
    m_controls.focus = IDC_IM_NAME;
}

void CInsertMetaDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_IM_CONTENTS, m_strContents);
    dx.Text(IDC_IM_HTTP_EQUIV, m_strHttpEquiv);
    dx.Text(IDC_IM_LANGUAGE, m_strLanguage);
    dx.Text(IDC_IM_NAME, m_strName);
    dx.Text(IDC_IM_SCHEME, m_strScheme);
}

int CInsertMetaDlg::OnCommand(int id)
{
    if (id == IDOK)
        return OnOK() ? IDOK : 0;
    return CDialogCore::OnCommand(id);
}

std::string CInsertMetaDlg::ContentValue(const std::string& contents)
{
    if (contents.empty())
        return {};
    std::string inner = contents;
    // The size test keeps a lone quote character from counting as both ends of a pair. Typed "a,
    // b" with its quotes becomes a, b here and gets one new pair below.
    if (inner.size() >= 2 && inner.front() == '"' && inner.back() == '"')
        inner = inner.substr(1, inner.size() - 2);
    return QuoteUserText(inner);
}

bool CInsertMetaDlg::OnOK()
{
    if (!UpdateData(true) || !m_pView || !m_pDocument)
        return false;
    CPageTree* tree = m_pDocument->GetPageTree();
    if (!tree)
        return false;
    // One step covers the skeleton a bare page gets and the META.
    CCommandTarget& target = m_pView->CommandTarget();
    // The result is kept because only a step recorded here may be discarded on failure; otherwise
    // an earlier step of the user's would be lost.
    const bool recorded = target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    CElement* head = PageHead(*m_pView, *m_pDocument);
    if (!head || !m_pView->GetPaneBodyElement()) {
        m_pDocument->BuildPageSkeleton(m_pView, false);
        head = PageHead(*m_pView, *m_pDocument);
    }
    if (!head || head->GetTagCode() != TAG_HEAD) {
        if (recorded)
            target.DiscardNewestUndo();
        return false;
    }
    std::unique_ptr<CElement> element = CreateElementOfTag(m_pDocument, TAG_META);
    // A borrowed pointer for filling the fields; element owns the META until AppendChild takes it
    // over.
    auto* meta = dynamic_cast<CMetaElement*>(element.get());
    if (!meta) {
        if (recorded)
            target.DiscardNewestUndo();
        return false;
    }
    meta->SetText(ContentValue(m_strContents));
    meta->SetName(ValueOf(m_strName));
    meta->m_strHttpEquiv = ValueOf(m_strHttpEquiv);
    meta->m_strLang = ValueOf(m_strLanguage);
    meta->m_strScheme = ValueOf(m_strScheme);
    m_pDocument->AppendChild(head, std::move(element));
    target.SetModified(true);
    return true;
}
