// Selection walks (each selected element once, through the visited marks),
// the splitting of a text run at its selection, and the mark-word bits that
// let a command flag elements and then delete or copy the flagged ones.
// Every walk is a loop.
#include <algorithm>
#include <utility>
#include <vector>

#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"

namespace {

// Finds the selected elements of a view one at a time, cuts text runs at the edges of their
// selection, and deletes flagged content. The walks share two pieces of state: the visited mark on
// each element, which stops it being returned twice, and one walk cursor, which lets the next call
// go on from the last hit. A "first" call clears both before it searches, and the "next" calls
// build on what it leaves. Commands then set bits in the mark word with MarkSelectedElements, and
// DeleteMarkedLeaves acts on those bits from the leaves upwards.
bool IsObjectTag(int tag)
{
    return tag == TAG_APPLET || tag == TAG_OBJECT;
}

bool HasEmptyTextSelection(const CElement& e)
{
    return e.IsTextRun() && e.Selection().endOffset == e.Selection().startOffset;
}

// Puts a reversed range (start after end) in order.
void OrderRange(ElementRange& r)
{
    // Offsets alone decide the order; columns and lines are swapped along with them so that each
    // end keeps its own position.
    if (r.startOffset <= r.endOffset)
        return;
    std::swap(r.startColumn, r.endColumn);
    std::swap(r.startOffset, r.endOffset);
    std::swap(r.startLine, r.endLine);
}

// The selected offsets of a run, in order and within its text.
std::pair<int, int> SelectedOffsets(CElement& run)
{
    OrderRange(run.Selection());
    const int n = static_cast<int>(run.GetText().size());
    // The stored range is put in order but not clamped; only the returned pair is. With five
    // characters and a range of 7 to 2, the range becomes 2 to 7 and the result is 2 and 5.
    const int s = std::clamp(run.Selection().startOffset, 0, n);
    const int e = std::clamp(run.Selection().endOffset, s, n);
    return {s, e};
}

} // namespace

// Climbs from node until some ancestor has a next sibling, which skips everything below node. It
// stops at scope before looking at scope's siblings, so the result stays inside scope, and it is
// null when node is scope itself.
CTreeNode* CPageTree::NextAfterSubtree(const CTreeNode* node, const CTreeNode* scope)
{
    for (const CTreeNode* n = node; n && n != scope; n = n->GetParent())
        if (n->GetNextSibling())
            return n->GetNextSibling();
    return nullptr;
}

// --- Walks --------------------------------------------------------------------------

CElement* CPageTree::FindSelectedFrom(CTreeNode* from, const CTreeNode* scope, bool skipObjects)
{
    // The start node is tested too. On a resumed walk it is the last hit, whose visited mark makes
    // the loop pass over it.
    for (CTreeNode* n = from; n;) {
        CElement* e = n->GetElement();
        if (e && e->IsSelected() && !e->IsVisited()) {
            if (!HasEmptyTextSelection(*e)) {
                e->SetVisited(true);
                return e;
            }
            // A selected run with equal offsets holds nothing to return, so the search deselects
            // it and moves on. A search can therefore change the selection, even when it returns
            // null.
            e->SetSelected(false);
            e->SetSavedSelected(false);
            e->SetVisited(false);
        }
        // An object that is itself selected is still returned; only its content is skipped. The
        // step depends on the tag and not on the visited mark, so a walk resumed at an object also
        // goes past its content.
        n = skipObjects && e && IsObjectTag(e->GetTagCode()) ? NextAfterSubtree(n, scope) : NextInOrder(n, scope);
    }
    return nullptr;
}

CElement* CPageTree::FindNextSelectedFrom(CTreeNode* node, bool skipObjects)
{
    return FindSelectedFrom(node, node, skipObjects);
}

void CPageTree::RestartWalks(CTreeNode* root)
{
    ClearVisitedMarks(root);
    m_walkCursor = {};
}

// Gives the node to go on from, or null when the cursor no longer fits the view, the root or the
// current set of visited marks. Null costs time but loses nothing: the caller starts again at the
// root, and the marks hide what was already returned.
CTreeNode* CPageTree::ResumePoint(const CLayoutContext* view, const CTreeNode* root, WalkKind kind) const
{
    const WalkCursor& c = m_walkCursor;
    if (!c.node || c.view != view || c.root != root || c.clears != s_nVisitedMarkClears || !c.node->GetElement() ||
        !c.node->GetElement()->IsVisited())
        return nullptr;
    // A walk that skipped objects can't be resumed as one that enters them, since it may have left
    // unvisited elements inside an object behind it. A restart from the root picks those up.
    if (c.kind == kind)
        return c.node;
    // A walk that entered objects may go on without entering them, unless
    // it stands inside one now.
    if (c.kind != WalkKind::Selected || kind != WalkKind::SelectedSkippingObjects)
        return nullptr;
    for (const CTreeNode* a = c.node->GetParent(); a; a = a->GetParent()) {
        if (IsObjectTag(a->GetTagCode()))
            return nullptr;
        if (a == root)
            break;
    }
    return c.node;
}

void CPageTree::KeepWalkCursor(const CLayoutContext* view, const CTreeNode* root, CElement* found, WalkKind kind)
{
    // The cursor is emptied first, so a walk that found nothing leaves none, and the next call
    // searches from the root.
    m_walkCursor = {};
    if (found && found->GetTreeNode())
        m_walkCursor = {view, root, found->GetTreeNode(), kind, s_nVisitedMarkClears};
}

bool CPageTree::CachedFirstSelected(CLayoutContext* view, const CTreeNode* root, CElement** element)
{
    const SelectionCacheRef cache = ViewSelectionCache(view);
    // The answer holds only for the same root and an unchanged selection count. A cached null is a
    // valid answer as well, meaning that nothing was selected, so the return value and not the
    // element tells whether the cache was used.
    if (!*cache.valid || *cache.root != root || *cache.changes != CElement::SelectionChanges())
        return false;
    *element = *cache.element;
    return true;
}

CElement* CPageTree::GetFirstSelected(CLayoutContext* view, bool /*useCache*/)
{
    CTreeNode* root = ViewRootNode(view);
    if (!view || !root)
        return nullptr;
    // Marks are cleared before the cache is looked at, so both paths below start from the same
    // state, with only the returned element marked afterwards.
    RestartWalks(root);
    CElement* found = nullptr;
    if (CachedFirstSelected(view, root, &found)) {
        // Nothing that could change the answer happened since it was found:
        // the walk goes on from it as if it had searched.
        if (found)
            found->SetVisited(true);
        KeepWalkCursor(view, root, found, WalkKind::Selected);
        return found;
    }
    found = FindSelectedFrom(root, root, false);
    // (The search itself may clear empty text selections: the count is
    // taken after it.)
    const SelectionCacheRef cache = ViewSelectionCache(view);
    *cache.element = found;
    *cache.valid = true;
    *cache.root = root;
    *cache.changes = CElement::SelectionChanges();
    KeepWalkCursor(view, root, found, WalkKind::Selected);
    return found;
}

CElement* CPageTree::GetNextSelected(CLayoutContext* view, bool skipObjects)
{
    CTreeNode* root = ViewRootNode(view);
    if (!root)
        return nullptr;
    const WalkKind kind = skipObjects ? WalkKind::SelectedSkippingObjects : WalkKind::Selected;
    CTreeNode* from = ResumePoint(view, root, kind);
    // When a walk resumes, the root is still the scope, so it can climb out of the last hit and
    // reach the rest of the page.
    CElement* found = from ? FindSelectedFrom(from, root, skipObjects) : FindSelectedFrom(root, root, skipObjects);
    KeepWalkCursor(view, root, found, kind);
    return found;
}

CElement* CPageTree::FindSelectedTextFrom(std::string& text, CTreeNode* node)
{
    return FindTextFrom(text, node, node);
}

CElement* CPageTree::FindTextFrom(std::string& text, CTreeNode* from, const CTreeNode* scope)
{
    // Unlike FindSelectedFrom, this returns a run whose selection is empty, with an empty string
    // as its text. When no run is found, the caller's text is left as it was.
    for (CTreeNode* n = from; n; n = NextInOrder(n, scope)) {
        CElement* e = n->GetElement();
        if (!e || !e->IsTextRun() || !e->IsSelected() || e->IsVisited())
            continue;
        e->SetVisited(true);
        const auto [s, end] = SelectedOffsets(*e);
        text = e->GetText().substr(static_cast<size_t>(s), static_cast<size_t>(end - s));
        return e;
    }
    return nullptr;
}

CElement* CPageTree::GetFirstSelectedText(CLayoutContext* view, std::string& text)
{
    CTreeNode* root = view ? ViewRootNode(view) : nullptr;
    // Serves as a quick test that anything is selected at all. It marks its hit as visited, so the
    // restart below is needed: without it, a run found here would be missed by the text search.
    if (!root || !GetFirstSelected(view, true))
        return nullptr;
    RestartWalks(root);
    CElement* found = FindSelectedTextFrom(text, root);
    KeepWalkCursor(view, root, found, WalkKind::Text);
    return found;
}

CElement* CPageTree::FindSelectedText(CLayoutContext* view, std::string& text)
{
    CTreeNode* root = view ? ViewRootNode(view) : nullptr;
    if (!root)
        return nullptr;
    CTreeNode* from = ResumePoint(view, root, WalkKind::Text);
    CElement* found = FindTextFrom(text, from ? from : root, root);
    KeepWalkCursor(view, root, found, WalkKind::Text);
    return found;
}

void CPageTree::InvalidateSelectionCache(CLayoutContext* view)
{
    CTreeNode* root = view ? ViewRootNode(view) : nullptr;
    if (!root)
        return;
    const SelectionCacheRef cache = ViewSelectionCache(view);
    *cache.element = nullptr;
    *cache.valid = false;
    // IsolateSelectedRuns passes over visited runs, so marks left by an earlier walk must go
    // first. It sets marks of its own, which stay until the next restart.
    RestartWalks(root);
    IsolateSelectedRuns(root);
}

void CPageTree::SelectNodeSubtree(CLayoutContext* view, CTreeNode* node, bool clearFirst)
{
    if (clearFirst && view) {
        if (CTreeNode* root = ViewRootNode(view))
            ClearSelectionFlags(root, false);
        *ViewSelectionCache(view).valid = false;
    }
    for (CTreeNode* n = node; n; n = NextInOrder(n, node))
        if (CElement* e = n->GetElement())
            e->SetSelected(true);
}

// Whether node itself is selected is not checked, only that its text, if it is a run, is wholly
// covered; the caller tests the rest. Each node below must be selected, and runs there must be
// covered from 0 to their length. A node with no children therefore passes.
bool CPageTree::IsSubtreeFullySelected(CTreeNode* node)
{
    if (!node)
        return false;
    auto wholeText = [](const CElement& e) {
        return !e.IsTextRun() ||
               (e.Selection().startOffset == 0 && e.Selection().endOffset == static_cast<int>(e.GetText().size()));
    };
    if (node->GetElement() && !wholeText(*node->GetElement()))
        return false;
    for (CTreeNode* n = NextInOrder(node, node); n; n = NextInOrder(n, node)) {
        const CElement* e = n->GetElement();
        if (!e || !e->IsSelected() || !wholeText(*e))
            return false;
    }
    return true;
}

// Looks only below node, never at node itself. Empty text selections don't count, but they are
// left in place here, whereas FindSelectedFrom clears them.
bool CPageTree::HasSelectionBelow(CTreeNode* node)
{
    for (CTreeNode* n = node ? NextInOrder(node, node) : nullptr; n; n = NextInOrder(n, node)) {
        const CElement* e = n->GetElement();
        if (e && e->IsSelected() && !HasEmptyTextSelection(*e))
            return true;
    }
    return false;
}

// --- Text splitting -------------------------------------------------------------

int CPageTree::SplitTextAtSelection(CTreeNode* node, bool force)
{
    // The new runs become siblings of this one, so a node without a parent can't be split. The
    // result is 1 when the request was met and 0 when nothing was done or a step failed.
    CElement* e = node ? node->GetElement() : nullptr;
    if (!e || e->GetTagCode() != TAG_TEXT || (!e->IsSelected() && !force) || !node->GetParent())
        return 0;
    OrderRange(e->Selection());
    const std::string text = e->GetText();
    const int n = static_cast<int>(text.size());
    const int s = std::clamp(e->Selection().startOffset, 0, n);
    const int end = std::clamp(e->Selection().endOffset, 0, n);

    TagTableEntry row;
    if (!LookupTagRow(AppTagTables(), TAG_TEXT, row))
        return 0;
    // A new run like E holding text[from, to), before or after E.
    auto makeRun = [&](int from, int to, bool before) {
        auto run = std::make_unique<CElement>(e->GetDocument(), row);
        run->SetCaret(0, 0, 0);
        run->CopyRunFrom(*e);
        SetElementAlignment(run.get(), e->GetLayoutAlignment());
        run->SetText(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
        run->SetLayoutFlags(LAYOUT_LAID_OUT);
        return before ? InsertBefore(std::move(run), node) : InsertAfter(std::move(run), node);
    };
    // E keeps text[from, to) with the new runs around it; its selection
    // then covers its new text.
    auto keep = [&](int from, int to, bool emptySelection) {
        // With the text "abcdef" and a selection of 2 to 4, "ab" goes into a run before, "ef" into
        // a run after, and E keeps "cd" with the range 0 to 2.
        if (from > 0 && !makeRun(0, from, true))
            return false;
        if (to < n && !makeRun(to, n, false))
            return false;
        ElementRange& r = e->Selection();
        // The old start line and column, and whether the ends differed, must be read before the
        // range is reset below.
        const int oldLine = std::max(0, r.startLine);
        const int oldColumn = std::max(0, r.startColumn);
        const bool moved = r.startLine != r.endLine || r.startColumn != r.endColumn;
        e->SetText(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
        e->Format().fontSlot = -1;
        r.startColumn = r.startOffset = r.startLine = 0;
        r.endOffset = to - from;
        // (An empty selection moves its end and the caret only when its
        // two ends were on different lines or columns.)
        if (!emptySelection || moved) {
            r.endLine = std::max(0, r.endLine) - oldLine;
            const int caretLine = e->GetCaretLine();
            const int caretColumn = caretLine == oldLine ? e->GetCaretColumn() - oldColumn : e->GetCaretColumn();
            e->SetCaret(caretColumn, e->GetCaretOffset(), caretLine - oldLine);
        }
        // On a single line the end column equals the number of characters kept.
        if (r.endLine == 0)
            r.endColumn = to - from;
        e->ClearLines();
        e->ClearLineLengths();
        return true;
    };

    // The selection starts the text and ends inside it, so only a run after E is needed. Empty
    // selections are kept out of this case and the next.
    if (s == 0 && end < n && end != s)
        return keep(0, end, false) ? 1 : 0;
    if (s >= 1 && end >= n && end != s)
        return keep(s, n, false) ? 1 : 0;
    if (s >= 1 && end < n) {
        // An empty selection inside the text splits the run there.
        if (end <= s) {
            // E keeps the first part, so nothing goes before it.
            return keep(0, s, true) ? 1 : 0;
        }
        return keep(s, end, false) ? 1 : 0;
    }
    // What is left here is a selection of the whole text or an empty one at either edge, neither
    // of which needs a cut. An unselected run whose stored range fell into a case above has
    // already been split by that range, not by the caret.
    if (e->IsSelected() || !force)
        return 0;
    // Not selected, forced: split at the caret.
    const int c = std::clamp(e->GetCaretOffset(), 0, n);
    // A caret at either edge already lies between two runs, so this counts as success without a
    // new run.
    if (c == 0 || c == n)
        return 1;
    // The tail is inserted before E is shortened, so a failed insertion leaves E's text whole.
    if (!makeRun(c, n, false))
        return 0;
    e->SetText(text.substr(0, static_cast<size_t>(c)));
    e->ClearLineLengths();
    return 1;
}

void CPageTree::IsolateSelectedRuns(CTreeNode* node)
{
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        CElement* e = n->GetElement();
        if (!e || !e->IsTextRun() || !e->IsSelected() || e->IsVisited())
            continue;
        e->SetVisited(true);
        SplitTextAtSelection(n, false);
    }
}

// --- Mark bits ------------------------------------------------------------------------

void CPageTree::SetMarkBits(CTreeNode* node, int mask, int)
{
    for (CTreeNode* n = node ? NextInOrder(node, node) : nullptr; n; n = NextInOrder(n, node))
        if (CElement* e = n->GetElement())
            e->SetMarkWord(e->GetMarkWord() | mask);
}

// Node itself is left alone, as in SetMarkBits. The exclusive or turns the mask into the bits to
// keep: mask 0x0004 gives 0xFFFB, so a word of 0x0006 becomes 0x0002.
void CPageTree::ClearMarkBits(CTreeNode* node, int mask)
{
    for (CTreeNode* n = node ? NextInOrder(node, node) : nullptr; n; n = NextInOrder(n, node))
        if (CElement* e = n->GetElement())
            e->SetMarkWord(e->GetMarkWord() & (mask ^ 0xFFFF));
}

void CPageTree::MarkSelectedElements(CTreeNode* node, int mask)
{
    // These containers are flagged only when everything below them is selected; other selected
    // elements are flagged at once.
    static constexpr int kWholeOnly[] = {TAG_TABLE, TAG_UL, TAG_OL, TAG_TD, TAG_TH, TAG_TR, 0};
    for (CTreeNode* n = node ? NextInOrder(node, node) : nullptr; n; n = NextInOrder(n, node)) {
        CElement* d = n->GetElement();
        if (!d || !d->IsSelected())
            continue;
        ExtendSelectionToObject(d);
        if (!d->IsTagIn(kWholeOnly) || IsSubtreeFullySelected(n))
            d->SetMarkWord(d->GetMarkWord() | mask);
        // A field flags the element it stands in too.
        if (d->GetTagCode() == TAG_INPUT)
            if (CElement* parent = d->GetParentElement())
                parent->SetMarkWord(parent->GetMarkWord() | mask);
    }
}

// Removes the selected part and joins what is left: "abcdef" with 2 to 4 selected becomes "abef"
// with the range 0 to 4. Clearing the mask bits shows that the run has been dealt with and is to
// stay.
void CPageTree::CutSelectedText(CElement* run, int mask)
{
    if (!run)
        return;
    const auto [s, e] = SelectedOffsets(*run);
    const std::string& text = run->GetText();
    std::string rest = text.substr(0, static_cast<size_t>(s));
    if (e > 0 && e < static_cast<int>(text.size()))
        rest += text.substr(static_cast<size_t>(e));
    run->SetText(std::move(rest));
    run->Selection().startOffset = 0;
    run->Selection().endOffset = static_cast<int>(run->GetText().size());
    run->SetMarkWord(run->GetMarkWord() & (mask ^ 0xFFFF));
}

void CPageTree::DeleteMarkedLeaves(CTreeNode* node, int mask)
{
    if (!node)
        return;
    // After its children (each read before the one before it goes), a
    // childless marked node is cut (a partly selected run) or deleted.
    auto finish = [this, mask](CTreeNode* n) {
        CElement* e = n->GetElement();
        // Children are finished first, so a flagged parent whose children were all deleted is
        // childless by its turn and goes too. One surviving child, such as a run that was only
        // cut, keeps it.
        if (n->GetFirstChild() || !e || (e->GetMarkWord() & mask) == 0)
            return;
        const int length = static_cast<int>(e->GetText().size());
        if (e->IsTextRun() && (e->Selection().endOffset < length || e->Selection().startOffset != 0))
            CutSelectedText(e, mask);
        else
            DeleteNode(n, nullptr);
    };
    struct Frame {
        CTreeNode* node;
        CTreeNode* next;
    };
    // An explicit stack stands in for recursion. The starting node has a frame as well, so it can
    // itself be cut or deleted at the end.
    std::vector<Frame> stack{{node, node->GetFirstChild()}};
    while (!stack.empty()) {
        if (CTreeNode* child = stack.back().next) {
            // The next sibling is stored before the child is worked on, since the child may be
            // deleted and its links with it.
            stack.back().next = child->GetNextSibling();
            stack.push_back({child, child->GetFirstChild()});
            continue;
        }
        CTreeNode* done = stack.back().node;
        stack.pop_back();
        finish(done);
    }
}
