// The caret walks over the element tree: the forward and backward walkers
// with their per-element test (the step codes), the caret stops the view
// moves between, and the tag predicates that decide where lines break.
// Every walk is a loop that keeps its place in the tree itself, so a page
// nested to any depth is walked without a deep stack.
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/TagTable.h"

namespace {

// (The phrase elements CITE, CODE, DFN, KBD, SAMP and VAR are laid out in
// the line: the walks along a line pass through them.)
constexpr int kAlwaysLineBreaking[] = {TAG_ADDRESS, TAG_BR, TAG_DIR, TAG_H1, TAG_H2,   TAG_H3, TAG_H4, TAG_H5,
                                       TAG_H6,      TAG_HEAD, TAG_HR, TAG_LI, TAG_MENU, TAG_OL, TAG_UL, TAG_NOTE,
                                       0};

// Table rows, cells and list items hand the caret on to their content.
bool PassesCaretOn(int tag)
{
    return tag == TAG_TR || tag == TAG_TD || tag == TAG_TH || tag == TAG_LI;
}

// Whether line i of e holds y, its top and bottom included.
bool LineHolds(CLayoutContext* view, const CElement* e, int i, int y)
{
    const CRect r = e->GetLineRect(view, i, false);
    return r.top <= y && y <= r.bottom;
}

} // namespace

// --- Tag predicates ----------------------------------------------------------

bool CPageTree::IsParagraphHostTag(int tagCode)
{
    return tagCode == TAG_BODY || tagCode == TAG_P || tagCode == TAG_TD || tagCode == TAG_TH;
}

bool CPageTree::IsLineBreakingElement(const CElement* element, bool emptyP)
{
    if (!element)
        return false;
    const int tag = element->GetTagCode();
    if (IsTagInList(tag, kAlwaysLineBreaking))
        return true;
    switch (tag) {
    case TAG_P:
        return !(emptyP && !(element->GetTreeNode() && element->GetTreeNode()->HasChildren()));
    case TAG_FORM:
        return element->Marks()->brokeBefore;
    case TAG_TABLE:
        return element->GetAlignText().empty();
    default:
        return false;
    }
}

// --- The step test -------------------------------------------------------------

int CPageTree::TestStepTarget(CLayoutContext* view, bool backward, CElement** element, int code, int* lineIndex,
                              CPoint point, bool strict, bool skipBreaks, int)
{
    const CElement* e = element ? *element : nullptr;
    if (!e)
        return STEP_CONTINUE;
    const int flags = e->GetLayoutFlags();
    const int tag = e->GetTagCode();
    const bool flowItem = (flags & LAYOUT_LAID_OUT) != 0;
    const bool skippedBreak = tag == TAG_BR && skipBreaks;
    int unusedLine = 0;
    int& line = lineIndex ? *lineIndex : unusedLine;
    const int first = e->GetStartLine();
    const int last = e->GetEndLine();

    switch (code) {
    case CPageTree::STEP_FLOW_ITEM:
        return (flags & (LAYOUT_LAID_OUT | LAYOUT_PROPAGATE)) && !skippedBreak ? STEP_FOUND : STEP_CONTINUE;
    case CPageTree::STEP_SKIPPED:
        return (flags & LAYOUT_SKIPPED) ? STEP_FOUND : STEP_CONTINUE;
    case CPageTree::STEP_LINE_BY_HEIGHT: {
        const int count = e->GetLineCount();
        if ((flags & LAYOUT_SKIPPED) || skippedBreak || count == 0)
            return STEP_CONTINUE;
        if (!backward) {
            if (point.y < e->GetLineRect(view, 0, false).top)
                return STEP_STOP;
            for (int i = 0; i < count; ++i)
                if (LineHolds(view, e, i, point.y)) {
                    line = i;
                    return STEP_FOUND;
                }
            return STEP_CONTINUE;
        }
        if (point.y > e->GetLineRect(view, count - 1, false).bottom)
            return STEP_STOP;
        for (int i = count - 1; i >= 0; --i)
            if (LineHolds(view, e, i, point.y)) {
                line = i;
                return STEP_FOUND;
            }
        return STEP_CONTINUE;
    }
    case CPageTree::STEP_LINE_BY_INDEX:
        if (!flowItem || first == -1)
            return STEP_CONTINUE;
        if (strict && IsLineBreakingElement(e, false))
            return STEP_STOP;
        if (tag == TAG_P && HasObjectContent(e->GetTreeNode()))
            return STEP_CONTINUE;
        if (last == -1) {
            if (strict && line != first)
                return STEP_STOP;
            if (backward ? line >= first : first >= line) {
                line = first;
                return STEP_FOUND;
            }
            return STEP_CONTINUE;
        }
        if (first <= line && line <= last)
            return STEP_FOUND;
        if (!backward && line < first) {
            if (strict)
                return STEP_STOP;
            line = first;
            return STEP_FOUND;
        }
        if (backward && line > last) {
            if (strict)
                return STEP_STOP;
            line = last;
            return STEP_FOUND;
        }
        return STEP_CONTINUE;
    case CPageTree::STEP_LINE_BREAK:
        if (IsLineBreakingElement(e, false))
            return STEP_FOUND;
        if (flowItem || (tag == TAG_TABLE && !e->GetAlignText().empty()))
            return STEP_STOP;
        return STEP_CONTINUE;
    case CPageTree::STEP_EXACT_LINE:
        if (IsLineBreakingElement(e, false))
            return STEP_STOP;
        if (!flowItem || first == -1)
            return STEP_CONTINUE;
        if (last == -1)
            return line == first ? STEP_FOUND : STEP_STOP;
        if (first <= line && line <= last)
            return STEP_FOUND;
        if (!backward)
            return line < first ? STEP_STOP : STEP_CONTINUE;
        return line > last ? STEP_STOP : STEP_CONTINUE;
    default:
        return STEP_CONTINUE;
    }
}

// --- The walkers -------------------------------------------------------------
//
// One loop serves both directions. It keeps the node it steps from and
// whether that node lies strictly inside the view's root, a fact that
// follows along every move (a child of the root or of a node inside it is
// inside; siblings share it; climbing to the root leaves it), so no step
// asks for the ancestors again.

int CPageTree::StepForward(CLayoutContext* view, bool descended, CElement** element, int code, int* lineIndex,
                           CPoint point, bool strict, bool skipBreaks, int extra)
{
    return Walk(view, false, descended, element, code, lineIndex, point, strict, skipBreaks, extra);
}

int CPageTree::StepBackward(CLayoutContext* view, bool descended, CElement** element, int code, int* lineIndex,
                            CPoint point, bool strict, bool skipBreaks, int extra)
{
    return Walk(view, true, descended, element, code, lineIndex, point, strict, skipBreaks, extra);
}

int CPageTree::Walk(CLayoutContext* view, bool backward, bool descended, CElement** element, int code,
                    int* lineIndex, CPoint point, bool strict, bool skipBreaks, int extra)
{
    CTreeNode* node = element ? NodeOfElement(*element) : nullptr;
    if (!node)
        return STEP_CONTINUE;
    const CTreeNode* root = ViewRootNode(view);
    bool inside = IsAncestorOf(root, node);
    // The child a node is entered at, and the sibling that comes next.
    auto entry = [backward](const CTreeNode* n) { return backward ? n->GetLastChild() : n->GetFirstChild(); };
    auto beside = [backward](const CTreeNode* n) {
        return backward ? n->GetPrevSibling() : n->GetNextSibling();
    };
    auto test = [&](CTreeNode* n) {
        CElement* e = n->GetElement();
        return TestStepTarget(view, backward, &e, code, lineIndex, point, strict, skipBreaks, extra);
    };
    auto found = [&](CTreeNode* n) {
        *element = n->GetElement();
        return STEP_FOUND;
    };
    const bool lineBreakSearch = code == CPageTree::STEP_LINE_BREAK && !backward;
    // Tests n's entry child: STEP_CONTINUE goes on from the child.
    auto enter = [&](CTreeNode* n) -> int {
        CTreeNode* child = entry(n);
        const int r = test(child);
        if (r == STEP_FOUND)
            return found(child);
        if (r == STEP_CONTINUE) {
            inside = inside || n == root;
            node = child;
        }
        return r;
    };

    for (;;) {
        if (!descended && FirstShownChild(node)) {
            if (const int r = enter(node); r != STEP_CONTINUE)
                return r;
            continue;
        }
        descended = false;

        // The siblings: forward each is tested, backward only one the code
        // may take whole; one with children is then entered.
        bool restart = false;
        for (CTreeNode* s = beside(node); s && !restart; s = beside(s)) {
            if (!inside)
                return STEP_STOP;
            const bool takesWhole = code == CPageTree::STEP_FLOW_ITEM || !FirstShownChild(s);
            if (!backward || takesWhole) {
                const int r = test(s);
                if (lineBreakSearch && IsLineBreakingElement(s->GetElement(), false))
                    return found(s);
                if (r == STEP_FOUND && takesWhole)
                    return found(s);
                if (r == STEP_STOP)
                    return STEP_STOP;
            }
            if (FirstShownChild(s)) {
                if (const int r = enter(s); r != STEP_CONTINUE)
                    return r;
                restart = true;
            }
        }
        if (restart)
            continue;

        // Climbing: the ancestors (backward each is tested), then the
        // nearest one's sibling.
        for (CTreeNode* a = node->GetParent();; a = a->GetParent()) {
            if (!a)
                return STEP_CONTINUE;
            if (!inside || a == root)
                return STEP_STOP;
            if (lineBreakSearch && (a->GetTagCode() == TAG_TD || a->GetTagCode() == TAG_TH))
                return found(a);
            const bool testAncestor = backward || code == CPageTree::STEP_LINE_BY_INDEX || code == CPageTree::STEP_EXACT_LINE;
            if (testAncestor && test(a) == STEP_FOUND)
                return found(a);
            CTreeNode* b = beside(a);
            if (!b)
                continue;
            if (lineBreakSearch &&
                (IsLineBreakingElement(b->GetElement(), false) || a->GetTagCode() == TAG_CENTER))
                return found(b);
            if ((code == CPageTree::STEP_FLOW_ITEM && !backward) || !HasObjectContent(b)) {
                const int r = test(b);
                if (r == STEP_FOUND)
                    return found(b);
                if (r == STEP_STOP)
                    return STEP_STOP;
            }
            node = b;
            break;
        }
    }
}

// --- Caret stops -------------------------------------------------------------

namespace {

// Walks from *element with code until isStop accepts an element that does
// not hand the caret on; table rows, cells and list items are passed over,
// and so is whatever isStop refuses. descended: the start's children are
// not entered.
template <typename IsStop>
int WalkToCaretStop(CPageTree& tree, CLayoutContext* view, CElement** element, int code, bool backward,
                    bool descended, IsStop isStop)
{
    CElement* at = element ? *element : nullptr;
    if (!at)
        return CPageTree::STEP_CONTINUE;
    int line = 0;
    for (;;) {
        CElement* e = at;
        const int r = backward
                          ? tree.StepBackward(view, descended, &e, code, &line, CPoint(), false, false, 0)
                          : tree.StepForward(view, descended, &e, code, &line, CPoint(), false, false, 0);
        if (r != CPageTree::STEP_FOUND)
            return CPageTree::STEP_CONTINUE;
        if (e == at) {
            // Back out of its own content: go on past it, or give up when
            // the walk was already past it.
            if (descended)
                return CPageTree::STEP_CONTINUE;
            descended = true;
            continue;
        }
        if (!PassesCaretOn(e->GetTagCode()) && isStop(e)) {
            *element = e;
            return CPageTree::STEP_FOUND;
        }
        // Passed over: its content comes next, unless the walk climbed out
        // of it (going forward only the line searches answer an ancestor).
        const bool mayClimb = backward || code != CPageTree::STEP_FLOW_ITEM;
        descended = mayClimb && CPageTree::IsAncestorOf(e->GetTreeNode(), at->GetTreeNode());
        at = e;
    }
}

} // namespace

int CPageTree::StepToNextCaretStop(CLayoutContext* view, CElement** element, int mode)
{
    CElement* start = element ? *element : nullptr;
    const bool plain = mode == CARET_STOP_ANY || mode == CARET_STOP_PAST_CONTENT || mode == CARET_STOP_LEAVING_BLOCK;
    return WalkToCaretStop(
        *this, view, element, plain ? static_cast<int>(STEP_FLOW_ITEM) : mode, false, mode == CARET_STOP_PAST_CONTENT, [&](CElement* e) {
            const int tag = e->GetTagCode();
            return !IsLineBreakingElement(e, false) || !e->GetTreeNode()->HasChildren() || tag == TAG_TABLE ||
                   tag == TAG_FORM || (mode == CARET_STOP_LEAVING_BLOCK && !IsNestedInSameTag(e, start));
        });
}

int CPageTree::StepToPrevCaretStop(CLayoutContext* view, CElement** element, int stepCode)
{
    CElement* start = element ? *element : nullptr;
    // The start's own content does not come before it.
    return WalkToCaretStop(*this, view, element, stepCode, true, true, [&](CElement* e) {
        return !IsLineBreakingElement(e, false) ||
               (e->GetTagCode() == TAG_P && !HasObjectContent(e->GetTreeNode())) ||
               (IsLineBreakingElement(e, true) && !IsNestedInSameTag(e, start));
    });
}

CElement* CPageTree::NextCaretElement(CLayoutContext* view, CElement* element, int flags)
{
    CTreeNode* node = NodeOfElement(element);
    if (!node)
        return nullptr;
    CElement* candidate = element;
    if (StepToNextCaretStop(view, &candidate, flags) != STEP_FOUND) {
        // Nothing after it: its deepest first descendant, or the stop after
        // that one when it cannot hold the caret itself.
        CTreeNode* deepest = node;
        while (CTreeNode* child = FirstShownChild(deepest))
            deepest = child;
        candidate = deepest->GetElement();
        if (!candidate)
            return nullptr;
        if (candidate->GetLayoutFlags() != flags || IsLineBreakingElement(candidate, false))
            if (StepToNextCaretStop(view, &candidate, flags) != STEP_FOUND)
                return nullptr;
    }
    return IsAncestorOf(ViewRootNode(view), candidate->GetTreeNode()) ? candidate : nullptr;
}
