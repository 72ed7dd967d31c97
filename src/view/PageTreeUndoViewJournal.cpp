// Undo steps as operation logs: a step opens a journal that records the
// page's changes until the next step, and Undo and Redo replay it
// backwards. A frameset page, whose panes keep lists of their own over one
// page, keeps the copying steps.
#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/UndoJournal.h"
#include "model/UndoStep.h"
#include "text/Source.h"
#include "util/AppHoldings.h"
#include "view/InputView.h"

namespace {

// The undo lists hold at most this many bytes of saved fields and kept
// subtrees (besides the step count the options set); the oldest steps go.
constexpr std::size_t kUndoByteLimit = 64u << 20;

// Checking mode (VIVADOV_UNDO_CHECK=1, set for the test suite): each step
// also keeps the page as it found it, and each replay compares the page
// with it.
bool UndoCheckingOn()
{
    static const bool on = [] {
        const char* value = std::getenv("VIVADOV_UNDO_CHECK");
        return value && value[0] == '1';
    }();
    return on;
}

// After a replay under the tree's root: the document's HEAD and BODY are
// the page's HTML node's, when the replay took the ones it named out.
void FindSkeletonAfterReplay(CPageTree& tree, CRazoruDoc& doc)
{
    if (tree.IsInPage(doc.m_pHeadElement) && tree.IsInPage(doc.m_pBodyElement))
        return;
    CTreeNode* html = nullptr;
    for (CTreeNode* n = tree.GetRoot() ? tree.GetRoot()->GetFirstChild() : nullptr; n && !html; n = n->GetNextSibling())
        if (n->GetTagCode() == TAG_HTML)
            html = n;
    doc.m_pHeadElement = doc.m_pBodyElement = nullptr;
    for (CTreeNode* n = html ? html->GetFirstChild() : nullptr; n; n = n->GetNextSibling()) {
        if (n->GetTagCode() == TAG_HEAD && !doc.m_pHeadElement)
            doc.m_pHeadElement = n->GetElement();
        else if ((n->GetTagCode() == TAG_BODY || n->GetTagCode() == TAG_FRAMESET) && !doc.m_pBodyElement)
            doc.m_pBodyElement = n->GetElement();
    }
}

} // namespace

bool CPageTree::UsesJournal(const CInputView* view) const
{
    return view && m_pDocument && !m_pDocument->m_bFrameset && !m_bCopyingSteps;
}

std::string CPageTree::MakeUndoCheckImage(CInputView* view)
{
    std::string image;
    CSource out(m_pDocument, view);
    out.BeginOutput(true);
    WriteSourceRtf(view, nullptr, out);
    out.EndOutput(image);
    image += "\n-- serials:";
    for (int serial : MakeSubtreeSerialList(ViewRootNode(view)))
        image += ' ' + std::to_string(serial);
    // A page without a current element gets its BODY as the current one.
    const CElement* current = view->GetCurrentElement();
    if (!current)
        if (CTreeNode* body = ViewBodyNode(view))
            current = body->GetElement();
    image += "\n-- selected:";
    for (CElement* e = GetFirstSelected(view, false); e; e = GetNextSelected(view, false))
        image += ' ' + std::to_string(e->GetSerial());
    image += "\n-- current: " + std::to_string(current ? current->GetSerial() : 0);
    if (current)
        image += " caret " + std::to_string(current->GetCaretColumn()) + ' ' +
                 std::to_string(current->GetCaretOffset()) + ' ' + std::to_string(current->GetCaretLine());
    return image;
}

void CPageTree::CheckReplayedPage(CInputView* view, const std::string& expected)
{
    if (!UndoCheckingOn() || expected.empty())
        return;
    const std::string now = MakeUndoCheckImage(view);
    if (now == expected)
        return;
    size_t at = 0;
    while (at < now.size() && at < expected.size() && now[at] == expected[at])
        ++at;
    const size_t from = at > 200 ? at - 200 : 0;
    std::fprintf(stderr,
                 "undo check: the replayed page differs at byte %zu\n-- expected:\n%s\n-- found:\n%s\n", at,
                 expected.substr(from, 600).c_str(), now.substr(from, 600).c_str());
    std::abort();
}

void CPageTree::DropOrphanJournal()
{
    if (!m_orphanJournal)
        return;
    if (m_pJournal == m_orphanJournal.get())
        m_pJournal = nullptr;
    // What it kept is named by no step any more.
    CloseJournal(*m_orphanJournal);
    m_orphanJournal.reset();
}

void CPageTree::ReopenNewestJournal(CInputView* view)
{
    UndoList& undo = *view->GetUndoList();
    const bool redoable = !view->GetRedoList()->empty();
    if (m_pJournal && m_pJournal != m_orphanJournal.get())
        CloseJournal(*m_pJournal);
    m_pJournal = nullptr;
    if (!undo.empty() || !redoable)
        DropOrphanJournal();
    if (!undo.empty() && undo.back().journal) {
        m_pJournal = undo.back().journal.get();
    } else if (redoable) {
        // Steps to redo name nodes of the page: while they exist, nothing
        // taken out of the page is freed.
        if (!m_orphanJournal)
            m_orphanJournal = MakeJournal();
        m_pJournal = m_orphanJournal.get();
    }
    m_nJournalTailMark = m_pJournal ? m_pJournal->ops.size() : 0;
}

bool CPageTree::PageChangedSinceReplay() const
{
    // Only a link change matters: fields a layout rewrote (a form field's
    // shown value, say) leave the steps to redo fitting the page.
    if (!m_pJournal)
        return false;
    for (size_t i = m_nJournalTailMark; i < m_pJournal->ops.size(); ++i)
        if (m_pJournal->ops[i].kind != JournalOp::FIELDS)
            return true;
    return false;
}

void CPageTree::KeepSelection(CInputView* view, CUndoJournal& journal)
{
    for (CElement* e = GetFirstSelected(view, false); e; e = GetNextSelected(view, false))
        journal.selection.push_back(
            {e, e->GetCaretColumn(), e->GetCaretOffset(), e->GetCaretLine(), e->Selection()});
}

void CPageTree::KeepFieldsOfEditedElements(CInputView* view)
{
    // What a command edits besides links and text is almost always the
    // current or a selected element, or one around it: their fields are
    // kept up front (the setters keep the rest when first called).
    // (Up to the BODY: its own and the page's fields change through the
    // setters, and keeping them would make every undo a whole relayout.)
    auto keepWithAncestors = [&](CElement* e) {
        for (CTreeNode* n = e ? e->GetTreeNode() : nullptr; n && n->GetElement(); n = n->GetParent()) {
            const int tag = n->GetTagCode();
            if (tag == TAG_BODY || tag == TAG_HTML || !n->GetParent() ||
                m_pJournal->savedElements.contains(n->GetElement()))
                break;
            JournalFields(n->GetElement());
        }
    };
    keepWithAncestors(view->GetCurrentElement());
    // The object whose properties a dialog shows.
    if (const CAppHoldings* app = AppHoldings())
        keepWithAncestors(app->m_pCurrentObject);
    for (CElement* e = GetFirstSelected(view, false); e; e = GetNextSelected(view, false))
        keepWithAncestors(e);
}

void CPageTree::RecordJournalStep(CInputView* view, int action, CTreeNode* inserted)
{
    // An edit empties the redo list; what its steps kept goes with them.
    FreeUndoList(*view->GetRedoList());
    DropOrphanJournal();
    if (m_pJournal)
        CloseJournal(*m_pJournal);
    m_pJournal = nullptr;
    if ((action & 0xFFFF) == UNDO_ACTION_PAGE)
        EnsurePageSkeleton(view);
    UndoStep step;
    step.kindWord = JournalStepKind(action);
    FillUndoHeader(view, step, false);
    step.journal = MakeJournal();
    CUndoJournal* journal = step.journal.get();
    journal->current = view->GetCurrentElement();
    KeepSelection(view, *journal);
    const int code = action & 0xFFFF;
    const bool afterTheChange = code == UNDO_ACTION_INSERTION || code == UNDO_ACTION_INSERTED_CHILDREN ||
                                code == UNDO_ACTION_ADDED_CHILDREN;
    if (UndoCheckingOn() && !afterTheChange)
        journal->checkImage = MakeUndoCheckImage(view);
    view->GetUndoList()->push_back(std::move(step));
    m_pJournal = journal;
    if (code != UNDO_ACTION_ADDED_CHILDREN && afterTheChange && inserted) {
        // An insertion is recorded once made: the log starts with the link
        // it made (of the node, or of its children).
        if (code == UNDO_ACTION_INSERTION && inserted->m_pParent)
            JournalRun(JournalOp::LINKED, inserted, inserted, inserted->m_pParent,
                       inserted->GetPrevSibling());
        else if (code == UNDO_ACTION_INSERTED_CHILDREN && inserted->m_pFirstChild)
            JournalRun(JournalOp::LINKED, inserted->m_pFirstChild, inserted->GetLastChild(), inserted,
                       nullptr);
    } else if (code == UNDO_ACTION_ADDED_CHILDREN) {
        // Children added under the anchor (the BODY when none) are marked
        // with mark word 1 once added: each is logged as linked.
        CTreeNode* anchor = inserted ? inserted : ViewBodyNode(view);
        for (CTreeNode* c = anchor ? anchor->m_pFirstChild : nullptr; c; c = c->m_pNextSibling)
            if (c->GetElement() && c->GetElement()->GetMarkWord() == 1)
                JournalRun(JournalOp::LINKED, c, c, anchor, c->GetPrevSibling());
    }
    KeepFieldsOfEditedElements(view);
}

int CPageTree::JournalStepKind(int action) const
{
    // A logged step keeps the kind a copying step of the action would have.
    switch (action & 0xFFFF) {
    case UNDO_ACTION_DELETION:
        return UNDO_KIND_DELETION | m_nUndoMerge;
    case UNDO_ACTION_ELEMENT:
        return UNDO_KIND_ELEMENT;
    case UNDO_ACTION_BLOCK:
        return UNDO_KIND_BLOCK;
    case UNDO_ACTION_INSERTION:
    case UNDO_ACTION_INSERTED_CHILDREN:
        return UNDO_KIND_INSERTION | m_nUndoMerge;
    case UNDO_ACTION_ATTRIBUTES:
        return UNDO_KIND_ATTRIBUTES | m_nUndoMerge;
    case UNDO_ACTION_TEXT_FORMAT:
        return UNDO_KIND_TEXT_FORMAT | m_nUndoMerge;
    case UNDO_ACTION_SELECTION:
        return UNDO_KIND_SELECTION | m_nUndoMerge;
    case UNDO_ACTION_ELEMENT_FORMAT:
        return UNDO_KIND_ELEMENT_FORMAT | m_nUndoMerge;
    case UNDO_ACTION_REMOVED_CHILDREN:
        return UNDO_KIND_REMOVED_CHILDREN;
    case UNDO_ACTION_ADDED_CHILDREN:
        return UNDO_KIND_ADDED_CHILDREN | kUndoMergeBit;
    default:
        return UNDO_KIND_PAGE;
    }
}

void CPageTree::TrimUndoList(CInputView* view, size_t stepLimit)
{
    UndoList& undo = *view->GetUndoList();
    auto bytesOf = [](const UndoList& list) {
        return std::accumulate(
            list.begin(), list.end(), std::size_t{0},
            [](std::size_t sum, const UndoStep& s) { return sum + (s.journal ? s.journal->bytes : 0); });
    };
    while (undo.size() > stepLimit || (undo.size() > 1 && bytesOf(undo) > kUndoByteLimit)) {
        // A freed journal that was open stops recording (its owner slot).
        FreeUndoStep(undo.front());
        undo.pop_front();
    }
}

void CPageTree::ReplayJournalStep(CInputView* view, UndoStep& step, int direction)
{
    if (m_pJournal)
        CloseJournal(*m_pJournal);
    UndoStep inverse;
    inverse.kindWord = step.Kind() | m_nUndoMerge;
    FillUndoHeader(view, inverse, false);
    inverse.journal = MakeJournal();
    CUndoJournal* replayed = inverse.journal.get();
    replayed->current = view->GetCurrentElement();
    KeepSelection(view, *replayed);
    if (UndoCheckingOn())
        replayed->checkImage = MakeUndoCheckImage(view);
    m_pJournal = replayed;
    std::vector<ReplayedNode> changed;
    ReplayJournalBackwards(*step.journal, changed);
    CloseJournal(*replayed);
    m_pJournal = nullptr;

    // The page is back as the step found it, with its selection and the
    // element then current current again.
    CTreeNode* root = ViewRootNode(view);
    if (root)
        ClearSelectionFlags(root, false);
    view->m_caret.m_pFirstSelected = nullptr;
    view->m_caret.m_bFirstSelectedValid = false;
    for (const CUndoJournal::SelectedElement& r : step.journal->selection) {
        if (!IsInPage(r.element))
            continue;
        r.element->SetSelected(true);
        r.element->SetCaret(r.caretColumn, r.caretOffset, r.caretLine);
        r.element->Selection() = r.range;
    }
    CElement* current = step.journal->current;
    if (!IsInPage(current)) {
        CTreeNode* body = ViewBodyNode(view);
        current = body ? body->GetElement() : nullptr;
    }
    view->SetCurrentElement(current, true);
    // The document's HEAD and BODY are those back in the page (one the
    // replay took out lives on only in a step, which may be freed).
    if (m_pDocument && root && root != m_pRoot && root->HasChildren())
        m_pDocument->BuildPageSkeleton(view, false);
    else if (m_pDocument)
        FindSkeletonAfterReplay(*this, *m_pDocument);
    CheckReplayedPage(view, step.journal->checkImage);
    PutCaretIntoParagraph(view, current);
    AppendUndoStep(view, std::move(inverse), direction == 1 ? 1 : 2, 0);
    ReopenNewestJournal(view);

    // Only what the replay changed is laid out again: the next layout
    // starts at the first block it touched (the whole page when the BODY
    // itself changed).
    // A block taken out of the BODY told the view's layout states as it
    // left: the BODY itself need not be laid out again for it.
    const CTreeNode* body = ViewBodyNode(view);
    for (const ReplayedNode& r : changed) {
        CElement* e = r.node->GetElement();
        if (!e || (r.lostChildren && r.node == body) || !IsInPage(e))
            continue;
        if (r.subtree)
            InvalidateSubtree(r.node, true);
        view->InvalidateElement(e, false, false, false);
    }
    view->InvalidateClientArea();
}

void CPageTree::DiscardNewestStep(CInputView* view)
{
    UndoList& undo = *view->GetUndoList();
    if (undo.empty())
        return;
    UndoStep& newest = undo.back();
    if (newest.journal && !newest.journal->Empty()) {
        // What the step recorded is on the page: it joins the step before
        // (or the orphan log) so that nothing the page lost is freed.
        CloseJournal(*newest.journal);
        CUndoJournal* into = nullptr;
        if (undo.size() > 1 && std::prev(undo.end(), 2)->journal) {
            into = std::prev(undo.end(), 2)->journal.get();
        } else {
            if (!m_orphanJournal)
                m_orphanJournal = MakeJournal();
            into = m_orphanJournal.get();
        }
        for (JournalOp& op : newest.journal->ops)
            into->ops.push_back(std::move(op));
        into->savedElements.merge(newest.journal->savedElements);
        into->bytes += newest.journal->bytes;
        newest.journal->ops.clear();
        newest.journal->owned.clear();
        m_pJournal = into;
    }
    FreeUndoStep(newest);
    undo.pop_back();
    if (!m_pJournal && !undo.empty())
        ReopenNewestJournal(view);
}
