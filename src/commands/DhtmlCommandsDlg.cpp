/*
 * Writes a script function for an element event into the page and makes an element's event
 * attribute call it. Choosing an event regenerates the function text, which the user may then
 * edit. OnOK parses the name back out of that text, asks before replacing a function of that name,
 * records undo, and then writes the call and the SCRIPT. m_nCommand indexes EventNames(), so the
 * drop list, the generated name and the attribute depend on that list's order.
 */
#include "commands/DhtmlCommandsDlg.h"

#include "commands/ScriptCommands.h"
#include "elements/ScriptElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/DropListIndex.h"
#include "platform/Prompt.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/HtmlScan.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

std::string UpperName(std::string name)
{
    for (char& c : name)
        c = ascii::ToUpper(c);
    return name;
}

// The HEAD of the page the view shows: the first child of its HTML.
CElement* PageHead(CInputView& view, CPageTree& tree)
{
    // The view's root may be the HTML node itself or a parent that has HTML among its children.
    CTreeNode* root = tree.ViewRootNode(&view);
    CTreeNode* html = root && root->GetTagCode() == TAG_HTML ? root : nullptr;
    for (CTreeNode* child = root && !html ? root->GetFirstChild() : nullptr; child && !html;
         child = child->GetNextSibling())
        if (child->GetTagCode() == TAG_HTML)
            html = child;
    // HEAD counts only as the very first child of HTML; with anything else in front the result is
    // null, and OnOK then has the page skeleton built.
    CTreeNode* head = html ? html->GetFirstChild() : nullptr;
    return head && head->GetTagCode() == TAG_HEAD ? head->GetElement() : nullptr;
}

} // namespace

// The list is built on the first call and kept until the program ends, from the application's
// tables if they exist by then, else from a default-constructed set. Entries numbered 0 are left
// out, so an index here is a position in the filtered list, not an entry's number.
const std::vector<std::string>& CDhtmlCommandsDlg::EventNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        const CTagTables* tables = AppHoldings() ? AppHoldings()->GetTagTables() : nullptr;
        static const CTagTables own;
        for (const EventNameEntry& entry : (tables ? *tables : own).EventNames())
            if (entry.number != 0)
                out.push_back(entry.name);
        return out;
    }();
    return names;
}

const char* CDhtmlCommandsDlg::NoteText()
{
    return "\nNote: When apply,  the selected command will be inserted into edit tag. The contents will be "
           "in "
           "<SCRIPT> tag.";
}

CDhtmlCommandsDlg::CDhtmlCommandsDlg(CInputView* view, CElement* target)
    : m_pView(view), m_pDocument(view ? view->GetDocument() : nullptr), m_pTarget(target)
{
}

void CDhtmlCommandsDlg::OnInitDialog()
{
    m_nCommand = 0;
    m_strContents = "No entries";
    if (!m_pTarget) {
        m_strTag = "NoEntry";
    } else {
        m_strTag = m_pTarget->GetTagName();
        if (m_strTag.empty())
            m_strTag = IsTextRunTag(m_pTarget->GetTagCode()) ? "Text" : "UnKnown";
    }
    // The fields must reach the controls before OnSelectCommand, which begins by reading the
    // controls back and would otherwise overwrite them.
    UpdateData(false);
    EnableControl(IDC_DH_TAG, false);
    OnSelectCommand();
}

void CDhtmlCommandsDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_DropListIndex(dx, IDC_DH_COMMAND, EventNames(), m_nCommand);
    dx.Text(IDC_DH_CONTENTS, m_strContents);
    dx.Text(IDC_DH_TAG, m_strTag);
}

int CDhtmlCommandsDlg::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        return OnOK();
    case IDC_DH_COMMAND:
        OnSelectCommand();
        return 0;
    default:
        return CDialogCore::OnCommand(id);
    }
}

// Rebuilds the function text for the chosen event, so edits made to the previous text are lost.
// For an event named onclick the call is Rud_onclick() and the text starts with "function
// Rud_onclick()". An index outside the list falls back to the first event.
void CDhtmlCommandsDlg::OnSelectCommand()
{
    UpdateData(true);
    if (m_nCommand < 0 || m_nCommand >= static_cast<int>(EventNames().size()))
        m_nCommand = 0;
    m_strFunction = "Rud_" + EventNames()[m_nCommand] + "()";
    m_strContents = "function " + m_strFunction + "\r\n{ return alert(\"Add your code here.\"); }\r\n";
    UpdateData(false);
}

// Tries the target itself first. If that is refused and the target is a text run, the call goes to
// the nearest enclosing P, A, TH or TD, else to BODY, and a message names the element chosen. The
// result is false only when no such host exists; OnOK ignores it and still writes the script.
bool CDhtmlCommandsDlg::AttachCall(const std::string& event, const std::string& function)
{
    CElement* target = m_pTarget;
    const std::string call = QuoteUserText(function);
    if (SetElementAttribute(*target, event, call, true))
        return true;
    if (IsTextRunTag(target->GetTagCode())) {
        static constexpr int kHosts[] = {TAG_P, TAG_A, TAG_TH, TAG_TD, 0};
        CElement* host = FindWrittenEnclosing(target, kHosts);
        if (!host)
            host = CPageTree::FindAncestorWithTags(target, TAG_BODY);
        if (!host) {
            GetPromptService().MessageBox(
                "Failed to place the selected command, you may need to insert it manually", PromptButtons::OK,
                PromptIcon::Warning);
            return false;
        }
        GetPromptService().MessageBox(function + " has been placed in <" + UpperName(host->GetTagName()) +
                                          ">.",
                                      PromptButtons::OK, PromptIcon::Warning);
        target = host;
    }
    SetElementAttribute(*target, event, call, false);
    return true;
}

int CDhtmlCommandsDlg::OnOK()
{
    if (!UpdateData(true))
        return 0;
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!m_pView || !tree)
        return IDOK;
    int isJavaScript = 0;
    // The name comes from the edited contents, not from m_strFunction, so a function the user
    // renamed is the one that gets called.
    const std::string function = ParseScriptFunctionName(m_strContents, isJavaScript);
    // The page's SCRIPT of that function (its name without the arguments).
    CTreeNode* existing = nullptr;
    if (!function.empty()) {
        // "Rud_onclick()" is looked up as "Rud_onclick"; without a parenthesis find gives npos and
        // the whole name is kept.
        const std::string bare = ascii::TrimRight(std::string_view(function).substr(0, function.find('(')));
        existing = CPageTree::FindScriptByName(tree->ViewRootNode(m_pView), bare);
        // The question's default keeps the function the page has.
        if (existing &&
            GetPromptService().MessageBox("The same function name already exists. Replace the old one?",
                                          PromptButtons::YesNo, PromptIcon::Question, {}, IDNO) != IDYES)
            return 0;
    }
    // Recorded after the last question, so answering No leaves no undo step, and before the first
    // change, so the attribute and the script are taken back together.
    tree->RecordUndo(m_pView, UNDO_ACTION_PAGE, nullptr, 1);
    if (m_pTarget && m_pTarget->GetTreeNode() && m_nCommand >= 0 &&
        m_nCommand < static_cast<int>(EventNames().size()))
        AttachCall(EventNames()[m_nCommand], function);

    const std::string language = QuotedText(isJavaScript ? "JavaScript" : "VBScript");
    if (CElement* script = existing ? existing->GetElement() : nullptr) {
        script->SetAttributes(std::vector<ParsedAttribute>{{ATTR_LANGUAGE, "LANGUAGE", language}});
        script->SetText(m_strContents);
    } else {
        CElement* head = PageHead(*m_pView, *tree);
        if (!head) {
            m_pDocument->BuildPageSkeleton(m_pView, false);
            head = PageHead(*m_pView, *tree);
        }
        std::unique_ptr<CElement> made = CreateElementOfTag(m_pDocument, TAG_SCRIPT);
        if (head && made) {
            made->SetAttributes(std::vector<ParsedAttribute>{{ATTR_LANGUAGE, "LANGUAGE", language}});
            made->SetText(m_strContents);
            // The tree takes ownership here; made is empty afterwards.
            m_pDocument->AppendChild(head, std::move(made));
            m_pView->RequestInventoryRefresh();
        }
    }
    m_pView->SetModified(true);
    m_pView->m_pass.m_needsLayout = true;
    return IDOK;
}
