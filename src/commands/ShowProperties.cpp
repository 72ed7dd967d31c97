// The one way to an element's property dialog: the dialog is chosen by a
// dispatch code (a tag code, 1 for the Options sheet at its HTML Source
// page, 2 for Page Properties), with the table dialogs' undo step around
// it; and the page-level values of the Page Properties dialog.
#include <array>

#include "commands/FormatSettingDlgs.h"
#include "commands/PropertyOpeners.h"
#include "elements/ElementClass.h"
#include "elements/ObjectElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/ComponentApplets.h"
#include "util/HtmlColor.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

constexpr int kSourcePropertiesCode = 1;
constexpr int kPagePropertiesCode = 2;

// The dispatch codes with a dialog of their own; any other code falls back
// by the view's mode.
constexpr int kDialogCodes[] = {kSourcePropertiesCode,
                                kPagePropertiesCode,
                                TAG_A,
                                TAG_APPLET,
                                TAG_FRAME,
                                TAG_HR,
                                TAG_IMG,
                                TAG_INPUT,
                                TAG_LI,
                                TAG_OL,
                                TAG_UL,
                                TAG_MARQUEE,
                                TAG_SELECT,
                                TAG_TEXTAREA,
                                TAG_TABLE,
                                TAG_TD,
                                TAG_TH,
                                TAG_TR,
                                TAG_TEXT,
                                TAG_EMBED};

bool HasDialog(int code)
{
    for (int known : kDialogCodes)
        if (known == code)
            return true;
    return false;
}

bool IsTableDialog(int code)
{
    return code == TAG_TABLE || code == TAG_TD || code == TAG_TH || code == TAG_TR;
}

// The component applets in the order their classes are compared, with the
// command that edits each.
struct ComponentCommand {
    unsigned component;
    int command;
};
constexpr ComponentCommand kComponentCommands[] = {
    {IDS_COMPONENT_ANIMATION, 30238}, {IDS_COMPONENT_AUDIO, 30307},   {IDS_COMPONENT_CLOCK, 30236},
    {IDS_COMPONENT_NERVOUS, 30233},   {IDS_COMPONENT_SCROLLER, 30239}, {IDS_COMPONENT_SWIRL, 30235},
    {IDS_COMPONENT_WORD_WHEEL, 30306},
};

} // namespace

bool CInputView::StartComponentCommand(CElement* applet)
{
    static constexpr int kComponentTags[] = {TAG_RAZADI};
    auto* element = dynamic_cast<CAppletElement*>(applet);
    if (!element || !element->FindEnclosing(kComponentTags, true))
        return false;
    m_pComponentBeingEdited = element;
    const std::string code = StripQuotes(element->m_strCode);
    for (const ComponentCommand& entry : kComponentCommands) {
        if (!IsComponentApplet(code, entry.component))
            continue;
        // The command runs after this one; it finds the applet it edits
        // here and clears the field itself.
        if (m_screen.m_pWindowLink)
            m_screen.m_pWindowLink->PostCommand(entry.command);
        return true;
    }
    m_pComponentBeingEdited = nullptr;
    return false;
}

int CInputView::RunPropertiesDialog(int code, CElement* element)
{
    switch (code) {
    case TAG_HR:
        return RunLinePropertiesDlg(*this, element);
    case TAG_MARQUEE:
        return RunTextMarqueeDlg(*this, element);
    case TAG_TEXT:
        return RunTextPropertiesDlg(*this, element);
    case TAG_LI:
    case TAG_OL:
    case TAG_UL:
        return CListStyleDlg(element, *this).DoModal();
    case TAG_APPLET:
        if (StartComponentCommand(element))
            return IDOK;
        break;
    default:
        break;
    }
    const PropertiesOpener* opener = FindPropertiesOpener(code);
    return opener ? (*opener)(*this, element) : IDCANCEL;
}

void CInputView::ShowProperties(CElement* element, int code1, int code2, int code3)
{
    int code = code1;
    if (element && !code1 && !code2 && !code3) {
        code = element->GetTagCode();
    } else if (element) {
        const int tag = element->GetTagCode();
        if (tag == code1 || (code2 && tag == code2) || (code3 && tag == code3)) {
            code = tag;
        } else if (CElement* ancestor = CPageTree::FindAncestorWithTags(element, code1, code2, code3)) {
            element = ancestor;
            code = ancestor->GetTagCode();
        } else {
            element = nullptr;
        }
    }
    if (!HasDialog(code)) {
        if (m_screen.m_viewMode == VIEWMODE_SOURCE)
            code = kSourcePropertiesCode;
        else if (m_screen.m_viewMode == VIEWMODE_PAGE)
            code = kPagePropertiesCode;
        else
            return;
        element = nullptr;
    }

    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (IsTableDialog(code)) {
        // The table dialogs change the table in place: one step for the
        // table's block, dropped again when the dialog is not confirmed.
        static constexpr int kTableTags[] = {TAG_TABLE};
        CElement* table = element ? element->FindEnclosing(kTableTags, true) : nullptr;
        const bool recorded =
            table && tree && tree->RecordUndo(this, UNDO_ACTION_BLOCK, table->GetParentElement(), 1);
        if (RunPropertiesDialog(code, element) != IDOK && recorded)
            DiscardNewestUndo();
        else
            InvalidateElement(nullptr, false, true, true);
    } else {
        RunPropertiesDialog(code, element);
    }
    if (CElement* current = GetCurrentElement(); current && tree)
        tree->InvalidateParagraph(current, true);
}

void CInputView::ApplyPageProperties(const PageProperties& p)
{
    if (!m_pDocument || !m_pDocument->BuildPageSkeleton(this, false))
        return;
    CTreeNode* root = GetDisplayedRoot();
    CPageTree* tree = m_pDocument->GetPageTree();
    if (p.title) {
        if (!Pane().State().m_bFramePane)
            m_pDocument->SetTitle(*p.title);
        if (root && tree && root != tree->GetRoot() && root->GetFirstChild())
            if (CElement* head = root->GetFirstChild()->GetElement())
                head->SetText(*p.title);
    }
    std::vector<ParsedAttribute> rows;
    if (p.backgroundImage) {
        const std::string image = StripQuotes(*p.backgroundImage);
        rows.push_back({ATTR_BACKGROUND, "BACKGROUND", image.empty() ? std::string() : QuoteUserText(image)});
    }
    const std::pair<const std::optional<COLORREF>&, std::pair<int, const char*>> colours[] = {
        {p.backgroundColor, {ATTR_BGCOLOR, "BGCOLOR"}}, {p.textColor, {ATTR_TEXT, "TEXT"}},
        {p.linkColor, {ATTR_LINK, "LINK"}},             {p.activeLinkColor, {ATTR_ALINK, "ALINK"}},
        {p.visitedLinkColor, {ATTR_VLINK, "VLINK"}}};
    for (const auto& [colour, attribute] : colours)
        if (colour)
            rows.push_back({attribute.first, attribute.second, FormatHtmlColor(*colour, m_pDocument->GetTextColor())});
    if (!rows.empty())
        if (CElement* body = GetPaneBodyElement())
            body->SetAttributes(rows);
    if (p.repaint) {
        m_pass.m_needsLayout = true;
        InvalidateClientArea();
    }
}

// --- Property commands ----------------------------------------------------------

void CInputView::OnFrameProperties()
{
    ShowProperties(m_pDocument ? m_pDocument->FindFrameOfView(this) : nullptr, TAG_FRAME, 0, 0);
}

void CInputView::OnTableProperties()
{
    ShowProperties(GetCurrentElement(), TAG_TABLE, 0, 0);
}

void CInputView::OnCellProperties()
{
    ShowProperties(GetCurrentElement(), TAG_TH, TAG_TD, TAG_TR);
}

void CInputView::OnPageProperties()
{
    ShowProperties(nullptr, kPagePropertiesCode, 0, 0);
}

void CInputView::OnSourceProperties()
{
    ShowProperties(nullptr, kSourcePropertiesCode, 0, 0);
}

void CInputView::OnTextProperties()
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    CElement* selected = tree ? tree->GetFirstSelected(this, false) : nullptr;
    ShowProperties(selected ? GetCurrentElement() : nullptr, TAG_TEXT, 0, 0);
}

void CInputView::OnElementProperties()
{
    ShowProperties(GetCurrentElement(), 0, 0, 0);
}
