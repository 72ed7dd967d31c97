// The document's page commands: redraw, the current element's name, the
// list commands, Edit Mode and the commands passed on to the view, and
// the editing operations other commands call (loading a frame's page,
// inserting a table or a script component).
#include <algorithm>
#include <cstdio>

#include "elements/ListElements.h"
#include "elements/ElementClass.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/CommandIds.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/InputView.h"

namespace {

// The list styles: their commands, list tag and TYPE, by index.
struct ListStyle {
    int command;
    int tag;
    // Held without quotes and compared with case kept, since "A" and "a", or "I" and "i", are
    // different list styles.
    const char* type;
};
// The position in this table is also what m_nListStyle holds, and GetListStyleState indexes with
// it directly, so every index stored there must lie inside the table.
constexpr ListStyle kListStyles[] = {
    {ID_LIST_DISC, TAG_UL, "DISC"}, {ID_LIST_CIRCLE, TAG_UL, "CIRCLE"}, {ID_LIST_SQUARE, TAG_UL, "SQUARE"}, {ID_LIST_NUMBERED, TAG_OL, "1"},
    {ID_LIST_UPPER_ALPHA, TAG_OL, "A"},    {ID_LIST_LOWER_ALPHA, TAG_OL, "a"},      {ID_LIST_UPPER_ROMAN, TAG_OL, "I"},      {ID_LIST_LOWER_ROMAN, TAG_OL, "i"},
};

// A command that is not in the table gives -1, so a caller tests the result before using it as an
// index.
int ListStyleIndex(int command)
{
    for (int i = 0; i < static_cast<int>(std::size(kListStyles)); ++i)
        if (kListStyles[i].command == command)
            return i;
    return -1;
}

// The commands that turn paragraphs into a list (the others insert one).
bool IsConvertingListCommand(int command)
{
    return command == CPageTree::kNumberListCommand || command == CPageTree::kRomanListCommand ||
           command == CPageTree::kBulletListCommand;
}

// A null view counts as not being in source mode, so a caller that needs a view has to test for it
// separately.
bool InSourceMode(const CInputView* view)
{
    return view && view->InSourceMode();
}

// A list's TYPE as held, without its quotes.
std::string ListType(const CElement* element)
{
    if (auto* ol = dynamic_cast<const COrderedListElement*>(element))
        return StripQuotes(std::string(ol->m_strType));
    if (auto* ul = dynamic_cast<const CUnorderedListElement*>(element))
        return StripQuotes(std::string(ul->m_strType));
    // Null and elements that are no list end here. The empty text matches none of the TYPEs in
    // kListStyles.
    return {};
}

// A null type accepts any list of the given tag. Otherwise the TYPE must match exactly, case
// included, and a list without a TYPE does not match.
bool IsListOf(const CElement* element, int tag, const char* type)
{
    return element && element->GetTagCode() == tag && (!type || ListType(element) == type);
}

} // namespace

void CRazoruDoc::OnRedrawViews(CInputView* view)
{
    if (!view || InSourceMode(view) || !m_pPageTree)
        return;
    // The document's own view is redrawn as well, but only once when it is the view passed in.
    std::vector<CInputView*> views{view};
    if (m_pEditView && m_pEditView != view)
        views.push_back(m_pEditView);
    for (CInputView* v : views) {
        // A view that shows nothing yet gets the page's HTML node, or the tree's root while the
        // page has no HTML element.
        if (!v->GetDisplayedRoot())
            v->SetDisplayedRoot(GetHtmlNode() ? GetHtmlNode() : m_pPageTree->GetRoot());
        v->InvalidateElement(nullptr, true, false, false);
    }
}

std::string CRazoruDoc::DescribeCurrentElement(CInputView* view) const
{
    const CElement* current = view ? view->GetCurrentElement() : nullptr;
    if (!current)
        return "No CurrentNode";
    const std::string name = current->GetTagName();
    if (!name.empty())
        return name;
    // The longest int takes 11 characters, so with "ID - " and the end mark 17 bytes are used at
    // most.
    char text[32];
    std::snprintf(text, sizeof text, "ID - %d", current->GetTagCode());
    return text;
}

void CRazoruDoc::OnShowCurrentElement(CInputView* view)
{
    GetPromptService().MessageBox(DescribeCurrentElement(view), PromptButtons::OK, PromptIcon::None);
}

// Serves all the list style commands: it remembers the style, then either inserts a new list or
// turns the selected paragraphs, or the current one, into a list.
void CRazoruDoc::OnListStyle(CInputView* view, int command)
{
    const int index = ListStyleIndex(command);
    if (index < 0)
        return;
    // Both are set before the view is tested, so the choice is kept even without a view.
    // InsertList takes its style from s_nLastListCommand and therefore must run after this.
    m_nListStyle = index;
    s_nLastListCommand = command;
    if (!view || !m_pPageTree)
        return;
    if (!IsConvertingListCommand(command)) {
        InsertList(view);
        return;
    }
    CPageTree* tree = m_pPageTree.get();
    // Recorded before the skeleton is built or a paragraph is moved. The insert branch above does
    // not come here because InsertList records its own step.
    tree->RecordPageStep(view, 2, 1);
    if (!view->GetCurrentElement() && !m_pBodyElement)
        BuildPageSkeleton(view, false);
    CTreeNode* root = view->GetDisplayedRoot() ? view->GetDisplayedRoot() : tree->GetRoot();
    // Bit 1 of the mark word means "already handled by this command". A bit left from an earlier
    // run would make the loop below skip elements.
    CPageTree::ClearMarkBits(root, 1);
    // The selected elements are taken first, by serial: the command moves
    // paragraphs, which would lose the selection walk's place.
    std::vector<int> selected;
    for (CElement* e = tree->GetFirstSelected(view, false); e; e = tree->GetNextSelected(view, false))
        selected.push_back(e->GetSerial());
    if (!selected.empty()) {
        for (int serial : selected) {
            // Looked up again for each serial, because applying the command to an earlier element
            // may have changed the tree. One that is no longer found is skipped.
            CElement* e = FindElementBySerial(view, serial);
            const int tag = e ? e->GetTagCode() : 0;
            if (!e || tag == TAG_OL || tag == TAG_UL || tag == TAG_COMMENT)
                continue;
            CPageTree::MarkSubtreeVisited(e->GetTreeNode());
            // Already taken along with an earlier selected element of the same paragraph.
            if (e->GetMarkWord() & 1)
                continue;
            // The other selected elements of this paragraph go with it.
            if (CElement* p = CPageTree::FindAncestorWithTags(e, TAG_P)) {
                // Marked before the command is applied. With two text runs of one P selected, the
                // first run brings in the whole P and the second is then passed over, so the
                // paragraph is not converted twice.
                p->SetMarkWord(p->GetMarkWord() | 1);
                CPageTree::SetMarkBits(p->GetTreeNode(), 1, 0);
            }
            tree->ApplyListCommand(e, command, view, root);
        }
    } else {
        CElement* current = view->GetCurrentElement();
        tree->ApplyListCommand(current, command, view, root);
        // When the current element is still a P after the command, the caret is put into a text
        // inside it instead of staying on the P itself.
        if (current && current->GetTagCode() == TAG_P && current->GetTreeNode())
            if (CTreeNode* text = CPageTree::FindDescendantWithTags(current->GetTreeNode(), TAG_TEXT))
                view->PlaceCaretInElement(text->GetElement(), 1);
    }
    view->m_pass.m_needsLayout = true;
    view->SetModified(true);
    SetModified(true);
    view->InvalidateElement(nullptr, true, false, false);
}

// Inserts a list of the last chosen style with one item and leaves the caret in that item. Returns
// null when no list could be made, and the bare list when only its item failed.
CElement* CRazoruDoc::InsertList(CInputView* view)
{
    const int index = ListStyleIndex(s_nLastListCommand);
    if (!view || index < 0)
        return nullptr;
    const ListStyle& style = kListStyles[index];
    if (m_pPageTree)
        m_pPageTree->RecordUndo(view, UNDO_ACTION_PAGE, nullptr, 1);
    CElement* list = view->InsertNewElement(nullptr, style.tag, 0, false);
    if (!list)
        return nullptr;
    if (m_pPageTree)
        m_pPageTree->KeepBlockOutOfParagraph(list, view);
    CElement* item = view->InsertNewElement(list, TAG_LI, PLACE_LAST_CHILD, false);
    if (!item)
        return list;
    TextFormat format;
    GetCharFormat(format);
    // A no-break space in UTF-8 gives the empty item a text run that can hold the caret.
    CTreeNode* node = AppendChild(item, view->MakeTextRun("\xC2\xA0", format, true));
    const ParsedAttribute type{ATTR_TYPE, "TYPE", style.type};
    list->NoteChange();
    list->SetAttributes(std::span<const ParsedAttribute>(&type, 1));
    // If the text run was not linked, the item itself takes the caret.
    CElement* placeholder = node ? node->GetElement() : item;
    view->SetCurrentElement(placeholder, false);
    CPageTree::SetCaretAtEdge(placeholder, 1);
    view->m_pass.m_needsLayout = true;
    view->InvalidateElement(placeholder, false, true, false);
    view->SetModified(true);
    SetModified(true);
    return list;
}

// Works out the menu state in three groups: styles checked by the last choice, styles checked by
// the list around the caret, and those that are also enabled or disabled here.
CRazoruDoc::PageCommandState CRazoruDoc::GetListStyleState(CInputView* view, int command) const
{
    PageCommandState state;
    const CElement* current = view ? view->GetCurrentElement() : nullptr;
    switch (command) {
    case ID_LIST_UPPER_ALPHA:
    case ID_LIST_LOWER_ALPHA:
    case ID_LIST_LOWER_ROMAN:
        // Reflects the style last chosen through OnListStyle, not the list at the caret.
        state.checked = kListStyles[m_nListStyle].command == command;
        return state;
    case ID_LIST_DISC:
    case ID_LIST_CIRCLE: {
        const char* type = command == ID_LIST_DISC ? "DISC" : "CIRCLE";
        // The current element counts if it is a list itself; otherwise its list ancestor is taken.
        // OL is searched for too, so that an OL nested in a UL is judged as an OL and leaves both
        // bullet styles unchecked.
        const CElement* list =
            current && (current->GetTagCode() == TAG_UL || current->GetTagCode() == TAG_OL)
                ? current
                : CPageTree::FindAncestorWithTags(const_cast<CElement*>(current), TAG_UL, TAG_OL);
        state.checked = IsListOf(list, TAG_UL, type);
        return state;
    }
    case ID_LIST_NUMBERED:
    case ID_LIST_UPPER_ROMAN:
    case ID_LIST_SQUARE:
        break;
    default:
        return state;
    }
    state.enabled = view && !InSourceMode(view) && !m_bPreviewDocument;
    if (!current)
        return state;
    // TD and TH are in the search so that it stops at a table cell: for text in a cell of a table
    // inside a UL, the cell is found and the outer list does not count.
    const CElement* around =
        CPageTree::FindAncestorWithTags(const_cast<CElement*>(current), TAG_UL, TAG_OL, TAG_TD, TAG_TH);
    // The current element must itself be a SQUARE list, while an enclosing UL counts whatever its
    // TYPE.
    if (command == ID_LIST_SQUARE)
        state.checked = IsListOf(current, TAG_UL, "SQUARE") || IsListOf(around, TAG_UL, nullptr);
    else {
        const char* type = command == ID_LIST_NUMBERED ? "1" : "I";
        state.checked = IsListOf(current, TAG_OL, type) || IsListOf(around, TAG_OL, type);
    }
    return state;
}

void CRazoruDoc::OnEditMode(CInputView* view)
{
    if (!view || !view->WindowLink())
        return;
    // A frame pane of a frameset page shows the frameset's own source.
    const bool framePane = m_bFrameset && FindFrameOfView(view);
    // The command is only posted here; the window switches the mode when it handles it.
    view->WindowLink()->PostCommand(framePane ? ID_FRAMESET_SOURCE : ID_VIEW_SOURCE);
}

CRazoruDoc::PageCommandState CRazoruDoc::GetEditModeState(CInputView* view) const
{
    PageCommandState state;
    if (m_bPreviewDocument || !view) {
        state.enabled = false;
        return state;
    }
    state.checked = InSourceMode(view);
    // The text names the mode the command leads to, so source mode offers "View Page".
    state.text = LoadStringOr(state.checked ? IDS_VIEW_PAGE : IDS_VIEW_HTML_SOURCE,
                              state.checked ? "&View Page\tCtrl+E" : "&View HTML Source\tCtrl+E");
    return state;
}

// Returns 0 for a command that is not passed on. ForwardToView relies on this, so no target in the
// table may be 0.
int CRazoruDoc::ForwardedViewCommand(int command)
{
    static const std::pair<int, int> kForwarded[] = {
        {ID_FRAME_SAVE, ID_VIEW_FRAME_SAVE}, {ID_FRAME_DELETE, ID_VIEW_FRAME_DELETE}, {ID_FRAME_SET_SOURCE, ID_VIEW_FRAME_SET_SOURCE}, {ID_FRAME_EMPTY, ID_VIEW_FRAME_EMPTY}, {ID_FRAME_ADD_ROW, ID_VIEW_FRAME_ADD_ROW},
        {ID_FRAME_ADD_COLUMN, ID_VIEW_FRAME_ADD_COLUMN}, {ID_FRAME_SET_PARENT_SOURCE, ID_VIEW_FRAME_SET_PARENT_SOURCE}, {ID_EDIT_FIND, ID_VIEW_FIND}, {ID_EDIT_FIND_NEXT, ID_VIEW_FIND_NEXT}, {ID_EDIT_REPLACE, ID_VIEW_REPLACE},
    };
    for (const auto& [from, to] : kForwarded)
        if (from == command)
            return to;
    return 0;
}

bool CRazoruDoc::ForwardToView(CInputView* view, int command)
{
    const int posted = ForwardedViewCommand(command);
    // The document's own view takes the command even when another view is passed in.
    CInputView* target = m_pEditView ? m_pEditView : view;
    if (!posted || !target || !target->WindowLink())
        return false;
    target->WindowLink()->PostCommand(posted);
    return true;
}

CElement* CRazoruDoc::FindElementBySerial(CInputView* view, int serial) const
{
    if (!m_pPageTree)
        return nullptr;
    // Only the page shown in the view is searched, so an element of another page is not found
    // through this view. Without a shown page the whole tree is walked.
    CTreeNode* root = view && view->GetDisplayedRoot() ? view->GetDisplayedRoot() : m_pPageTree->GetRoot();
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
        if (CElement* e = n->GetElement(); e && e->GetSerial() == serial)
            return e;
    return nullptr;
}

bool CRazoruDoc::IsRuleOrTable(int tagCode)
{
    return tagCode == TAG_HR || tagCode == TAG_TABLE;
}
