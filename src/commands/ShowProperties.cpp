// The one way to an element's property dialog: the dialog is chosen by a
// dispatch code (a tag code, 1 for the Options sheet at its HTML Source
// page, 2 for Page Properties), with the table dialogs' undo step around
// it; and the page-level values of the Page Properties dialog.
#include <array>

#include "commands/PageCommands.h"
#include "commands/AppletPropertiesDlg.h"
#include "commands/CellPropertiesDlg.h"
#include "commands/ComponentDlg.h"
#include "commands/TablePropertiesDlg.h"
#include "commands/FormFieldDlgs.h"
#include "commands/FormatSettingDlgs.h"
#include "commands/FrameDlgs.h"
#include "commands/HyperlinkDlg.h"
#include "commands/ListPropertiesDlg.h"
#include "commands/PagePropertiesDlg.h"
#include "commands/PictureLinkInserts.h"
#include "commands/PropertyOpeners.h"
#include "elements/ElementClass.h"
#include "elements/LinkElements.h"
#include "commands/ImagePropertiesDlg.h"
#include "commands/ImageSmallDlgs.h"
#include "elements/ImageElements.h"
#include "elements/ObjectElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/ComponentApplets.h"
#include "util/CommandIds.h"
#include "util/HtmlColor.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/InputView.h"

namespace {

constexpr int kSourcePropertiesCode = 1;
constexpr int kPagePropertiesCode = 2;

// The dispatch codes with a dialog of their own; any other code falls back
// by the view's mode.
constexpr int kDialogCodes[] = {kSourcePropertiesCode,
                                kPagePropertiesCode,
                                TAG_A,
                                TAG_AREA,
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

// The command that edits a component's APPLET (inside a component
// element), or 0 when applet is none.
int ComponentCommandOf(CElement* applet)
{
    static constexpr int kComponentTags[] = {TAG_RAZADI};
    auto* element = dynamic_cast<CAppletElement*>(applet);
    if (!element || !element->FindEnclosing(kComponentTags, true))
        return 0;
    const std::string code = StripQuotes(element->m_strCode);
    for (const ComponentKind& kind : ComponentKinds())
        if (IsComponentApplet(code, kind.stringId))
            return kind.command;
    return 0;
}

// Where a properties command goes: the dispatch code and the element its
// dialog works on, chosen by up to three tag codes (see ShowProperties).
// False when the view's mode has no dialog to fall back to.
bool ChooseProperties(CCommandTarget& target, CElement*& element, int& code, int code1, int code2, int code3)
{
    code = code1;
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
    if (HasDialog(code))
        return true;
    element = nullptr;
    if (target.InSourceMode())
        code = kSourcePropertiesCode;
    else if (!target.View().InSourceMode())
        code = kPagePropertiesCode;
    else
        return false;
    return true;
}

// Whether a dialog runs for a dispatch code on element: the dialogs of
// this floor, a component's command, or an opener registered for the code.
bool HasRunner(int code, CElement* element)
{
    switch (code) {
    case TAG_HR:
    case TAG_MARQUEE:
    case TAG_TEXT:
    case TAG_LI:
    case TAG_OL:
    case TAG_UL:
    case TAG_TABLE:
    case TAG_TD:
    case TAG_TH:
    case TAG_TR:
    case TAG_A:
    case kPagePropertiesCode:
        return true;
    case TAG_IMG:
    case TAG_EMBED:
    case TAG_FRAME:
    case TAG_AREA:
        return element != nullptr;
    // Form fields: the dialog of an INPUT by its type, of a TEXTAREA, of a
    // SELECT.
    case TAG_INPUT:
    case TAG_TEXTAREA:
    case TAG_SELECT:
        return element != nullptr;
    case TAG_APPLET:
        // A component's own dialog, else Applet Properties.
        return element != nullptr;
    default:
        break;
    }
    return FindPropertiesOpener(code) != nullptr;
}

// An APPLET of a component runs that component's command on it; true when
// it is one.
bool StartComponentCommand(CCommandTarget& target, CElement* applet)
{
    const int command = ComponentCommandOf(applet);
    if (!command)
        return false;
    // The command takes the applet it edits from here and clears the
    // field; it runs now, while the applet is surely on the page.
    target.CommandMemory().m_pComponentBeingEdited = applet;
    if (const PageCommand* row = FindPageCommand(command))
        RunPageCommand(target, *row);
    target.CommandMemory().m_pComponentBeingEdited = nullptr;
    return true;
}

// An A: a link opens the Hyperlink dialog, a named anchor the name.
int RunAnchorProperties(CCommandTarget& target, CElement* element)
{
    auto* anchor = dynamic_cast<CAnchorElement*>(element);
    if (anchor && StripQuotes(anchor->m_strHref.str()).empty() && anchor->IsNamedAnchor()) {
        InsertNamedAnchor(target, anchor);
        return IDOK;
    }
    return RunHyperlinkDlg(target.View(), element);
}

// Runs the dialog of one dispatch code on element; the dialog's answer
// (IDCANCEL when there is none).
int RunPropertiesDialog(CCommandTarget& target, int code, CElement* element)
{
    CInputView& view = target.View();
    switch (code) {
    case TAG_HR:
        return RunLinePropertiesDlg(view, element);
    case TAG_MARQUEE:
        return RunTextMarqueeDlg(view, element);
    case TAG_TEXT:
        return RunTextPropertiesDlg(view, element);
    case TAG_LI:
    case TAG_OL:
    case TAG_UL:
        return CListStyleDlg(element, view).DoModal();
    case TAG_TABLE:
        return RunTablePropertiesDlg(view, element);
    case TAG_TD:
    case TAG_TH:
    case TAG_TR:
        return RunCellPropertiesDlg(view, element);
    case TAG_IMG:
        return RunImagePropertiesDlg(view, dynamic_cast<CImageElement*>(element));
    case TAG_EMBED:
        return RunPluginDlg(view, dynamic_cast<CEmbedElement*>(element));
    case TAG_INPUT:
    case TAG_TEXTAREA:
        return RunFormFieldDlg(view, element);
    case TAG_SELECT:
        return RunListPropertiesDlg(view, element);
    case TAG_APPLET:
        if (StartComponentCommand(target, element))
            return IDOK;
        return RunAppletPropertiesDlg(view, dynamic_cast<CAppletElement*>(element));
    case TAG_A:
        return RunAnchorProperties(target, element);
    case TAG_AREA:
        // A hot spot's one property of its own is its link.
        return RunHyperlinkDlg(view, element);
    case TAG_FRAME:
        return RunFramePropertiesDlg(view, element);
    case kPagePropertiesCode:
        return RunPagePropertiesDlg(view);
    default:
        break;
    }
    const PropertiesOpener* opener = FindPropertiesOpener(code);
    return opener ? (*opener)(view, element) : IDCANCEL;
}

CommandUi EnabledIf(bool enabled)
{
    return {enabled ? CommandState::Enable : CommandState::Disable, -1};
}

CElement* FrameOfView(CCommandTarget& target)
{
    return target.Document() ? target.Document()->FindFrameOfView(&target.View()) : nullptr;
}

} // namespace

bool CanShowProperties(CCommandTarget& target, CElement* element, int code1, int code2, int code3)
{
    int code = 0;
    return ChooseProperties(target, element, code, code1, code2, code3) && HasRunner(code, element);
}

void ShowProperties(CCommandTarget& target, CElement* element, int code1, int code2, int code3)
{
    int code = 0;
    if (!ChooseProperties(target, element, code, code1, code2, code3))
        return;
    CPageTree* tree = target.Tree();
    if (IsTableDialog(code)) {
        // The table dialogs change the table in place: one step for the
        // table's block, dropped again when the dialog is not confirmed.
        static constexpr int kTableTags[] = {TAG_TABLE};
        CElement* table = element ? element->FindEnclosing(kTableTags, true) : nullptr;
        const bool recorded = table && tree && target.RecordUndo(UNDO_ACTION_BLOCK, table->GetParentElement());
        if (RunPropertiesDialog(target, code, element) != IDOK && recorded)
            target.DiscardNewestUndo();
        else
            target.InvalidateElement(nullptr, false, true, true);
    } else {
        RunPropertiesDialog(target, code, element);
    }
    if (CElement* current = target.CurrentElement(); current && tree)
        tree->InvalidateParagraph(current, true);
}

void ApplyPageProperties(CCommandTarget& target, const PageProperties& p)
{
    CInputView& view = target.View();
    if (!target.Document() || !target.Document()->BuildPageSkeleton(&view, false))
        return;
    CTreeNode* root = view.GetDisplayedRoot();
    CPageTree* tree = target.Tree();
    if (p.title) {
        if (!view.Pane().State().m_bFramePane)
            target.Document()->SetTitle(*p.title);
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
            rows.push_back({attribute.first, attribute.second, FormatHtmlColor(*colour, target.Document()->GetTextColor())});
    if (!rows.empty())
        if (CElement* body = target.BodyElement()) {
            body->NoteChange();
            body->SetAttributes(rows);
        }
    if (p.repaint) {
        view.m_pass.m_needsLayout = true;
        target.InvalidateClientArea();
    }
}

// --- Property commands ----------------------------------------------------------

void OnFrameProperties(CCommandTarget& target)
{
    ShowProperties(target, FrameOfView(target), TAG_FRAME, 0, 0);
}

void OnTableProperties(CCommandTarget& target)
{
    ShowProperties(target, target.CurrentElement(), TAG_TABLE, 0, 0);
}

void OnCellProperties(CCommandTarget& target)
{
    ShowProperties(target, target.CurrentElement(), TAG_TH, TAG_TD, TAG_TR);
}

void OnPageProperties(CCommandTarget& target)
{
    ShowProperties(target, nullptr, kPagePropertiesCode, 0, 0);
}

void OnSourceProperties(CCommandTarget& target)
{
    ShowProperties(target, nullptr, kSourcePropertiesCode, 0, 0);
}

void OnTextProperties(CCommandTarget& target)
{
    CInputView& view = target.View();
    CPageTree* tree = target.Tree();
    CElement* selected = tree ? tree->GetFirstSelected(&view, false) : nullptr;
    ShowProperties(target, selected ? target.CurrentElement() : nullptr, TAG_TEXT, 0, 0);
}

void OnElementProperties(CCommandTarget& target)
{
    ShowProperties(target, target.CurrentElement(), 0, 0, 0);
}

// --- Their update handlers ------------------------------------------------------

CommandUi OnUpdateFrameProperties(CCommandTarget& target)
{
    return EnabledIf(CanShowProperties(target, FrameOfView(target), TAG_FRAME, 0, 0));
}

CommandUi OnUpdateTablePropertiesCommand(CCommandTarget& target)
{
    if (!CanShowProperties(target, target.CurrentElement(), TAG_TABLE, 0, 0))
        return EnabledIf(false);
    return OnUpdateTableProperties(target);
}

CommandUi OnUpdateCellProperties(CCommandTarget& target)
{
    if (!CanShowProperties(target, target.CurrentElement(), TAG_TH, TAG_TD, TAG_TR))
        return EnabledIf(false);
    return OnUpdateTableCommand(target);
}

CommandUi OnUpdatePageProperties(CCommandTarget& target)
{
    return EnabledIf(CanShowProperties(target, nullptr, kPagePropertiesCode, 0, 0));
}

CommandUi OnUpdateSourceProperties(CCommandTarget& target)
{
    return EnabledIf(CanShowProperties(target, nullptr, kSourcePropertiesCode, 0, 0));
}

CommandUi OnUpdateElementProperties(CCommandTarget& target)
{
    return EnabledIf(CanShowProperties(target, target.CurrentElement(), 0, 0, 0));
}
