/*
 * Lists the selectors of the page's style sheets and lets the user make, edit, import, remove and
 * apply them while the page changes underneath. OnInitDialog fills m_entries from the children of
 * the HEAD and shows them; afterwards OnCommand sends each button to its handler, which works on
 * the entry that Selected reads back from the list control. A handler calls RecordDialogStep
 * before it changes the page, then brings m_entries, the shown list and the buttons into step
 * again. OK only refreshes the page, since the changes are already in it, while Cancel undoes as
 * many steps as m_nStepsRecorded counts.
 */
#include "commands/ApplyStyleSheetDlg.h"

#include <algorithm>
#include <cstdlib>

#include "commands/PageCommands.h"
#include "commands/PageStyleSheets.h"
#include "commands/PictureLinkInserts.h"
#include "commands/StyleEditorSheet.h"
#include "commands/StyleSheetCommands.h"
#include "elements/LinkElements.h"
#include "elements/ScriptElements.h"
#include "model/ContainerElement.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/PreviewBrowser.h"
#include "text/StyleRecord.h"
#include "text/StyleSheet.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/AtomicFile.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"

namespace {

// The elements that can carry a CLASS, in the application's order.
constexpr int kClassTags[] = {TAG_A,        TAG_ADDRESS,
                              TAG_APPLET,   TAG_B,
                              TAG_BIG,      TAG_BLOCKQUOTE,
                              TAG_BODY,     TAG_CAPTION,
                              TAG_CENTER,   TAG_CITE,
                              TAG_CODE,     TAG_COL,
                              TAG_COLGROUP, TAG_DD,
                              TAG_DFN,      TAG_DIR,
                              TAG_DIV,      TAG_DL,
                              TAG_DT,       TAG_EM,
                              TAG_FIELDSET, TAG_FORM,
                              TAG_H1,       TAG_H2,
                              TAG_H3,       TAG_H4,
                              TAG_H5,       TAG_H6,
                              TAG_I,        TAG_INPUT,
                              TAG_KBD,      TAG_LABEL,
                              TAG_LEGEND,   TAG_LI,
                              TAG_LISTING,  TAG_MARQUEE,
                              TAG_MENU,     TAG_OL,
                              TAG_P,        TAG_PRE,
                              TAG_SAMP,     TAG_SELECT,
                              TAG_SMALL,    TAG_SPAN,
                              TAG_STRIKE,   TAG_STRONG,
                              TAG_SUB,      TAG_SUP,
                              TAG_TABLE,    TAG_TBODY,
                              TAG_TD,       TAG_TEXTAREA,
                              TAG_TFOOT,    TAG_TH,
                              TAG_THEAD,    TAG_TR,
                              TAG_TT,       TAG_U,
                              TAG_UL,       TAG_VAR,
                              TAG_XMP,      0};

// An element keeps at most this many attributes it does not know.
constexpr size_t kMaxKeptAttributes = 20;

// Changes A to Z only, whatever the locale, so bytes above 127 keep their value.
std::string LowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// The selector of a list entry: leading blanks dropped.
std::string ListedSelector(const std::string& selector)
{
    // Blanks at the end stay: "\n H1 " becomes "H1 ". OnModify and OnRemove pass a rule's selector
    // through here before comparing it, because FillList stored the entry in this form.
    const size_t start = selector.find_first_not_of(" \t\r\n");
    return start == std::string::npos ? std::string() : selector.substr(start);
}

} // namespace

// With no holdings or no temporary folder the preview path stays empty; WritePreview then returns
// at once and the rest of the dialog works without it.
CApplyStyleSheetDlg::CApplyStyleSheetDlg(CInputView* view, CRazoruDoc* document)
    : m_pView(view), m_pDocument(document)
{
    if (const CAppHoldings* holdings = AppHoldings(); holdings && !holdings->m_strTempFolder.empty())
        m_strPreviewPath = holdings->m_strTempFolder + "/stylePreview.htm";
}

// Needs a view. OnCommand turns commands away when m_pView is null, so the handlers behind it can
// call this without a check of their own.
CCommandTarget& CApplyStyleSheetDlg::Target()
{
    return m_pView->CommandTarget();
}

void CApplyStyleSheetDlg::OnInitDialog()
{
    // The page without a class comes first, so there is something to show even when no entry is
    // chosen or the chosen one is no class.
    WritePreview({});
    FillList();
    int selected = -1;
    // The search starts after entry 0 and comes round to it last. With ".a" and ".ab" listed,
    // entry 1 is chosen because it too begins with ".a"; without such a follower it is entry 0.
    if (!m_entries.empty())
        selected = FindPrefix(m_entries.front().selector, 0);
    ShowList(selected);
    OnSelectionChange();
    m_controls.focus = IDC_ASS_LIST;
}

// The list control keeps its choice as an index in text form, the way ShowList writes it.
int CApplyStyleSheetDlg::Selected() const
{
    const auto found = m_controls.text.find(IDC_ASS_LIST);
    if (found == m_controls.text.end() || found->second.empty())
        return -1;
    const int index = std::atoi(found->second.c_str());
    // Both the "-1" of ShowList and an index past the end, such as "5" with five entries, mean no
    // choice, so a result that is not negative can index m_entries directly.
    return index >= 0 && index < static_cast<int>(m_entries.size()) ? index : -1;
}

// Leaves the buttons and the preview alone, so callers follow it with OnSelectionChange. The items
// keep the order of m_entries; that is what lets an index in the list serve as one into the
// vector.
void CApplyStyleSheetDlg::ShowList(int selected)
{
    std::vector<std::string> items;
    items.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        items.push_back(entry.selector);
    m_controls.items[IDC_ASS_LIST] = std::move(items);
    m_controls.text[IDC_ASS_LIST] = std::to_string(selected);
}

int CApplyStyleSheetDlg::AddEntry(const std::string& selector, CTreeNode* node)
{
    // Sorted as the list box sorts: letter case aside, a new entry after
    // its equals.
    const std::string key = LowerAscii(selector);
    // Stops at the first entry strictly greater than the key. With "H1" and "P" listed, "h1"
    // equals "H1" and goes in at index 1. Later entries shift by one, so an index taken before the
    // call may no longer fit.
    const auto at = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const Entry& entry) { return LowerAscii(entry.selector) > key; });
    const auto added = m_entries.insert(at, Entry{selector, node});
    return static_cast<int>(added - m_entries.begin());
}

// Reads the list anew from the page. The nodes in the entries belong to the page tree, so an entry
// must not outlive its node.
void CApplyStyleSheetDlg::FillList()
{
    m_entries.clear();
    CElement* head = m_pView ? PageHeadOf(*m_pView) : nullptr;
    CTreeNode* headNode = head ? head->GetTreeNode() : nullptr;
    // Goes from the last child to the first, so when two sheets hold the same selector, the later
    // sheet's entry stands above the earlier one's. Without a HEAD the loop does not run and the
    // list stays empty.
    for (CTreeNode* child = headNode ? headNode->GetLastChild() : nullptr; child;
         child = child->GetPrevSibling()) {
        const StyleRuleList* rules = StyleRulesOf(child->GetElement());
        if (!rules)
            continue;
        for (const StyleRule& rule : *rules) {
            // At-rules ("@import", "@font-face", block heads and their
            // "}") are no rules to apply.
            const std::string selector = ListedSelector(rule.selector);
            // Keeping empty selectors out here is what lets OnSelectionChange and OnApply call
            // front() on a listed entry without a check.
            if (rule.hasBlock && !selector.empty() && selector != "." && selector[0] != '@')
                AddEntry(selector, child);
        }
    }
}

// Looks at each entry once, wrapping by the remainder: with three entries and after 0 the order is
// 1, 2, 0. Passing -1 starts at the top. An empty list skips the loop, so there is no remainder by
// zero.
int CApplyStyleSheetDlg::FindPrefix(const std::string& prefix, int after) const
{
    const int count = static_cast<int>(m_entries.size());
    for (int k = 1; k <= count; ++k) {
        const int index = (after + k) % count;
        if (ascii::StartsWithNoCase(m_entries[index].selector, prefix))
            return index;
    }
    return -1;
}

void CApplyStyleSheetDlg::WritePreview(const std::string& className)
{
    if (m_strPreviewPath.empty())
        return;
    std::string page = "<HTML><HEAD>";
    page += kPreviewNoScriptMeta;
    // A STYLE's relative pictures are found from the page's folder.
    if (const std::string folder = m_pView ? PageFolderOfView(*m_pView) : std::string(); !folder.empty())
        page += "<BASE HREF=\"" + MakeFileUrl(folder) + "\">";
    // Sheets are copied in page order, not backwards as in FillList, because of two equal CSS
    // rules the later one wins. The rules of a LINK are written inline as a STYLE too.
    CElement* head = m_pView ? PageHeadOf(*m_pView) : nullptr;
    CTreeNode* headNode = head ? head->GetTreeNode() : nullptr;
    for (CTreeNode* child = headNode ? headNode->GetFirstChild() : nullptr; child;
         child = child->GetNextSibling())
        if (StyleRulesOf(child->GetElement()))
            page += "<STYLE>" + EscapeStyleEnd(PreviewSheetText(*child->GetElement())) + "</STYLE>";
    page += "</HEAD>";
    // ".note" and "note" both give the class note; a lone "." gives the page without a class.
    const std::string name = !className.empty() && className.front() == '.' ? className.substr(1) : className;
    if (name.empty())
        page += "<BODY><P>Style Sheet Preview</P></BODY></HTML>";
    else
        page += "<BODY><P CLASS=" + QuoteUserText(name) + ">Style Sheet Preview</P></BODY></HTML>";
    // A true result means that the file could not be written.
    if (WriteFileAtomically(m_strPreviewPath, page))
        return; // the browser keeps its page
    // The path is the same each time, so the browser has to be told to load it again.
    if (m_pBrowser)
        m_pBrowser->Navigate(m_strPreviewPath);
}

// A selector that is no class, or no choice at all, changes only the buttons; the last preview
// stays on show.
void CApplyStyleSheetDlg::OnSelectionChange()
{
    const int selected = Selected();
    for (int id : {IDC_ASS_MODIFY, IDC_ASS_REMOVE, IDC_ASS_APPLY})
        EnableControl(id, selected >= 0);
    if (selected >= 0 && m_entries[selected].selector.front() == '.')
        WritePreview(m_entries[selected].selector);
}

int CApplyStyleSheetDlg::OnCommand(int id)
{
    // The handlers use both pointers unchecked. Without them OK and Cancel just give back their
    // own id, and the other commands do nothing.
    if (!m_pView || !m_pDocument)
        return id == IDOK || id == IDCANCEL ? id : 0;
    switch (id) {
    case IDOK:
        return OnOK();
    case IDCANCEL:
        return OnCancel();
    case IDC_ASS_LIST:
        OnSelectionChange();
        return 0;
    case IDC_ASS_NEW:
        OnNew();
        return 0;
    case IDC_ASS_MODIFY:
        OnModify();
        return 0;
    case IDC_ASS_REMOVE:
        OnRemove();
        return 0;
    case IDC_ASS_IMPORT:
        OnImport();
        return 0;
    case IDC_ASS_APPLY:
        // Ends in OnOK, so Apply answers IDOK just as the OK button does.
        return OnApply();
    default:
        return 0;
    }
}

// Must run before a handler's first change to the page. Only the first call in the dialog's life
// records a step; later changes rely on that one.
void CApplyStyleSheetDlg::RecordDialogStep()
{
    if (m_bUndoRecorded)
        return;
    // Set before the attempt, so a failed RecordUndo is not tried again. Only a step that was
    // recorded is counted, or Cancel would undo one more step than the dialog made.
    m_bUndoRecorded = true;
    if (Target().RecordUndo(UNDO_ACTION_PAGE, nullptr))
        ++m_nStepsRecorded;
}

// Adds a rule only if the editor is confirmed and yields declarations. The search for a free name
// is stricter than a test for equality: ".StyleSheet10" in the list also rules out number 1, since
// it begins with that name.
void CApplyStyleSheetDlg::OnNew()
{
    RecordDialogStep();
    StyleRecord record;
    std::string name;
    if (!RunStyleEditor(record, name, true, m_pView))
        return;
    std::vector<StyleDeclaration> declarations;
    StoreStyleRecord(record, declarations);
    const std::string block = FormatDeclarationBlock(declarations);
    if (block == "{}")
        return;
    // Unnamed: the first ".StyleSheet" + n that no entry begins with.
    for (int n = 0; name.empty(); ++n)
        if (FindPrefix("." + StyleSheetRuleName(n), -1) < 0)
            name = "." + StyleSheetRuleName(n);
    // Asked for only now that there is a rule to store, so a cancelled editor does not reach this
    // call.
    CElement* head = EnsurePageHead(*m_pView);
    if (!head)
        return;
    // The HEAD's last STYLE takes the rule; without one a new STYLE does.
    CStyleElement* style = nullptr;
    for (CTreeNode* child = head->GetTreeNode()->GetLastChild(); child && !style;
         child = child->GetPrevSibling())
        style = dynamic_cast<CStyleElement*>(child->GetElement());
    // The rule goes on a new line behind the existing text, so the rules already there keep their
    // order.
    if (style)
        SetStyleSheetText(*style, style->GetText() + "\n" + name + block);
    else if ((style = AppendStyleElement(*m_pView, *head)))
        SetStyleSheetText(*style, name + block);
    else
        return;
    // The index from AddEntry becomes the selection, which leaves the new rule chosen for Modify
    // or Apply.
    ShowList(AddEntry(name, style->GetTreeNode()));
    OnSelectionChange();
}

void CApplyStyleSheetDlg::OnModify()
{
    const int selected = Selected();
    if (selected < 0)
        return;
    RecordDialogStep();
    // A copy, because the entry may be erased further down and a reference into m_entries would
    // then dangle.
    const std::string selector = m_entries[selected].selector;
    CTreeNode* node = m_entries[selected].node;
    CElement* element = node ? node->GetElement() : nullptr;
    StyleRuleList* rules = StyleRulesOf(element);
    if (!rules)
        return;
    // Searched from the end, so among rules with the same selector the last one is edited, the one
    // that wins in the cascade.
    const auto rule = std::find_if(rules->rbegin(), rules->rend(), [&](const StyleRule& r) {
        return r.hasBlock && ListedSelector(r.selector) == selector;
    });
    if (rule == rules->rend())
        return;
    StyleRecord record;
    LoadStyleRecord(rule->declarations, record);
    std::string name = selector;
    if (!RunStyleEditor(record, name, false, m_pView))
        return;
    // A cancelled editor has returned by now with the rule untouched; from here on the sheet
    // changes.
    if (CTreeNode* root = m_pView->GetDisplayedRoot(); root && Target().Tree())
        Target().Tree()->InvalidateSubtree(root, true);
    element->NoteChange();
    StoreStyleRecord(record, rule->declarations);
    // Has to be set before StoreStyleRules, which goes by it to find the rule to write.
    rule->changed = true;
    // A new name may sort elsewhere, so the entry is taken out and added again: ".a" renamed to
    // ".z" moves behind ".m". An empty name from the editor keeps the old selector.
    if (!name.empty() && name != selector) {
        rule->selector = name;
        m_entries.erase(m_entries.begin() + selected);
        ShowList(AddEntry(name, node));
    }
    // Only the edited rule is written anew; a LINK's file follows on the
    // page's next save.
    StoreStyleRules(*element);
    OnSelectionChange();
}

void CApplyStyleSheetDlg::OnRemove()
{
    const int selected = Selected();
    if (selected < 0)
        return;
    RecordDialogStep();
    const std::string selector = m_entries[selected].selector;
    CTreeNode* node = m_entries[selected].node;
    CElement* element = node ? node->GetElement() : nullptr;
    StyleRuleList* rules = StyleRulesOf(element);
    if (!rules)
        return;
    const auto rule = std::find_if(rules->begin(), rules->end(), [&](const StyleRule& r) {
        return r.hasBlock && ListedSelector(r.selector) == selector;
    });
    if (rule == rules->end())
        return;
    element->NoteChange();
    // Worked out while the rule is still in the list, because the erase below destroys what
    // RemoveRuleText reads.
    std::string text = RemoveRuleText(element->GetText(), *rule);
    rules->erase(rule);
    // Rules the dialog does not list, such as "@import", count here too, so a sheet is deleted
    // only when nothing at all is left in it.
    if (!rules->empty()) {
        SetElementSheetText(*element, std::move(text));
    } else {
        element->SetText({});
        if (CPageTree* tree = Target().Tree())
            tree->DeleteNode(node, m_pView);
    }
    // The entry's node may have just been deleted, so the entry has to go before the list is shown
    // again.
    m_entries.erase(m_entries.begin() + selected);
    ShowList(-1);
    OnSelectionChange();
}

void CApplyStyleSheetDlg::OnImport()
{
    RecordDialogStep();
    if (ImportStyleSheet(Target()))
        ++m_nStepsRecorded;
    // An import can bring in a whole sheet, so the list is rebuilt instead of patched. Old indexes
    // mean nothing afterwards, hence no selection.
    FillList();
    ShowList(-1);
    OnSelectionChange();
}

// Only a selector that begins with "." is given to elements. For one such as "H1" nothing is
// applied, yet the dialog still ends through OnOK.
int CApplyStyleSheetDlg::OnApply()
{
    const int selected = Selected();
    if (selected >= 0) {
        RecordDialogStep();
        const std::string selector = m_entries[selected].selector;
        if (selector.front() == '.') {
            const std::string className = selector.substr(1);
            CPageTree* tree = Target().Tree();
            // Collected first and changed afterwards, so the walk through the selection is over
            // before ApplyClass touches the tree.
            std::vector<CElement*> subjects;
            for (CElement* e = tree ? tree->GetFirstSelected(m_pView, false) : nullptr; e;
                 e = tree->GetNextSelected(m_pView, false))
                subjects.push_back(e);
            // The current element may be null; ApplyClass then makes a paragraph to hold the
            // class.
            if (subjects.empty())
                subjects.push_back(Target().CurrentElement());
            for (CElement* subject : subjects)
                ApplyClass(subject, className);
        }
    }
    return OnOK();
}

void CApplyStyleSheetDlg::ApplyClass(CElement* element, const std::string& className)
{
    RecordDialogStep();
    CCommandTarget& target = Target();
    if (!element) {
        // No element to take the class: a new paragraph at the BODY's end.
        CElement* body = m_pView->GetPaneBodyElement();
        if (!body && EnsurePageHead(*m_pView))
            body = m_pView->GetPaneBodyElement();
        // The unique_ptr owns the paragraph until it is moved into AppendChild. The plain pointer
        // beside it is used afterwards only if the append succeeded.
        std::unique_ptr<CElement> made = body ? CreateElementOfTag(m_pDocument, TAG_P) : nullptr;
        element = made.get();
        if (!element || !m_pDocument->AppendChild(body, std::move(made)))
            return;
        m_pView->SetCurrentElement(element, true);
        target.SetModified(true);
        target.InvalidateElement(nullptr, true, false, false);
    }
    if (className.empty())
        return;
    // The paragraph the editor keeps around loose text (in a cell, say) is
    // never written: its class would be lost, so the element around it
    // takes the class.
    CElement* carrier = element->FindEnclosing(kClassTags, true);
    // Repeats because the element found further out may be implied as well. One without a parent
    // is taken as it is.
    while (carrier && carrier->IsImplied() && carrier->GetParentElement())
        carrier = carrier->GetParentElement()->FindEnclosing(kClassTags, true);
    if (!carrier) {
        target.SetModified(true);
        target.InvalidateElement(nullptr, true, false, false);
        return;
    }
    if (CPageTree* tree = target.Tree()) {
        tree->InvalidateParagraph(carrier, true);
        if (CTreeNode* root = m_pView->GetDisplayedRoot())
            tree->InvalidateSubtree(root, true);
    }
    carrier->NoteChange();
    // Containers take the class through SetClass; other elements hold it as a row among their kept
    // attributes.
    if (carrier->IsContainer()) {
        static_cast<CContainerElement*>(carrier)->SetClass(className);
    } else {
        // A kept CLASS gets the name, else one is kept while there is room.
        std::vector<ParsedAttribute> kept = carrier->GetKeptAttributes();
        const auto existing = std::find_if(kept.begin(), kept.end(), [](const ParsedAttribute& a) {
            return ascii::EqualsNoCase(a.name, "CLASS");
        });
        // The old rows are dropped and the full list set again with the new value in its old
        // place, so no second CLASS arises.
        if (existing != kept.end()) {
            existing->value = QuotedText(className);
            carrier->DropKeptAttributes();
            carrier->SetAttributes(kept);
        } else if (kept.size() < kMaxKeptAttributes) {
            // Reached with up to 19 rows kept. With 20 and no CLASS among them, the element stays
            // without the class.
            const ParsedAttribute row{ATTR_CLASS, "CLASS", QuotedText(className)};
            carrier->SetAttributes({&row, 1});
        }
    }
    target.SetModified(true);
    target.InvalidateElement(nullptr, true, false, false);
}

void CApplyStyleSheetDlg::FinishChange()
{
    FinishStyleSheetChange(Target());
}

int CApplyStyleSheetDlg::OnOK()
{
    FinishChange();
    return IDOK;
}

// A New followed by a successful Import leaves the counter at 2, so undo runs twice and the
// counter ends at 0.
int CApplyStyleSheetDlg::OnCancel()
{
    // Every step the dialog's changes recorded (an Import records one of
    // its own after the dialog's) is taken back, newest first.
    for (; m_nStepsRecorded > 0; --m_nStepsRecorded)
        OnEditUndo(Target());
    return IDCANCEL;
}
