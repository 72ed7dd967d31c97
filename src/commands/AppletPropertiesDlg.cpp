/*
 * Shows the attributes and PARAM children of an APPLET for editing and writes them back on OK.
 * OnInitDialog copies the values to members and keeps in m_opened what the fields cannot show,
 * such as percent units and an unknown alignment. DoDataExchange moves the members to and from the
 * controls; the commands change them between a save and a reload. Parameters are edited in a
 * separate list that reaches the page tree only through OnOK, after the undo step is recorded.
 * Without an applet the dialog starts from defaults and OK writes nothing.
 */
#include "commands/AppletPropertiesDlg.h"

#include <vector>

#include "commands/AlignKeyword.h"
#include "commands/ComponentDlg.h"
#include "elements/ElementClass.h"
#include "elements/ObjectElements.h"
#include "model/ElementFactory.h"
#include "model/InsertPlace.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/DropListIndex.h"
#include "platform/FileNamePrompt.h"
#include "text/LengthValues.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/InputView.h"

namespace {

// The open dialog's filter of JAR files (a string of the table).
constexpr unsigned kJarFilter = 135;

// A length's number, and whether it was a percentage.
int ReadLength(const std::string& text, bool* percent = nullptr)
{
    // The number starts at 0 for text that sets no length. A quoted 50% gives 50 and sets percent,
    // which OnOK needs to write the unit again.
    int value = 0;
    const int kind = ParseLength(StripQuotes(text), value);
    if (percent)
        *percent = kind == LENGTH_PERCENT;
    return value;
}

struct NumberBar {
    int bar;
    int field;
    int CAppletPropertiesDlg::*value;
};
// Ties each arrow bar to its number field and member, so that OnArrow serves all four.
constexpr NumberBar kNumberBars[] = {
    {IDC_AP_WIDTH_ARROWS, IDC_AP_WIDTH, &CAppletPropertiesDlg::m_nWidth},
    {IDC_AP_HEIGHT_ARROWS, IDC_AP_HEIGHT, &CAppletPropertiesDlg::m_nHeight},
    {IDC_AP_HSPACE_ARROWS, IDC_AP_HSPACE, &CAppletPropertiesDlg::m_nHSpace},
    {IDC_AP_VSPACE_ARROWS, IDC_AP_VSPACE, &CAppletPropertiesDlg::m_nVSpace},
};

} // namespace

// The document comes from the view and is null without one, so later uses test it.
CAppletPropertiesDlg::CAppletPropertiesDlg(CAppletElement* applet, CInputView* view)
    : m_pApplet(applet), m_pView(view), m_pDoc(view ? view->GetDocument() : nullptr)
{
}

void CAppletPropertiesDlg::OnInitDialog()
{
    if (!m_pApplet) {
        m_nAlign = 0;
        m_nHeight = 200;
        m_nWidth = 200;
        EnableControl(IDC_AP_PARAMETERS, false);
        UpdateData(false);
        return;
    }
    CAppletElement& applet = *m_pApplet;
    // The ALIGN is read as a component's is, but an unknown value is only
    // dropped by OK: until then the applet stays as it was.
    int code = 0;
    if (!StripQuotes(applet.GetAlignText()).empty()) {
        code = AlignCodeOfText(applet.GetAlignText());
        // There was an ALIGN text but no code for it. The list then shows the document's
        // alignment, and the flag lets OnOK drop the unknown text if None is chosen.
        m_opened.unknownAlign = code == 0;
        if (!code && m_pDoc)
            code = m_pDoc->GetAlignment();
    }
    // Keeps the index first shown, so that OnOK can tell a None chosen by the user from one that
    // was there at the start.
    m_nAlign = m_opened.align = AlignIndexOfCode(code);
    m_strCode = UserTextOfValue(applet.m_strCode);
    m_strCodeBase = UserTextOfValue(applet.m_strCodeBase);
    m_strArchive = UserTextOfValue(applet.m_strArchive);
    m_strName = UserTextOfValue(applet.GetName());
    m_strAlt = UserTextOfValue(applet.m_strAlt);
    m_nHeight = ReadLength(applet.m_strHeight, &m_opened.heightPercent);
    m_nWidth = ReadLength(applet.m_strWidth, &m_opened.widthPercent);
    m_nHSpace = ReadLength(applet.m_strHSpace);
    m_nVSpace = ReadLength(applet.m_strVSpace);
    UpdateData(false);
}

void CAppletPropertiesDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_AP_CODE, m_strCode);
    dx.Text(IDC_AP_CODEBASE, m_strCodeBase);
    dx.Text(IDC_AP_ARCHIVE, m_strArchive);
    dx.Text(IDC_AP_NAME, m_strName);
    DDX_CheckedInt(dx, IDC_AP_HEIGHT, m_nHeight, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_AP_WIDTH, m_nWidth, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_AP_HSPACE, m_nHSpace, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_AP_VSPACE, m_nVSpace, IDS_ENTER_INTEGER);
    dx.Text(IDC_AP_ALT, m_strAlt);
    DDX_DropListIndex(dx, IDC_AP_ALIGN, ComponentAlignEntries(), m_nAlign);
}

int CAppletPropertiesDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_AP_WIDTH_ARROWS:
    case IDC_AP_HEIGHT_ARROWS:
    case IDC_AP_HSPACE_ARROWS:
    case IDC_AP_VSPACE_ARROWS:
        OnArrow(id);
        return 0;
    case IDC_AP_CODE_BROWSE:
        OnBrowse(FILE_KIND_CLASS, m_strCode);
        return 0;
    case IDC_AP_JAR_BROWSE:
        OnBrowse(kJarFilter, m_strArchive);
        return 0;
    case IDC_AP_PARAMETERS:
        OnParameters();
        return 0;
    case IDOK:
        // 0 keeps the dialog open when a field did not pass.
        return OnOK() ? IDOK : 0;
    default:
        return CDialogCore::OnCommand(id);
    }
}

void CAppletPropertiesDlg::OnArrow(int barId)
{
    // The bar leaves its direction as text, "1" for up and "-1" for down. It is not among the
    // exchanged fields.
    const std::string direction = m_controls.text[barId];
    if (!UpdateData(true))
        return;
    for (const NumberBar& entry : kNumberBars) {
        if (entry.bar != barId)
            continue;
        // A reference to the member, so the step changes the dialog's own value: up from 0 gives
        // 1, while down from 1 or 0 changes nothing.
        int& value = this->*entry.value;
        // The down arrow stops at 1; a typed 0 is still taken.
        if (direction == "1")
            ++value;
        else if (direction == "-1" && value > 1)
            --value;
        UpdateData(false);
        m_controls.focus = entry.field;
    }
}

// target is one of the dialog's text members. The fields are saved first, so that showing the new
// path does not undo what was typed elsewhere; a cancelled prompt changes nothing.
void CAppletPropertiesDlg::OnBrowse(unsigned kind, std::string& target)
{
    if (!UpdateData(true))
        return;
    std::string path;
    if (!PromptForFileToOpen(kind, path))
        return;
    target = path;
    UpdateData(false);
}

void CAppletPropertiesDlg::OnParameters()
{
    if (!m_pApplet || m_pApplet->GetTagCode() != TAG_APPLET || !UpdateData(true))
        return;
    // The applet's PARAMs the first time; afterwards the list as edited,
    // which replaces them only with OK.
    if (!m_bParamsRead) {
        // Children that are not PARAM elements are passed over and stay out of the list.
        m_params.clear();
        CTreeNode* node = m_pApplet->GetTreeNode();
        for (CTreeNode* child = node ? node->GetFirstChild() : nullptr; child;
             child = child->GetNextSibling())
            if (auto* param = dynamic_cast<CParamElement*>(child->GetElement()))
                m_params.push_back({UserTextOfValue(param->GetName()), UserTextOfValue(param->m_strValue)});
        m_bParamsRead = true;
    }
    CAppletParametersDlg parameters(&m_params);
    // Without OK here the flag stays as it was, and an unset flag makes OnOK leave the PARAM
    // children alone.
    if (parameters.DoModal() == IDOK)
        m_bParamsChanged = true;
}

// Checks the fields before touching anything, so a bad number leaves the applet unchanged.
bool CAppletPropertiesDlg::OnOK()
{
    if (!UpdateData(true))
        return false;
    if (!m_pApplet)
        return true;
    CAppletElement& applet = *m_pApplet;
    CPageTree* tree = m_pDoc ? m_pDoc->GetPageTree() : nullptr;
    // Recorded before the first change, so that the undo step holds the old state.
    if (tree)
        tree->RecordUndo(m_pView, UNDO_ACTION_BLOCK, applet.GetParentElement(), 1);
    applet.NoteChange();

    std::vector<ParsedAttribute> rows;
    // Code 0 stands for None and adds no row; an ALIGN to be dropped is cleared after the rows are
    // applied.
    const int code = AlignCodeOfIndex(m_nAlign);
    if (code)
        rows.push_back({ATTR_ALIGN, "ALIGN", QuotedText(AlignKeyword(code))});
    rows.push_back({ATTR_CODEBASE, "CODEBASE", KeepOrQuoteUserText(applet.m_strCodeBase, m_strCodeBase)});
    rows.push_back({ATTR_CODE, "CODE", KeepOrQuoteUserText(applet.m_strCode, m_strCode)});
    rows.push_back({ATTR_ARCHIVE, "ARCHIVE", KeepOrQuoteUserText(applet.m_strArchive, m_strArchive)});
    rows.push_back({ATTR_NAME, "NAME", KeepOrQuoteUserText(applet.GetName(), m_strName)});
    // A size keeps its unit: "50%" shown as 50 is written as a percentage.
    if (m_nHeight > 0)
        rows.push_back({ATTR_HEIGHT, "HEIGHT",
                        m_opened.heightPercent ? QuotedPercent(m_nHeight) : QuotedNumber(m_nHeight)});
    if (m_nWidth > 0)
        rows.push_back(
            {ATTR_WIDTH, "WIDTH", m_opened.widthPercent ? QuotedPercent(m_nWidth) : QuotedNumber(m_nWidth)});
    // A spacing of 0 writes no row.
    if (m_nHSpace > 0)
        rows.push_back({ATTR_HSPACE, "HSPACE", QuotedNumber(m_nHSpace)});
    if (m_nVSpace > 0)
        rows.push_back({ATTR_VSPACE, "VSPACE", QuotedNumber(m_nVSpace)});
    // An emptied text clears the ALT it had.
    if (!m_strAlt.empty() || !applet.m_strAlt.empty())
        rows.push_back({ATTR_ALT, "ALT", KeepOrQuoteUserText(applet.m_strAlt, m_strAlt)});
    applet.SetAttributes(rows);
    // None chosen over an ALIGN the list showed (or could not show) drops
    // it; an unchanged None keeps a CENTER.
    if (!code && (m_opened.unknownAlign || m_opened.align != 0))
        applet.SetAlignText({});
    if (m_bParamsChanged)
        ApplyParameters();

    if (m_pView) {
        // Done when the view displays a root other than the page tree's own.
        if (tree && m_pView->GetDisplayedRoot() != tree->GetRoot())
            if (CElement* body = m_pView->GetPaneBodyElement())
                tree->InvalidateSubtree(body->GetTreeNode(), false);
        m_pView->InvalidateElement(&applet, true, false, false);
        m_pView->SetModified(true);
    }
    return true;
}

// Replaces the whole set: the old PARAM children are deleted, then one element is made for each
// pair in m_params. Other children of the applet stay.
void CAppletPropertiesDlg::ApplyParameters()
{
    CPageTree* tree = m_pDoc ? m_pDoc->GetPageTree() : nullptr;
    CTreeNode* node = m_pApplet->GetTreeNode();
    if (!tree || !node)
        return;
    for (CTreeNode* child = node->GetFirstChild(); child;) {
        // The next sibling is fetched first, because the child may be gone after DeleteNode.
        CTreeNode* next = child->GetNextSibling();
        if (child->GetTagCode() == TAG_PARAM)
            tree->DeleteNode(child, m_pView);
        child = next;
    }
    for (const NameValuePair& pair : m_params) {
        std::unique_ptr<CElement> param = CreateElementOfTag(m_pDoc, TAG_PARAM);
        if (!param)
            return;
        const ParsedAttribute rows[] = {{ATTR_NAME, "NAME", QuoteUserText(pair.name)},
                                        {ATTR_VALUE, "VALUE", QuoteUserText(pair.value)}};
        param->SetAttributes(rows);
        // Ownership passes to the tree, so the attributes are set before this call.
        tree->AddChildElement(m_pApplet, std::move(param), PLACE_AFTER);
    }
}

// The dialog lives only for this call; the result is what DoModal returns. A null applet opens it
// with the default values.
int RunAppletPropertiesDlg(CInputView& view, CAppletElement* applet)
{
    CAppletPropertiesDlg dialog(applet, &view);
    return dialog.DoModal();
}
