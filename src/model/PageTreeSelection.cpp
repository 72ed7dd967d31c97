// Selection marks: the selected flag and range of each element, the saved
// copy of them, whole-subtree and between-nodes marking, word selection on
// a double click, and the removal of what a cut left empty. Every walk is a
// loop, so pages nested any depth are safe.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "model/PageTree.h"
#include "model/TagTable.h"

namespace {

bool IsInlineWrapper(const CTreeNode* node)
{
    return node && IsTagInList(node->GetTagCode(), kInlineWrapperTags);
}

// Applies fn to every element of node's subtree, node first.
template <typename Fn> void ForEachElement(CTreeNode* node, Fn fn)
{
    for (CTreeNode* n = node; n; n = CPageTree::NextInOrder(n, node))
        if (CElement* e = n->GetElement())
            fn(*e);
}

// node and its ancestors.
std::unordered_set<const CTreeNode*> SelfAndAncestors(const CTreeNode* node)
{
    std::unordered_set<const CTreeNode*> set;
    for (const CTreeNode* n = node; n; n = n->GetParent())
        set.insert(n);
    return set;
}

void SelectSiblingsBetween(CPageTree& tree, CTreeNode* after, const CTreeNode* before)
{
    for (CTreeNode* s = after ? after->GetNextSibling() : nullptr; s && s != before; s = s->GetNextSibling())
        tree.SelectWholeSubtree(s);
}

void SelectSiblingsBackTo(CPageTree& tree, CTreeNode* from, const CTreeNode* stop)
{
    for (CTreeNode* s = from ? from->GetPrevSibling() : nullptr; s && s != stop; s = s->GetPrevSibling())
        tree.SelectWholeSubtree(s);
}

void MarkSelected(CElement* e, bool selected)
{
    if (e)
        e->SetSelected(selected);
}

CElement* Enclosing(CElement* e, std::span<const int> tags)
{
    return e ? e->FindEnclosing(tags, true) : nullptr;
}

} // namespace

// --- Marks of a subtree ---------------------------------------------------------

void CPageTree::ClearSelectionFlags(CTreeNode* node, bool alsoSaved)
{
    ForEachElement(node, [alsoSaved](CElement& e) {
        e.SetSelected(false);
        if (alsoSaved)
            e.SetSavedSelected(false);
    });
}

void CPageTree::SaveSelection(CTreeNode* node)
{
    ForEachElement(node, [](CElement& e) {
        if (!e.IsSelected()) {
            e.SetSavedSelected(false);
            return;
        }
        e.SetSelected(false);
        e.SetSavedSelected(true);
        e.SavedSelection() = e.Selection();
    });
}

void CPageTree::RestoreSavedSelection(CTreeNode* node)
{
    ForEachElement(node, [](CElement& e) {
        if (!e.IsSavedSelected()) {
            e.SetSelected(false);
            return;
        }
        e.SetSelected(true);
        e.Selection() = e.SavedSelection();
        e.SetSavedSelected(false);
    });
}

void CPageTree::SelectWholeSubtree(CTreeNode* node)
{
    ForEachElement(node, [](CElement& e) { e.SelectWhole(1); });
}

void CPageTree::UnselectWholeSubtree(CTreeNode* node)
{
    ForEachElement(node, [](CElement& e) { e.SelectWhole(0); });
}

// --- Between two nodes ------------------------------------------------------------

void CPageTree::SelectBetween(CTreeNode* first, CTreeNode* last)
{
    if (!first || !last || first == last)
        return;
    // Ancestor tests against the last node's chain, made once: a deep page
    // would otherwise climb its whole depth for every test.
    const std::unordered_set<const CTreeNode*> aboveLast = SelfAndAncestors(last);
    CTreeNode* a = first;
    if (aboveLast.contains(a)) {
        // first holds last: select what lies before last under each level.
        for (CTreeNode* c = a->GetFirstChild(); c && c != last;) {
            if (aboveLast.contains(c)) {
                c = c->GetFirstChild();
                continue;
            }
            SelectWholeSubtree(c);
            c = c->GetNextSibling();
        }
        return;
    }
    if (a->GetParent() == last->GetParent()) {
        SelectSiblingsBetween(*this, a, last);
        return;
    }
    // The lowest common ancestor, and the children of it that hold each end
    // (none when the end's parent is the common ancestor itself).
    CTreeNode* common = a->GetParent();
    while (common && !aboveLast.contains(common))
        common = common->GetParent();
    if (!common)
        return; // not one tree
    auto topBelowCommon = [common](CTreeNode* n) -> CTreeNode* {
        if (n->GetParent() == common)
            return nullptr;
        while (n->GetParent() != common)
            n = n->GetParent();
        return n;
    };
    CTreeNode* q = topBelowCommon(a);
    CTreeNode* r = topBelowCommon(last);

    for (CTreeNode* x = a->GetParent(); q && x != q; x = x->GetParent())
        SelectSiblingsBetween(*this, x, nullptr);
    for (CTreeNode* y = last->GetParent(); r && y != r; y = y->GetParent()) {
        if (y->GetElement())
            y->GetElement()->SelectWhole(1);
        SelectSiblingsBackTo(*this, y, nullptr);
    }
    if (r && r->GetElement())
        r->GetElement()->SelectWhole(1);
    if (q && r)
        SelectSiblingsBetween(*this, q, r);
    SelectSiblingsBetween(*this, a, r);
    SelectSiblingsBackTo(*this, last, q);
}

// --- Inline leaves ------------------------------------------------------------

CTreeNode* CPageTree::DeepestLastChild(CTreeNode* node)
{
    if (!node || !node->GetFirstChild())
        return nullptr;
    CTreeNode* n = node;
    while (n->GetFirstChild())
        n = n->GetLastChild();
    return n;
}

CTreeNode* CPageTree::PrevInlineLeaf(CTreeNode* start)
{
    // The search looks back along the previous sibling, into the deepest
    // last child of a wrapper, and up out of wrappers, falling back to
    // wider searches when a narrower one finds nothing. Each pending
    // fallback is a frame here instead of a call, so wrappers nested any
    // depth are safe.
    enum Stage { Begin, AfterDeepest, AfterSibling, Climb };
    struct Frame {
        CTreeNode* node;
        CTreeNode* sibling;
        Stage stage;
    };
    std::vector<Frame> stack{{start, nullptr, Begin}};
    CTreeNode* result = nullptr;
    bool returning = false;
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (returning) {
            // A nested search answered result: a hit ends this one too,
            // else this one goes on with its next stage.
            if (result) {
                stack.pop_back();
                continue;
            }
            returning = false;
        }
        switch (f.stage) {
        case Begin: {
            CTreeNode* s = f.node ? f.node->GetPrevSibling() : nullptr;
            f.sibling = s;
            if (!s) {
                f.stage = Climb;
                continue;
            }
            if (!IsInlineWrapper(s)) {
                result = s;
                break;
            }
            f.stage = AfterDeepest;
            if (CTreeNode* d = DeepestLastChild(s)) {
                if (!IsInlineWrapper(d)) {
                    result = d;
                    break;
                }
                stack.push_back({d, nullptr, Begin});
            }
            continue;
        }
        case AfterDeepest:
            f.stage = AfterSibling;
            stack.push_back({f.sibling, nullptr, Begin});
            continue;
        case AfterSibling:
            f.stage = Climb;
            continue;
        case Climb: {
            CTreeNode* q = f.node ? f.node->GetParent() : nullptr;
            while (q && IsInlineWrapper(q) && !q->GetPrevSibling())
                q = q->GetParent();
            if (!q || !IsInlineWrapper(q)) {
                result = q;
                break;
            }
            CTreeNode* s = q->GetPrevSibling();
            if (!IsInlineWrapper(s)) {
                result = s;
                break;
            }
            CTreeNode* d = DeepestLastChild(s);
            if (!d) {
                result = nullptr;
                break;
            }
            if (!IsInlineWrapper(d)) {
                result = d;
                break;
            }
            // Start again from d in this frame's place.
            f = {d, nullptr, Begin};
            continue;
        }
        }
        stack.pop_back();
        returning = true;
    }
    return result;
}

CTreeNode* CPageTree::NextInlineLeaf(CTreeNode* node, bool noClimb)
{
    for (CTreeNode* from = node; from;) {
        // Forward through from's children and following siblings, entering
        // wrappers only, never above from's level.
        const CTreeNode* level = from->GetParent();
        CTreeNode* cur = from;
        for (;;) {
            CTreeNode* step = nullptr;
            if ((cur == from || IsInlineWrapper(cur)) && cur->GetFirstChild()) {
                step = cur->GetFirstChild();
            } else {
                const CTreeNode* c = cur;
                while (!c->GetNextSibling() && c->GetParent() != level)
                    c = c->GetParent();
                step = c->GetNextSibling();
            }
            if (!step)
                break;
            if (!IsInlineWrapper(step))
                return step;
            cur = step;
        }
        if (noClimb)
            return nullptr;
        // Out of the wrappers that end here, to the next sibling of one.
        CTreeNode* p = from->GetParent();
        while (p && IsInlineWrapper(p) && !p->GetNextSibling())
            p = p->GetParent();
        if (!p || !IsInlineWrapper(p))
            return nullptr;
        CTreeNode* s = p->GetNextSibling();
        if (!IsInlineWrapper(s))
            return s;
        from = s;
    }
    return nullptr;
}

// --- Word selection -------------------------------------------------------------

void CPageTree::SelectWordInText(CElement* element, CLayoutContext* view)
{
    if (!element || !IsTextRunTag(element->GetTagCode()) || !element->GetTreeNode())
        return;
    std::string text;
    element->GetTextTabsExpanded(text);
    const int length = static_cast<int>(text.size());
    const int c = std::clamp(element->GetCaretColumn(), 0, length);
    int start = c;
    int end = c;
    if (c < length && text[c] == ' ')
        end = c + 1;
    else
        while (start > 0 && text[start - 1] != ' ')
            --start;
    while (end < length && text[end] != ' ')
        ++end;
    if (start < length && text[start] == ' ')
        ++start;
    const int line = element->GetCaretLine();
    ElementRange& range = element->Selection();
    range.startColumn = start;
    range.startOffset = element->ColumnToOffset(start, false);
    range.startLine = line;
    range.endColumn = end;
    range.endOffset = element->ColumnToOffset(end, false);
    range.endLine = line;
    element->SetSelected(true);

    // A run's box touches the previous one when it starts 0 to 2 pixels
    // right of it.
    auto touches = [](const CRect& left, const CRect& right) {
        const int gap = right.left - left.right;
        return !left.IsRectEmpty() && !right.IsRectEmpty() && gap >= 0 && gap <= 2;
    };

    // The word goes on into following runs that touch it.
    if (end >= length) {
        CTreeNode* at = element->GetTreeNode();
        CRect previous = element->GetLineRect(view, line, false);
        for (;;) {
            CTreeNode* next = NextInlineLeaf(at, false);
            CElement* m = next ? next->GetElement() : nullptr;
            if (!m || !m->IsTextRun() || m->GetText().empty() || m->GetText().front() == ' ')
                break;
            const CRect box = m->GetLineRect(view, 0, false);
            if (!touches(previous, box))
                break;
            const size_t blank = m->GetText().find(' ');
            const int stop = static_cast<int>(blank == std::string::npos ? m->GetText().size() : blank);
            m->Selection() = ElementRange{0, 0, 0, stop, stop, 0};
            m->SetSelected(true);
            SelectBetween(at, next);
            if (stop < static_cast<int>(m->GetText().size()))
                break;
            at = next;
            previous = box;
        }
    }
    // And back into preceding runs that it touches.
    if (range.startOffset == 0) {
        CTreeNode* at = element->GetTreeNode();
        CRect current = element->GetLineRect(view, 0, false);
        for (;;) {
            CTreeNode* prev = PrevInlineLeaf(at);
            CElement* p = prev ? prev->GetElement() : nullptr;
            if (!p || !p->IsTextRun() || p->GetText().empty() || p->GetText().back() == ' ')
                break;
            const int lastLine = std::max(0, p->GetLineCount() - 1);
            const CRect box = p->GetLineRect(view, lastLine, false);
            if (!touches(box, current))
                break;
            const std::string& t = p->GetText();
            const size_t blank = t.rfind(' ');
            const int from = blank == std::string::npos ? 0 : static_cast<int>(blank) + 1;
            // The end is where a whole selection of the run ends (its last
            // line's end column); the start lies the characters after it
            // back from there, on the same line.
            p->SelectWhole(1);
            ElementRange& r = p->Selection();
            r.startOffset = from;
            r.startColumn = r.endColumn - (static_cast<int>(t.size()) - from);
            r.startLine = r.endLine;
            SelectBetween(prev, at);
            if (blank != std::string::npos || p->GetLineCount() > 1 || from != 0)
                break;
            at = prev;
            current = box;
        }
    }
}

// --- Objects, paragraphs and lists --------------------------------------------

void CPageTree::ExtendSelectionToObject(CElement* element)
{
    if (!element || !element->IsSelected())
        return;
    const int tag = element->GetTagCode();
    if (tag == TAG_APPLET || tag == TAG_OBJECT || tag == TAG_SELECT) {
        SelectWholeSubtree(element->GetTreeNode());
        return;
    }
    CElement* parent = element->GetParentElement();
    if (tag != TAG_OPTION || !parent || parent->GetTagCode() != TAG_SELECT)
        return;
    parent->SetSelected(true);
    for (CTreeNode* c = parent->GetTreeNode()->GetFirstChild(); c; c = c->GetNextSibling())
        MarkSelected(c->GetElement(), true);
}

void CPageTree::UpdateParagraphSelection(CElement* first, CElement* second)
{
    static constexpr int kP[] = {TAG_P, 0};
    if (!first || !second || first == second)
        return;
    CElement* pa = Enclosing(first, kP);
    CElement* pb = Enclosing(second, kP);
    if (!pa || !pb || pa == pb)
        return;
    // true: the first paragraph is marked and the second one not; false:
    // the other way round.
    bool towardFirst;
    if (first->IsSelected()) {
        if (second->IsSelected() && IsSubtreeFullySelected(second->GetTreeNode()))
            return;
        towardFirst = true;
    } else if (second->IsSelected()) {
        towardFirst = HasSelectionBelow(first->GetTreeNode());
    } else {
        return;
    }
    pa->SetSelected(towardFirst);
    pb->SetSelected(!towardFirst);
}

void CPageTree::SelectEnclosingLists(CElement* first, CElement* second)
{
    static constexpr int kLists[] = {TAG_UL, TAG_OL, 0};
    static constexpr int kItems[] = {TAG_LI, 0};
    CElement* la = Enclosing(first, kLists);
    CElement* lb = Enclosing(second, kLists);
    CElement* ia = Enclosing(first, kItems);
    CElement* ib = Enclosing(second, kItems);
    if (la != lb) {
        for (CElement* e : {la, lb, ia, ib})
            MarkSelected(e, true);
    } else if (la && ia != ib) {
        for (CElement* e : {la, ia, ib})
            MarkSelected(e, true);
    }
}

// --- After a cut --------------------------------------------------------------------

void CPageTree::DeleteEmptiedSelection(CTreeNode* node, CLayoutContext* view)
{
    // Empty runs go at once; a selected element is looked at after its
    // children: kept (unmarked) while it holds something, else deleted.
    auto enter = [this](CTreeNode* n) {
        CElement* e = n->GetElement();
        if (e && e->IsTextRun() && e->GetText().empty()) {
            DeleteNode(n, nullptr);
            return false;
        }
        return e && e->IsSelected();
    };
    if (!node || !enter(node))
        return;
    struct Frame {
        CTreeNode* node;
        CTreeNode* next; // the child to process next, read before it changes
    };
    std::vector<Frame> stack{{node, node->GetFirstChild()}};
    while (!stack.empty()) {
        if (CTreeNode* child = stack.back().next) {
            stack.back().next = child->GetNextSibling();
            if (enter(child))
                stack.push_back({child, child->GetFirstChild()});
            continue;
        }
        CTreeNode* done = stack.back().node;
        stack.pop_back();
        if (done->GetFirstChild())
            done->GetElement()->SetSelected(false);
        else
            DeleteNode(done, view);
    }
}
